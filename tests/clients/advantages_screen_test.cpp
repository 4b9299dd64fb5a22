// The advantages of ownership screen, and the three client screens in turn.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client_screen_fixture.h"
#include "clients/client_screens.h"
#include "clients/screens.h"

namespace lodex {
namespace {

using namespace test;

// Each test sets up the current client, scripts keys on `con`, runs `advantagesScreen` once and
// reads `next`: the screen it hands over to, or empty when it never returned one.
class AdvantagesScreen : public ClientScreenTest {
protected:
    // 80000 borrowed at 8 % over 30 years, taxes 2400 and insurance 600 a
    // year: PITI 587.01 + 200 + 50.
    void openLoan() {
        start();
        lodex().current.record = loanClient("Adams", 100000, 20000, 8, 30, 2400, 600);
        lodex().current.number = 1;
    }
    std::optional<ClientScreen> next;
    void runScreen() {
        // `next` is cleared so that, inside a loop of cases, a value left by the previous case
        // cannot pass for this run's result.
        next.reset();
        run([&] { next = advantagesScreen(); });
    }
};

TEST_F(AdvantagesScreen, TheBracketGivesTheMonthlySavings) {
    openLoan();
    // The mark captures the screen before the bracket is typed, to check its state with no bracket
    // yet.
    con.mark("bracket");
    enter("28");
    runScreen();
    ASSERT_FALSE(next.has_value()) << "Enter edits the bracket again";

    const Screen& entered = con.screenAt("bracket");
    EXPECT_EQ(textAt(entered, 2, 30, 23), "Advantages of Ownership");
    EXPECT_EQ(textAt(entered, 19, 42, 30), "Enter Tax Bracket (15% to 33%)");
    EXPECT_EQ(textAt(entered, 25, 1, 44), "<PgDn>=mortgage data    <PgUp>=qualification");
    // Before a bracket the savings are 0 and the net cost is the whole PITI: 587.01 + 200 + 50 =
    // 837.01.
    EXPECT_EQ(textAt(entered, 21, 25, 15), "          $0.00") << "no savings before a bracket";
    EXPECT_EQ(textAt(entered, 22, 25, 15), "        $837.01");

    // After 28: interest is 80,000 × 8 % / 12 = 533.33 and taxes are 2,400 / 12 = 200, so
    // deductions are 733.33. Savings are 28 % of 733.33 = 205.33, and the net cost is 837.01 −
    // 205.33 = 631.68.
    EXPECT_EQ(textAt(9, 25, 15), "     $80,000.00");
    EXPECT_EQ(textAt(13, 25, 15), "        $837.01");
    EXPECT_EQ(textAt(15, 25, 15), "        $533.33");
    EXPECT_EQ(textAt(16, 25, 15), "        $200.00");
    EXPECT_EQ(textAt(17, 25, 15), "        $733.33");
    EXPECT_EQ(textAt(20, 25, 15), "        $837.01");
    EXPECT_EQ(textAt(21, 25, 15), "        $205.33");
    EXPECT_EQ(textAt(22, 25, 15), "        $631.68");
    // After Enter the cursor is back on the bracket at row 19, column 33, and the typed 28 is
    // stored in the record.
    EXPECT_TRUE(editing(19, 33));
    EXPECT_EQ(get(lodex().current.record, client::TAX_BRACKET), 28);
}

TEST_F(AdvantagesScreen, OnlyBracketsFromOneToFortyAreTaken) {
    struct Case {
        std::string typed;
        bool taken;
    };
    // 1 and 40 are the accepted ends and let PgUp go on to Qualification. 41 and 0 bring up the
    // message and keep the screen.
    for (Case c : {Case{"1", true}, Case{"40", true}, Case{"41", false}, Case{"0", false}}) {
        SCOPED_TRACE(c.typed);
        openLoan();
        enter(c.typed, key::PgUp);
        runScreen();
        if (c.taken) {
            EXPECT_EQ(next, ClientScreen::Qualification);
        } else {
            EXPECT_FALSE(next.has_value()) << "the key is not acted on";
            EXPECT_TRUE(messageShown("Tax Bracket = 1 to 40%"));
        }
    }
}

TEST_F(AdvantagesScreen, PgUpWithoutABracketIsRefused) {
    openLoan();
    // The mark falls after PgUp, so the screen is captured while the refusal message is up. The
    // 'x' comes after it.
    con.keys({key::PgUp, mark("message"), 'x'});
    runScreen();
    EXPECT_TRUE(messageShown(con.screenAt("message"), "Tax Bracket = 1 to 40%"));
    EXPECT_TRUE(editing(19, 33)) << "the bracket is edited again";
}

// Esc always leaves: a bracket the check refuses (a new client's 0 passed
// over, or a typed 41) is dropped and the stored one kept.
TEST_F(AdvantagesScreen, EscLeavesWhateverTheBracketHolds) {
    struct Case {
        double stored;
        std::string typed;  // empty: the field passed over
    };
    // The cases are stored 0 with nothing typed, stored 0 with 41 typed, and stored 28 with 0
    // typed. Each must end on Qualification with the stored value unchanged.
    for (Case c : {Case{0, ""}, Case{0, "41"}, Case{28, "0"}}) {
        SCOPED_TRACE(c.typed);
        openLoan();
        set(lodex().current.record, client::TAX_BRACKET, c.stored);
        if (c.typed.empty())
            con.key(key::Esc);
        else
            enter(c.typed, key::Esc);
        runScreen();
        EXPECT_EQ(next, ClientScreen::Qualification);
        EXPECT_EQ(get(lodex().current.record, client::TAX_BRACKET), c.stored);
        // No scripted key is left over, so Esc ended the screen at once.
        EXPECT_EQ(con.keysLeft(), 0u);
    }
}

TEST_F(AdvantagesScreen, KeysLeaveOnlyForTheOtherScreens) {
    struct Case {
        int key;
        std::optional<ClientScreen> next;
    };
    // Esc and PgUp lead to Qualification and PgDn to MortgageData. F10 and Up are not ways out, so
    // `next` stays empty.
    for (Case c :
         {Case{key::Esc, ClientScreen::Qualification}, Case{key::PgUp, ClientScreen::Qualification},
          Case{key::PgDn, ClientScreen::MortgageData}, Case{key::F10, std::nullopt}, Case{key::Up, std::nullopt}}) {
        SCOPED_TRACE(c.key);
        openLoan();
        enter("28", c.key);
        runScreen();
        EXPECT_EQ(next, c.next);
    }
}

TEST_F(AdvantagesScreen, WithoutAPaymentTheScreenDoesNotOpen) {
    start();
    // A down payment equal to the price leaves nothing borrowed and no payment. The screen refuses
    // to open and sends the user to mortgage data.
    lodex().current.record = loanClient("Adams", 100000, 100000, 8, 30);
    con.mark("message").key('x');
    runScreen();
    EXPECT_EQ(next, ClientScreen::MortgageData);
    EXPECT_TRUE(messageShown(con.screenAt("message"), "Please enter mortgage data"));
}

// Round the three screens with PgDn: the mortgage data screen starts again at
// its date with everything entered on the way still in the record.
TEST_F(AdvantagesScreen, PgDnGoesRoundTheThreeScreens) {
    start({loanClient("Adams", 100000, 20000, 8, 30, 2400, 600)});
    // Enter opens the client, then PgDn leaves each screen in turn: income is typed on
    // qualification and the bracket on advantages, and the last PgDn returns to mortgage data.
    con.keys({key::Enter, key::PgDn});
    enter("60000", key::PgDn);
    enter("28", key::PgDn);
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_EQ(textAt(2, 35, 13), "Mortgage Data");
    EXPECT_TRUE(editing(3, 14));
    EXPECT_EQ(textAt(15, 25, 15), "        $587.01");
    const ClientRecord& r = lodex().current.record;
    EXPECT_EQ(get(r, client::BORROWER_INCOME_ANNUAL), 60000);
    EXPECT_EQ(get(r, client::TAX_BRACKET), 28);
}

}  // namespace
}  // namespace lodex

// The qualification screen over a client in memory.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client_screen_fixture.h"
#include "clients/client_screens.h"

namespace lodex {
namespace {

using namespace test;

class QualificationScreen : public ClientScreenTest {
protected:
    // A client whose monthly housing expense is 1400: payment 1000, taxes
    // 200, insurance 100, association dues 100 (entered here).
    void openWith(const ClientRecord& r) {
        start();
        lodex().current.record = r;
        lodex().current.number = 1;
    }
    static ClientRecord housing1000() {
        ClientRecord r = loanClient("Adams", 100000, 0, 8, 30, 2400, 1200);
        set(r, client::PAYMENT_PI, 1000.0);
        return r;
    }
    std::optional<ClientScreen> next;
    void runScreen() {
        next.reset();
        run([&] { next = qualificationScreen(); });
    }
};

TEST_F(QualificationScreen, IncomesAndDebtsGiveTheRatios) {
    openWith(housing1000());
    enter("60000");  // borrower
    enter("0");      // co-borrower
    enter("0");      // additional
    enter("1200");   // association dues
    enter("0");      // mortgage insurance
    enter("0");      // card balances
    enter("300");    // other monthly payments
    runScreen();
    ASSERT_FALSE(next.has_value());

    EXPECT_EQ(textAt(2, 30, 22), "Mortgage Qualification");
    EXPECT_EQ(textAt(8, 42, 18), "Total income     :");
    EXPECT_EQ(textAt(21, 40, 35), "Maximum 28% (FHA 29%) housing ratio");
    EXPECT_EQ(textAt(25, 1, 40), "<PgUp>=mortgage data   <PgDn>=advantages");
    EXPECT_EQ(textAt(10, 4, 74), std::string(2, '\xC4') + " HOUSING EXPENSE " + std::string(16, '\xC4') +
                                     " ADDITIONAL DEBT " + std::string(22, '\xC4'));

    // The borrower's field is being edited again: its monthly income showed
    // while the last field was edited.
    EXPECT_EQ(textAt(con.screensAtKeys().back(), 7, 23, 12), "   $5,000.00");
    EXPECT_EQ(textAt(8, 61, 12), "   $5,000.00");
    EXPECT_EQ(textAt(16, 23, 12), "     $100.00");
    EXPECT_EQ(textAt(18, 23, 12), "   $1,400.00");
    EXPECT_EQ(textAt(18, 66, 12), "     $300.00");
    EXPECT_EQ(textAt(21, 25, 7), "  28.0%");
    EXPECT_EQ(textAt(22, 25, 7), "  34.0%");
    EXPECT_TRUE(editing(7, 23)) << "after the last field the first comes again";

    const ClientRecord& r = lodex().current.record;
    EXPECT_EQ(get(r, client::TOTAL_MONTHLY_INCOME), 5000);
    EXPECT_EQ(get(r, client::HOUSING_RATIO), 28);
}

TEST_F(QualificationScreen, CardBalancesCountFivePercentAMonth) {
    openWith(housing1000());
    for (int i = 0; i < 5; ++i) con.key(key::Enter);
    enter("10000");
    runScreen();
    EXPECT_TRUE(editing(16, 66));
    EXPECT_EQ(textAt(13, 66, 12), "     $500.00") << "the payment stands where the balances were typed";
    EXPECT_EQ(textAt(18, 66, 12), "     $500.00");
    EXPECT_EQ(get(lodex().current.record, client::CARD_BALANCES), 10000);
}

// A figure too wide for its field is written in full, over the note or the
// frame beside it; a sane figure drawn there later puts back what the
// screen had: the note's text, the frame's line.
TEST_F(QualificationScreen, ANarrowerFigureRedrawsWhatAnOverflowCovered) {
    openWith(housing1000());
    con.mark("sane");
    enter("0.00001");  // a ratio of some 10^11 percent
    for (int i = 0; i < 4; ++i) con.key(key::Enter);
    enter("999999999999");  // card balances: 5 % of them a month
    con.mark("overflow");
    con.key(key::Enter);  // round to the borrower's income
    enter("60000");
    for (int i = 0; i < 4; ++i) con.key(key::Enter);
    enter("0");
    runScreen();
    const Screen& sane = con.screenAt("sane");
    const Screen& overflow = con.screenAt("overflow");
    struct Place {
        int row, col, width;
    };
    for (Place p : {Place{21, 32, 40}, Place{22, 32, 40}, Place{13, 78, 3}, Place{18, 78, 3}}) {
        SCOPED_TRACE(testing::Message() << "row " << p.row << ", column " << p.col);
        EXPECT_NE(textAt(overflow, p.row, p.col, p.width), textAt(sane, p.row, p.col, p.width))
            << "the overflow covers the place";
        EXPECT_EQ(textAt(p.row, p.col, p.width), textAt(sane, p.row, p.col, p.width));
        for (int c = p.col; c < p.col + p.width; ++c) EXPECT_EQ(attrAt(p.row, c), attrAt(sane, p.row, c));
    }
    EXPECT_EQ(textAt(21, 40, 35), "Maximum 28% (FHA 29%) housing ratio");
    EXPECT_EQ(textAt(13, 80, 1), "\xB3");
}

TEST_F(QualificationScreen, TheAnnualHintShowsWhileAFieldIsEdited) {
    openWith(housing1000());
    con.mark("borrower income").key(key::Enter);
    runScreen();
    EXPECT_EQ(textAt(con.screenAt("borrower income"), 7, 35, 6), "Annual");
    EXPECT_EQ(textAt(7, 35, 6), "      ");
    EXPECT_EQ(textAt(8, 35, 6), "Annual");
}

TEST_F(QualificationScreen, ClearingTheIncomeClearsTheRatios) {
    openWith(housing1000());
    enter("60000");
    con.mark("income entered").key(key::Up);  // back to the borrower's income
    enter("");
    runScreen();
    EXPECT_EQ(textAt(con.screenAt("income entered"), 21, 25, 7), "  26.0%");  // 1300 of 5000
    EXPECT_EQ(textAt(21, 25, 7), "   0.0%");
    EXPECT_EQ(textAt(22, 25, 7), "   0.0%");
    EXPECT_EQ(get(lodex().current.record, client::HOUSING_RATIO), 0);
    EXPECT_EQ(get(lodex().current.record, client::DEBT_RATIO), 0);
}

// A stored income whose text is longer than the field is kept as it is
// when the field is passed over, not read back from the cut text.
TEST_F(QualificationScreen, AFieldPassedOverKeepsItsStoredValue) {
    ClientRecord r = housing1000();
    set(r, client::BORROWER_INCOME_ANNUAL, 61234.56789012);  // 14 characters
    openWith(r);
    con.mark("borrower income").key(key::Enter);
    runScreen();
    EXPECT_EQ(textAt(con.screenAt("borrower income"), 7, 23, 12), "61234.567890");
    EXPECT_EQ(get(lodex().current.record, client::BORROWER_INCOME_ANNUAL), 61234.56789012);
}

TEST_F(QualificationScreen, WithoutAPaymentTheScreenDoesNotOpen) {
    openWith(loanClient("Adams", 100000, 0, 0, 30));
    con.mark("message").key('x');
    runScreen();
    EXPECT_EQ(next, ClientScreen::MortgageData);
    EXPECT_TRUE(messageShown(con.screenAt("message"), "Please enter mortgage data"));
}

TEST_F(QualificationScreen, KeysMoveBetweenFieldsAndScreens) {
    struct Case {
        std::vector<int> keys;
        std::optional<ClientScreen> next;
        int row, col;  // the field edited when the screen stays
    };
    const std::vector<Case> cases{
        {{key::Esc}, ClientScreen::MortgageData, 0, 0},
        {{key::PgUp}, ClientScreen::MortgageData, 0, 0},
        {{key::Enter, key::PgDn}, ClientScreen::Advantages, 0, 0},
        {{key::Up}, std::nullopt, 7, 23},
        {{key::Enter, key::Tab, key::Up}, std::nullopt, 8, 23},
        {{key::F10}, std::nullopt, 8, 23},  // no saving here: on to the next field
        {{key::F2, key::F4, key::F9}, std::nullopt, 16, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.front());
        openWith(housing1000());
        for (int k : c.keys) con.key(k);
        runScreen();
        EXPECT_EQ(next, c.next);
        if (!c.next) {
            EXPECT_TRUE(editing(c.row, c.col)) << dump();
        }
    }
    EXPECT_EQ(fileBytes(data.clientFile()).size(), 0u);
}

}  // namespace
}  // namespace lodex

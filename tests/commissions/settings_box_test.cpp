/*
 * Tests the box that edits the commission service-fee percentage held in shared settings. A
 * scripted console supplies the keys, and `mark` records the screen at a given point. Each test
 * sets `shared().serviceFee`, queues keys, calls `settingsBox`, then checks the captured screens,
 * the fee left in force, the bytes of the config file, and that the screen under the box came
 * back. The fixture gives every test its own current directory and paints row 20 so that restoring
 * the screen can be seen. Tests that load a commission file rely on `TearDown` to close it so the
 * shared `lodexcom()` state does not reach the next test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commissions/disbursement.h"
#include "commissions/lodexcom.h"
#include "lodexcom_fixture.h"
#include "settings/config_file.h"
#include "settings/shared_settings.h"
#include "support/screen_reader.h"
#include "toolkit/keys.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;
using test::attrAt;
using test::textAt;

// Each test runs in a directory of its own, as the box writes LODEX.CFG
// into the current directory.
class SettingsBoxTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // `mkdtemp` replaces the six X's in place and creates the directory, so the buffer must be
        // writable and afterwards holds the path that was made.
        std::string tmpl = (fs::temp_directory_path() / "lodexcfgXXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        home = fs::current_path();
        // Moving into the new directory makes every relative file name, `CONFIG_FILE_NAME`
        // included, resolve inside it.
        fs::current_path(dir);
        // A screen to come back to.
        for (int c = 1; c <= 80; ++c) screen().at(20, c).ch = static_cast<std::uint8_t>('a' + c % 26);
        // The snapshot is taken after row 20 is painted, so comparing the final screen with it
        // shows the box restored what it covered.
        before = screen();
    }
    void TearDown() override {
        // The commission file and its index live in the shared `lodexcom()` object and outlast a
        // test, so they are emptied here.
        lodexcom().file.file.close();
        lodexcom().file.index.clear();
        // The old directory is made current again before the temporary one is removed.
        fs::current_path(home);
        fs::remove_all(dir);
        ScreenTest::TearDown();
    }

    static std::string configBytes() {
        std::ifstream in(CONFIG_FILE_NAME, std::ios::binary);
        // Reads the whole file as raw bytes, CRLFs kept; a missing file yields an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The screens the user saw while a message box waited.
    int messagesSeen(const std::string& text) const {
        int n = 0;
        // Message text is centred on row 8 from column 41 minus half its length: "Enter as 0.00"
        // has 13 characters, so it is looked for at columns 35 to 47.
        for (const Screen& s : con.screensAtKeys())
            if (textAt(s, 8, 41 - static_cast<int>(text.size()) / 2, static_cast<int>(text.size())) == text) ++n;
        return n;
    }

    fs::path dir, home;
    Screen before;
};

TEST_F(SettingsBoxTest, ShowsThePercentageInItsBoxAndEditsItThere) {
    shared().serviceFee = 6.5;
    // The mark captures the screen while the box waits for its first key, before Esc closes it.
    con.mark("box").key(key::Esc);
    settingsBox();
    const Screen& shown = con.screenAt("box");
    EXPECT_EQ(textAt(shown, 11, 8, 25), "Commission service fee%: ");
    EXPECT_EQ(attrAt(shown, 11, 8), 112);
    EXPECT_EQ(textAt(shown, 10, 6, 1), "\xDA");
    EXPECT_EQ(textAt(shown, 12, 74, 1), "\xD9");
    // The field: the percent edit text, five wide, in the inverse colours.
    EXPECT_EQ(textAt(shown, 11, 33, 5), "6.5  ");
    EXPECT_EQ(attrAt(shown, 11, 33), 7);
    EXPECT_EQ(textAt(shown, 25, 1, 23), "<F10=save>   <Esc>=exit");
    // After Esc the whole screen matches the snapshot, so the box left nothing behind.
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
}

TEST_F(SettingsBoxTest, F10KeepsTheNewPercentageAndWritesAllSixLines) {
    shared().companyName = "Acme Homes, Inc.";
    shared().agentName = "Pat Lee";
    shared().textColor = 30;
    con.keys({key::CtrlHome, '6', key::F10});
    settingsBox();
    EXPECT_EQ(shared().serviceFee, 6);
    // The file holds six CRLF lines in this order: the text colour, two values this test leaves
    // alone, the company, the agent and the fee. Numbers are padded with a blank on each side, and
    // the fee is written as " 6 ".
    EXPECT_EQ(configBytes(), " 30 \r\n 112 \r\n 112 \r\nAcme Homes, Inc.\r\nPat Lee\r\n 6 \r\n");
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
}

TEST_F(SettingsBoxTest, APercentagePassedOverStaysAsItIs) {
    shared().serviceFee = 12.345;  // its text is cut to 12.34 in the field
    con.keys({mark("field"), key::Enter, key::Esc});
    settingsBox();
    EXPECT_EQ(textAt(con.screenAt("field"), 11, 33, 5), "12.34");
    // Passing the field with Enter and no edit keeps the full double, not the 12.34 shown.
    EXPECT_EQ(shared().serviceFee, 12.345);
}

TEST_F(SettingsBoxTest, EscKeepsTheNewPercentageButNotTheFile) {
    { std::ofstream(CONFIG_FILE_NAME, std::ios::binary) << "old file"; }
    // Enter goes back to the field, which starts again from the value just
    // entered.
    con.keys({key::CtrlHome, '7', '.', '5', key::Enter, mark("field again"), key::Backspace, key::End, key::Backspace,
              '6', key::Esc});
    settingsBox();
    // Removing the last character of "7.5" and typing 6 gives 7.6. Esc then keeps 7.6 in memory
    // and leaves the file untouched.
    EXPECT_EQ(textAt(con.screenAt("field again"), 11, 33, 5), "7.5  ");
    EXPECT_EQ(shared().serviceFee, 7.6);
    EXPECT_EQ(configBytes(), "old file");
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
}

TEST_F(SettingsBoxTest, ATextBeginningWithAPointIsRefusedUntilItBeginsWithADigit) {
    // The default fee, 0.06 as a single, starts the field as .0599; F10 and
    // Enter do not take it.
    shared().serviceFee = static_cast<double>(0.06f);
    con.keys({key::F10, key::Enter, mark("after one refusal"), key::Enter, key::Enter, mark("after two refusals"),
              key::CtrlHome});
    con.type("0.06");
    con.key(key::F10);
    settingsBox();
    // The first refusal comes from F10 and the second from Enter; the Enter after each one
    // dismisses the message.
    EXPECT_EQ(messagesSeen("Enter as 0.00"), 2);
    // After each refusal the field starts again from the unchanged value.
    EXPECT_EQ(textAt(con.screenAt("after one refusal"), 11, 33, 5), ".0599");
    EXPECT_EQ(textAt(con.screenAt("after two refusals"), 11, 33, 5), ".0599");
    EXPECT_EQ(shared().serviceFee, 0.06);
    // The last line is seven bytes: the fee is written without its leading zero, with a blank on
    // each side.
    EXPECT_EQ(configBytes().substr(configBytes().size() - 7), " .06 \r\n");
}

TEST_F(SettingsBoxTest, EscLeavesARefusedTextAtOnceAndKeepsThePercentageInForce) {
    const double fee = static_cast<double>(0.06f);
    struct Case {
        const char* what;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"the .0599 left as it is", {key::Esc}},
        {"a point typed after a refusal", {key::Enter, key::Enter, key::CtrlHome, '.', '7', key::Esc}},
    };
    for (const Case& c : cases) {
        // A fresh console per case keeps one case's keys from reaching the next.
        con = ScriptedConsole();
        shared().serviceFee = fee;
        { std::ofstream(CONFIG_FILE_NAME, std::ios::binary) << "old file"; }
        for (int k : c.keys) con.key(k);
        settingsBox();
        EXPECT_EQ(shared().serviceFee, fee) << c.what;
        // No keys left means Esc closed the box at once, without a refusal message waiting for a
        // key.
        EXPECT_EQ(con.keysLeft(), 0u) << c.what;
        EXPECT_EQ(configBytes(), "old file") << c.what;
        EXPECT_TRUE(screen().cells == before.cells) << c.what << test::dump();
    }
}

TEST_F(SettingsBoxTest, APointAfterLeadingBlanksIsRefusedLikeTheCommissionForm) {
    shared().serviceFee = 6;
    // " .5": the blank is kept by moving right over it.
    con.keys({key::CtrlHome, key::Right, '.', '5', mark("typed"), key::F10, key::Enter, mark("after the refusal"),
              key::F10});
    settingsBox();
    // Right passes over the first position without clearing it, so the text begins with a blank.
    EXPECT_EQ(textAt(con.screenAt("typed"), 11, 33, 5), " .5  ");
    EXPECT_EQ(messagesSeen("Enter as 0.00"), 1);
    // After the refusal the field shows the fee still in force, not the refused text.
    EXPECT_EQ(textAt(con.screenAt("after the refusal"), 11, 33, 5), "6    ");
    EXPECT_EQ(shared().serviceFee, 6);
    // The final F10 saves the 6 and uses up the last queued key.
    EXPECT_EQ(con.keysLeft(), 0u);
}

TEST_F(SettingsBoxTest, APercentageThatTakesAFiledSaleBeyondTheCentsRangeIsRefused) {
    // 9,999,999 at 25 % and 9,999,999.99 of co-op fee paid: a gross in-house
    // commission of 12,499,999.74, whose service fee leaves 32-bit cents
    // above 171.79 %.
    CommissionRecord big;
    set(big, commission::SELLER, "John Doe");
    set(big, commission::SALE_PRICE, 999'999'900);
    set(big, commission::COMMISSION_RATE, 25);
    set(big, commission::COOP_FEE_PAID, 999'999'999);
    std::ofstream(COMMISSION_FILE_NAME, std::ios::binary)
        << test::recordBytes(test::withSeller("Al Bo")) << test::recordBytes(big);
    // The file holds a small sale followed by `big`; loading it lets the box check each filed sale
    // against the new percentage.
    ASSERT_TRUE(loadCommissionFile(lodexcom().file, COMMISSION_FILE_NAME));
    before = screen();
    shared().serviceFee = 6;

    // Both key runs are queued before the call: 172 is first refused, with Enter dismissing the
    // message and returning to the field. Typing 172 again and pressing Esc drops it.
    con.keys({key::CtrlHome, '1', '7', '2', key::Enter, key::Enter});  // refused
    con.keys({key::CtrlHome, '1', '7', '2', key::Esc});                // dropped
    settingsBox();
    EXPECT_EQ(messagesSeen("Amount too large"), 1);
    EXPECT_EQ(shared().serviceFee, 6);
    EXPECT_EQ(con.keysLeft(), 0u);

    con = ScriptedConsole();
    con.keys({key::CtrlHome, '1', '7', '1', key::F10});
    settingsBox();
    EXPECT_EQ(messagesSeen("Amount too large"), 0);
    EXPECT_EQ(shared().serviceFee, 171);
    // 12,499,999.74 times 1.71 is 21,374,999.5554 dollars, which is 2,137,499,956 cents and stays
    // under 2,147,483,647. At 172 % the result is 2,149,999,955, which is over that limit.
    EXPECT_EQ(calculateDisbursement(big, 171).serviceFee, 2'137'499'956);
}

TEST_F(SettingsBoxTest, ThePercentageIsWhatTheCommissionScreenTakes) {
    CommissionRecord r;
    set(r, commission::SALE_PRICE, 10000000);  // $100,000.00
    set(r, commission::COMMISSION_RATE, 6);    // gross $6,000.00
    set(r, commission::SERVICE_FEE, 12345);

    con.keys({key::CtrlHome, '6', key::Esc});
    settingsBox();
    // 6 % of the $6,000.00 gross is 36,000 cents, which replaces the 12,345 stored in the record.
    EXPECT_EQ(calculateDisbursement(r, shared().serviceFee).serviceFee, 36000);

    // 0 turns the calculation off: the record's own fee stands.
    con.keys({key::CtrlHome, '0', key::Esc});
    settingsBox();
    EXPECT_EQ(shared().serviceFee, 0);
    EXPECT_EQ(calculateDisbursement(r, shared().serviceFee).serviceFee, 12345);
}

TEST_F(SettingsBoxTest, AFileThatCannotBeWrittenIsReportedAndThePercentageStaysInForce) {
    // A directory under the config name makes the write fail.
    fs::create_directory(CONFIG_FILE_NAME);
    con.keys({key::CtrlHome, '6', key::F10, mark("message"), key::Enter});
    settingsBox();
    const Screen& box = con.screenAt("message");
    EXPECT_NE(test::dump(box).find("Cannot save LODEX.CFG: "), std::string::npos) << test::dump(box);
    EXPECT_EQ(shared().serviceFee, 6);
    // The failed save leaves the directory as it was, and the percentage stays in memory.
    EXPECT_TRUE(fs::is_directory(CONFIG_FILE_NAME));
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
    EXPECT_EQ(con.keysLeft(), 0u);
}

}  // namespace
}  // namespace lodex

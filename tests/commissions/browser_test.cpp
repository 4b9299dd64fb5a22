/*
 * Drives the commission browser and the program's start-up through a scripted console. Each test
 * writes a commission file, queues keys and named marks, and runs until the script runs out, which
 * throws ScriptEnded. It then reads the screens captured at the marks. BrowserTest reads the mode
 * and browse position from row 2 and the seller from row 4 of those screens. StartUpTest runs the
 * whole program from inside the fixture's folder. The file's bytes before and after show what each
 * key sequence wrote.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commissions/lodexcom.h"
#include "lodexcom_fixture.h"
#include "platform/files.h"
#include "settings/config_file.h"
#include "settings/handover.h"
#include "support/full_disk.h"
#include "toolkit/data_claim.h"
#include "toolkit/desktop.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

using test::textAt;

// Every BrowserTest draws the desktop before its keys run, so the screens captured at marks have
// it behind the browser.
class BrowserTest : public test::LodexcomTest {
protected:
    void SetUp() override {
        LodexcomTest::SetUp();
        drawDesktop();
    }

    void browse() {
        load();
        // Running out of queued keys is how each test stops the loop. Any other way out fails this
        // expectation.
        EXPECT_THROW(browseLoop(), ScriptEnded);
    }
    // The browse position shown on the mode line of a screen.
    static int positionOn(const Screen& s) {
        // Row 2 from column 4 holds the mode word, a blank, then the position, as in "Display 1".
        // atoi reads the digits after the first blank.
        std::string line = textAt(s, 2, 4, 20);
        auto blank = line.find(' ');
        return std::atoi(line.c_str() + blank + 1);
    }
    int positionAt(const std::string& mark) const { return positionOn(con.screenAt(mark)); }
    std::string modeAt(const std::string& mark) const {
        std::string line = textAt(con.screenAt(mark), 2, 4, 20);
        return line.substr(0, line.find(' '));
    }
    // The seller field is on row 4 from column 13, 20 characters wide, trimmed of blanks at both
    // ends.
    std::string sellerAt(const std::string& mark) const { return TRIMBOTH(textAt(con.screenAt(mark), 4, 13, 20)); }
    // The position at every key read, in order.
    std::vector<int> positionsSeen() const {
        std::vector<int> seen;
        // screensAtKeys gives one screen per key read, so the list has one position for each key
        // in the script.
        for (const Screen& s : con.screensAtKeys()) seen.push_back(positionOn(s));
        return seen;
    }
    // Sellers are numbered n down to 1, with a zero below ten so that byte order matches number
    // order. The record written first therefore sorts last: with n = 30, record 1 is "Ann X30" at
    // position 30.
    static std::vector<std::string> numberedSellers(int n) {
        std::vector<std::string> sellers;
        for (int k = n; k >= 1; --k) sellers.push_back("Ann X" + std::string(k < 10 ? "0" : "") + std::to_string(k));
        return sellers;
    }
};

// A page moves 24 positions and stops at the ends. From 30, PgUp gives 6. From 6 it stops at 1.
// From 25, PgDn stops at 30. Up at the top and Down at the bottom leave the position as it was.
TEST_F(BrowserTest, MovesThroughTheIndexAndStopsAtItsEnds) {
    writeSellers(numberedSellers(30));  // in reverse name order
    con.keys({mark("start"), key::Up, key::Down, key::PgUp, key::End, mark("after End"), key::Down, key::PgUp,
              key::PgUp, key::PgDn, key::PgDn, key::Home, '1'});
    browse();
    EXPECT_EQ(positionsSeen(), (std::vector<int>{1, 1, 2, 1, 30, 30, 6, 1, 25, 30, 1}));
    EXPECT_EQ(sellerAt("start"), "Ann X01");
    EXPECT_EQ(sellerAt("after End"), "Ann X30");
    EXPECT_EQ(modeAt("start"), "Display");
}

TEST_F(BrowserTest, LettersOfEitherCaseSearchTheLastNamesEvenWhereTheirCodeIsAScanCode) {
    writeSellers({"John Doe", "jane doe", "Al Hart", "Bo Diddley", "Cy Young", "Ed Adams"});
    // Index: Adams, Diddley, Doe, Hart, Young, then "doe jane" after every
    // upper-case key.
    // A second apart: each letter starts a search of its own.
    long long ms = 0;
    // Each key is timed 1000 ms after the one before and marks take no time, so no letter joins
    // the one before it into a longer search.
    for (ScriptStep step :
         std::initializer_list<ScriptStep>{'d', mark("d"), 'H', mark("H"), key::End, mark("End"), 'D', mark("D"), 'X',
                                           key::Enter, 'i', key::Enter, mark("after the misses"), '1'}) {
        if (step.isMark)
            con.mark(step.markName);
        else
            con.keyAt(ms += 1000, step.code);
    }
    browse();
    EXPECT_EQ(positionAt("d"), 2);  // Diddley
    EXPECT_EQ(sellerAt("d"), "Bo Diddley");
    EXPECT_EQ(positionAt("H"), 4);  // Hart, not one up
    // End goes to position 6, which holds "doe jane", the only lower-case key.
    EXPECT_EQ(positionAt("End"), 6);
    EXPECT_EQ(positionAt("D"), 2);  // from the lower-case key at the end
    // A miss names the letter in upper case, whichever case was typed.
    EXPECT_EQ(messages(), (std::vector<std::string>{"No last names starting with X", "No last names starting with I"}));
    EXPECT_EQ(positionAt("after the misses"), 2);  // unchanged by the searches that found nothing
}

TEST_F(BrowserTest, LettersTypedInARowFindTheStartOfALastNameAndShowOnTheMessageLine) {
    // Index: Dodd, Doe John, Dole, doe jane, M\x81ller (u umlaut).
    writeSellers({"John Doe", "jane doe", "Al Dole", "Bo Dodd", "Hans M\x81ller"});
    // These keys join into one search text. Backspace drops the last letter and the match is taken
    // again from the shorter text, so "do" finds Dodd, which sorts ahead of Doe.
    con.keys({'d', 'o', 'l', mark("dol"), key::Backspace, mark("do"), 'e', ' ', 'j', mark("doe j"), 'x', key::Enter,
              mark("missed")});
    con.keys({key::Home, mark("home"), 'M', 0x9A, mark("M\x9A")});  // \x9A: capital U umlaut
    // Five seconds after the last key, this 'd' starts a new search instead of extending the text
    // before it.
    con.keyAt(5000, 'd').mark("a new search").key('1');
    browse();
    EXPECT_EQ(sellerAt("dol"), "Al Dole");
    // While a search is open, the message line shows the text typed so far and the Backspace hint.
    EXPECT_EQ(textAt(con.screenAt("dol"), 25, 1, 30), "Find: dol   <Backspace>=back  ");
    EXPECT_EQ(sellerAt("do"), "Bo Dodd");
    EXPECT_EQ(sellerAt("doe j"), "John Doe");
    // A miss names the whole text with the failed letter in upper case. The search keeps the text
    // typed before that letter, and the position stays where it was.
    EXPECT_EQ(messages(), std::vector<std::string>{"No last names starting with DOE JX"});
    EXPECT_EQ(textAt(con.screenAt("missed"), 25, 1, 11), "Find: doe j");
    EXPECT_EQ(sellerAt("missed"), "John Doe");
    // After Home the message line shows the browser's key hints again instead of the search text.
    EXPECT_EQ(textAt(con.screenAt("home"), 25, 1, 8), "<F2>=add");
    // The upper-case umlaut typed matches the lower-case umlaut stored in the name.
    EXPECT_EQ(sellerAt("M\x9A"), "Hans M\x81ller");
    EXPECT_EQ(sellerAt("a new search"), "Bo Dodd");
}

TEST_F(BrowserTest, EscInTheFormOfAnAddWritesNothingAndShowsTheLastInNameOrder) {
    writeSellers({"Cy Young", "John Doe", "Al Hart"});
    std::string before = fileBytes();
    con.keys({key::F2, mark("add form"), key::Esc, mark("after Esc"), '1'});
    browse();
    EXPECT_EQ(modeAt("add form"), "Add");
    // The add form shows the position one past the last record: three records plus one gives 4.
    EXPECT_EQ(positionAt("add form"), 4);
    EXPECT_EQ(textAt(con.screenAt("add form"), 25, 1, 24), "<F10>=save    <Esc>=exit");
    // Esc in the add form leaves the file byte for byte as it was.
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(modeAt("after Esc"), "Display");
    // After the dropped add the browser stands on the last position. With the keys Doe, Hart,
    // Young, that holds Cy Young.
    EXPECT_EQ(positionAt("after Esc"), 3);
    EXPECT_EQ(sellerAt("after Esc"), "Cy Young");
}

TEST_F(BrowserTest, F10InTheFormOfAnAddAppendsTheRecordWorkedOut) {
    writeSellers({"Cy Young", "John Doe"});
    con.keys({key::F2, key::Enter, key::CtrlHome}).type("Ed Adams").key(key::Enter);
    for (int f = 3; f < 7; ++f) con.key(key::Enter);
    // The two values typed, 100000 and 5, work out to 5% of 100,000.00 dollars. That is a gross
    // commission of 5,000.00, held as 500'000 cents, and in this record the net in house equals
    // it.
    con.key(key::CtrlHome).type("100000").key(key::Enter).type("5").key(key::F10).mark("after F10").key('1');
    browse();
    // The append adds exactly one record after the two written.
    ASSERT_EQ(fileBytes().size(), 3u * COMMISSION_RECORD_LENGTH);
    CommissionRecord added = fileRecord(3);
    EXPECT_EQ(get(added, commission::SELLER), "Ed Adams            ");
    EXPECT_EQ(get(added, commission::SALE_DATE), "07041993");
    EXPECT_EQ(get(added, commission::GROSS_COMMISSION), 500'000);
    EXPECT_EQ(get(added, commission::NET_IN_HOUSE), 500'000);
    EXPECT_EQ(lodexcom().file.index[0].recordNumber, 3);  // Adams sorts first
    // The browser stays on the last position.
    EXPECT_EQ(positionAt("after F10"), 3);
    EXPECT_EQ(sellerAt("after F10"), "Cy Young");
}

// The disk is full when the user saves an add: the message says why, the
// form runs again over the record as typed, and once the user has freed some
// space the same F10 appends it.
TEST_F(BrowserTest, ARecordThatCannotBeWrittenIsSaidAndTheFormRunsAgainOverIt) {
    writeSellers({"Cy Young", "John Doe"});
    std::string before = fileBytes();
    // The disk cannot grow past the file's present size, so the add's write fails with EFBIG, as
    // the expected message says.
    test::FullDisk disk(before.size());
    con.keys({key::F2, key::Enter, key::CtrlHome}).type("Ed Adams").key(key::F10);
    con.keys({mark("told"), 'x', mark("again"), key::F10, '1'});
    // The hook runs partway through the script, before the second F10. It checks that nothing was
    // written, then frees the disk so the second F10 can append.
    test::UserActsAt user(con, 2, [&] {
        EXPECT_EQ(fileBytes(), before) << "nothing on the disk changed";
        disk.free();
    });
    browse();
    EXPECT_EQ(messages(), std::vector<std::string>{cannotSaveText("LODEX.CMM", Failure::ofErrno(EFBIG))});
    // The message is also drawn on row 8, so the screen at the first mark shows it.
    EXPECT_TRUE(test::textAt(con.screenAt("told"), 8, 1, 80).find("Cannot save LODEX.CMM") != std::string::npos);
    EXPECT_EQ(modeAt("again"), "Add");
    EXPECT_EQ(sellerAt("again"), "Ed Adams");
    // After the retry the record is appended once, as record 3.
    ASSERT_EQ(fileBytes().size(), 3u * COMMISSION_RECORD_LENGTH);
    EXPECT_EQ(get(fileRecord(3), commission::SELLER), "Ed Adams            ");
}

// The same for an edit, on a device where every write fails: the form runs
// again over the edit until the file takes it.
TEST_F(BrowserTest, AnEditThatCannotBeWrittenIsSaidAndTheFormRunsAgainOverIt) {
    // The test is skipped where there is no /dev/full device.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
    writeSellers({"John Doe", "Cy Young"});
    std::string before = fileBytes();
    load();
    // Reopening the record file on /dev/full makes every write fail with ENOSPC, while the index
    // loaded from the real file stays in place.
    ASSERT_TRUE(lodexcom().file.file.open("/dev/full", COMMISSION_RECORD_LENGTH));
    con.keys({key::F3, key::Enter, key::CtrlHome}).type("Jo Doe").key(key::F10);
    con.keys({mark("told"), 'x', mark("again"), key::F10, '1'});
    test::UserActsAt user(con, 2, [&] {
        EXPECT_EQ(fileBytes(), before) << "nothing on the disk changed";
        // The hook puts the real file back, so the second F10 writes the edit.
        ASSERT_TRUE(lodexcom().file.file.open(cmmPath(), COMMISSION_RECORD_LENGTH));
    });
    // browse() would call load() again and replace the file reopened above, so the loop is run
    // directly.
    EXPECT_THROW(browseLoop(), ScriptEnded);
    EXPECT_EQ(messages(), std::vector<std::string>{cannotSaveText("LODEX.CMM", Failure::ofErrno(ENOSPC))});
    EXPECT_EQ(modeAt("again"), "Edit");
    EXPECT_EQ(sellerAt("again"), "Jo Doe");
    EXPECT_EQ(get(fileRecord(1), commission::SELLER), "Jo Doe              ");
    // Only the first record, the one edited, changed. Every byte after it is as before.
    EXPECT_EQ(fileBytes().substr(COMMISSION_RECORD_LENGTH), before.substr(COMMISSION_RECORD_LENGTH));
}

// Read-only data: an add and an edit say so at F10 and write nothing; the
// form runs again over what was typed.
TEST_F(BrowserTest, ReadOnlyDataSaysSoAtEachSaveAndTheFormRunsAgain) {
    writeSellers({"John Doe", "Cy Young"});
    std::string before = fileBytes();
    load();
    // The real file opened with ReadOnly access. Each F10 then reports READ_ONLY_DATA_TEXT instead
    // of writing.
    ASSERT_TRUE(lodexcom().file.file.open(cmmPath(), COMMISSION_RECORD_LENGTH, RecordFile::Access::ReadOnly));
    con.keys({key::F2, key::Enter, key::CtrlHome}).type("Ed Adams").key(key::F10);
    con.keys({mark("added"), 'x', mark("add again"), key::Esc});
    con.keys({key::F3, key::Enter, key::CtrlHome}).type("Jo Doe").key(key::F10);
    con.keys({mark("edited"), 'x', mark("edit again"), key::Esc, '1'});
    EXPECT_THROW(browseLoop(), ScriptEnded);
    // There is one message for each save tried: the add and the edit.
    EXPECT_EQ(messages(), std::vector<std::string>(2, READ_ONLY_DATA_TEXT));
    EXPECT_EQ(modeAt("add again"), "Add");
    EXPECT_EQ(sellerAt("add again"), "Ed Adams");
    EXPECT_EQ(modeAt("edit again"), "Edit");
    EXPECT_EQ(sellerAt("edit again"), "Jo Doe");
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(BrowserTest, AddIsRefusedOnceTheFileHoldsItsCapacity) {
    // A file holding exactly the capacity and one holding one record more are both checked, and
    // both must give the same result.
    for (int records : {COMMISSION_CAPACITY, COMMISSION_CAPACITY + 1}) {
        // Each round starts from a fresh script and from position 1, since the same fixture serves
        // both rounds.
        con = ScriptedConsole();
        lodexcom().browsePosition = 1;
        writeSellers(numberedSellers(records));
        std::string before = fileBytes();
        con.keys({key::Down, key::F2, key::Enter, mark("after the message"), '1'});
        browse();
        // F2 is refused before any form opens, with the capacity named in the message.
        EXPECT_EQ(messages(), std::vector<std::string>{"Maximum records allowed 500"}) << records;
        EXPECT_EQ(fileBytes(), before) << records;
        // Down moved to position 2, and the refused add leaves the browser there in Display mode.
        EXPECT_EQ(positionAt("after the message"), 2) << records;
        EXPECT_EQ(modeAt("after the message"), "Display") << records;
    }
}

TEST_F(BrowserTest, EditWithF10WritesAndSortsAgainEditWithEscIsDropped) {
    writeSellers({"John Doe", "Cy Young"});
    // Record 1's bytes are kept so the test can show that the dropped edit leaves them untouched.
    std::string doe = test::recordBytes(fileRecord(1));
    con.keys({key::Down, key::F3, mark("edit form"), key::Enter, key::CtrlHome}).type("Cy Adams").key(key::F10);
    con.keys({key::F3, key::Enter, key::CtrlHome}).type("Zed Zed").key(key::Esc).mark("after Esc").key('1');
    browse();
    // The F10 edit rewrote record 2 in its own place: Cy Young renamed Cy Adams.
    EXPECT_EQ(get(fileRecord(2), commission::SELLER), "Cy Adams            ");
    EXPECT_EQ(test::recordBytes(fileRecord(1)), doe);
    EXPECT_EQ(modeAt("edit form"), "Edit");
    // Position 2 now holds Doe; the dropped edit shows it as filed.
    EXPECT_EQ(positionAt("after Esc"), 2);
    EXPECT_EQ(sellerAt("after Esc"), "John Doe");
}

TEST_F(BrowserTest, EscLeavesTheFormFromAFieldItsCheckRefusesAndWritesNothing) {
    // The stored record breaks the form's own check: the co-op fee received is twice the sale
    // price.
    CommissionRecord overpaid = test::withSeller("John Doe");
    set(overpaid, commission::SALE_PRICE, 100'000);  // 1,000.00
    set(overpaid, commission::LIST_OR_SELL, 'L');
    set(overpaid, commission::COOP_FEE_RECEIVED, 200'000);
    writeRecords({overpaid});
    std::string before = fileBytes();
    // Edit: the stored co-op fee received is above the sale price.
    con.key(key::F3);
    // The Enters walk the form to the field whose check refuses the stored fee, and Esc leaves
    // from there.
    for (int f = 1; f < 10; ++f) con.key(key::Enter);
    con.key(key::Esc);
    // Add: a co-op fee received typed above the sale price.
    con.mark("after the edit").key(key::F2);
    for (int f = 1; f < 7; ++f) con.key(key::Enter);
    con.key(key::CtrlHome).type("1000").key(key::Enter).key(key::Enter).key(key::Enter);
    con.key(key::CtrlHome).type("2000").key(key::Esc).mark("after the add").key('1');
    browse();
    // Leaving by Esc from a refused field gives no message and writes nothing, for the edit and
    // for the add.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(modeAt("after the edit"), "Display");
    EXPECT_EQ(modeAt("after the add"), "Display");
    // The dropped add shows the last position, which with one record is 1.
    EXPECT_EQ(positionAt("after the add"), 1);
}

TEST_F(BrowserTest, EscHandsTheSettingsBackToLodexAndGoesOnWhenThatFails) {
    SharedSettings& s = shared();
    // Distinctive settings, so the test can see that the hand-over carries them unchanged.
    s.returning = -1;
    s.serviceFee = 6.5;
    s.companyName = "Acme Realty";
    drawDesktop();
    lodexcom().args = {"/srv/office/"};
    writeSellers({"John Doe"});
    // Esc asks to switch to LODEX. The test's catcher makes the switch fail, and the Enter follows
    // the failure message.
    con.keys({key::Esc, key::Enter, mark("after the message"), '1'});
    browse();

    // The caught switch records the number of calls, the program, its arguments, the bytes handed
    // over and the screen at the moment of switching.
    const test::CaughtSwitch& sw = test::caughtSwitch();
    ASSERT_EQ(sw.calls, 1);
    EXPECT_EQ(sw.program, "LODEX");
    EXPECT_EQ(sw.args, std::vector<std::string>{"/srv/office/"});
    SharedSettings back;
    Failure why;
    // The hand-over bytes unpack to the same settings, including the returning flag and the saved
    // desktop.
    ASSERT_TRUE(unpackSettings(sw.handover, back, &why)) << why.text();
    EXPECT_EQ(back.returning, -1);
    EXPECT_EQ(back.serviceFee, 6.5);
    EXPECT_EQ(back.companyName, "Acme Realty");
    EXPECT_EQ(back.background, s.background);

    // The desktop with the "Working..." box until the other program takes over.
    const Screen& seen = sw.screenAtSwitch;
    EXPECT_EQ(textAt(seen, 11, 36, 10), "Working...");
    EXPECT_EQ(textAt(seen, 10, 34, 1), "\xDA");
    EXPECT_EQ(textAt(seen, 12, 47, 1), "\xD9");
    // Rows away from the box must match the saved background. It is rebuilt here as a Screen from
    // each cell's character byte, so only characters are compared.
    for (int row : {1, 3, 20, 25}) {
        Screen desktop;
        ScreenBuffer& b = s.background;
        for (int c = 1; c <= 80; ++c) desktop.at(row, c).ch = static_cast<std::uint8_t>(b[Screen::index(row, c)]);
        EXPECT_EQ(textAt(seen, row, 1, 80), textAt(desktop, row, 1, 80)) << row;
    }
    EXPECT_EQ(messages(), std::vector<std::string>{"Cannot start LODEX: caught by the test"});
    // The failed switch leaves the browser running in Display mode.
    EXPECT_EQ(modeAt("after the message"), "Display");
}

// The program from its start: a hand-over or none, the data path, the file.
class StartUpTest : public test::LodexcomTest {
protected:
    // The program reads LODEX.CFG and LODEX.CMM from the current directory. So each test works in
    // the fixture's folder, and TearDown goes back to the directory it started in.
    void SetUp() override {
        LodexcomTest::SetUp();
        char here[PATH_MAX];
        ASSERT_NE(::getcwd(here, sizeof here), nullptr);
        oldDir = here;
        ASSERT_EQ(::chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(::chdir(oldDir.c_str()), 0);
        LodexcomTest::TearDown();
    }
    // problem is passed to runLodexcom as the reason a hand-over was refused, and is empty when
    // there is none.
    void run(const std::vector<std::string>& args, bool handedOver, const std::string& problem = "") {
        EXPECT_THROW(runLodexcom(args, handedOver, problem), ScriptEnded);
    }
    std::string oldDir;
};

TEST_F(StartUpTest, AHandOverStartsOnTheDesktopHandedOverWithTheSampleRecord) {
    shared().companyName = "Acme Realty";
    shared().returning = -1;
    drawDesktop();
    PRINTAT("handed over", 1, 69, 0x4F);  // no desktop of LODEXCOM's own has this
    saveScreen(shared().background);
    // With the live screen cleared, the desktop on the browser screen can only come from the
    // background handed over.
    screen() = Screen{};
    std::string sub = dir + "data/";
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    con.mark("browser").key('1');
    // The data path handed over is the folder just made. The sample record is written there, and
    // the current directory gets no LODEX.CMM.
    run({sub}, true);
    const Screen& seen = con.screenAt("browser");
    // The company name is centred on row 1: 11 characters start at column 41 - 11/2 = 36.
    EXPECT_EQ(textAt(seen, 1, 41 - 11 / 2, 11), "Acme Realty");
    EXPECT_EQ(textAt(seen, 1, 69, 11), "handed over");
    EXPECT_EQ(textAt(seen, 4, 13, 8), "John Doe");
    EXPECT_EQ(textAt(seen, 2, 4, 9), "Display 1");
    EXPECT_EQ(shared().returning, -1);
    std::ifstream file(sub + "LODEX.CMM", std::ios::binary | std::ios::ate);
    EXPECT_EQ(file.tellg(), COMMISSION_RECORD_LENGTH);
    EXPECT_FALSE(std::ifstream(dir + "LODEX.CMM"));
}

TEST_F(StartUpTest, StartedByHandItTakesLodexCfgFromTheCurrentDirectory) {
    SharedSettings cfg;
    cfg.textColor = 0x1E;
    cfg.companyName = "Config Realty";
    cfg.serviceFee = 5;
    // The file is written with formatConfig. Loading it must replace the leftover company name in
    // shared().
    std::ofstream("LODEX.CFG", std::ios::binary) << formatConfig(cfg);
    shared().companyName = "Left over";
    con.mark("browser").key('1');
    run({}, false);
    const Screen& seen = con.screenAt("browser");
    EXPECT_EQ(textAt(seen, 1, 41 - 13 / 2, 13), "Config Realty");
    // 0x1E, the text colour from the file, shows as the attribute of the seller field and is split
    // into textPair.
    EXPECT_EQ(test::attrAt(seen, 4, 13), 0x1E);
    EXPECT_EQ(shared().textPair, ATTRSPLIT(0x1E));
    EXPECT_EQ(shared().serviceFee, 5);
    // A start by hand leaves returning at 0.
    EXPECT_EQ(shared().returning, 0);
    EXPECT_TRUE(std::ifstream(dir + "LODEX.CMM"));  // the current directory is the data path
}

TEST_F(StartUpTest, StartedByHandADamagedLodexCfgIsSaidBeforeAnythingCanSaveIt) {
    // Three numbers and the company name, each ended by a carriage return, with nothing after
    // them. What was read is kept, and the message names the settings that fall back to defaults.
    std::ofstream("LODEX.CFG", std::ios::binary) << " 31 \r 48 \r 112 \rConfig Realty\r";
    con.keys({'x', '1'});
    run({}, false);
    EXPECT_EQ(messages(), std::vector<std::string>{"LODEX.CFG damaged; defaults for agent, fee"});
    EXPECT_EQ(shared().companyName, "Config Realty");
    EXPECT_EQ(shared().textColor, 31);
}

TEST_F(StartUpTest, ARefusedHandOverSaysWhyAndStartsFromTheDefaults) {
    shared().companyName = "Left over";
    con.keys({key::Enter, mark("browser"), '1'});
    // The refusal text passed in as the problem is shown as a message, and the start goes on from
    // the default settings.
    run({}, false, "The settings handed over were refused (checksum does not match)");
    EXPECT_EQ(messages(), std::vector<std::string>{"The settings handed over were refused (checksum does not match)"});
    // 22 is the length of the default company name, centred as above.
    EXPECT_EQ(textAt(con.screenAt("browser"), 1, 41 - 22 / 2, 22), "Your company name here");
}

TEST_F(StartUpTest, AFileBeyondTheCapacityIsShownUpToItAndSaysSo) {
    std::string bytes;
    // Three records more than the capacity, all for the same seller.
    for (int k = 0; k < COMMISSION_CAPACITY + 3; ++k) bytes += test::recordBytes(test::withSeller("Ann Lee"));
    std::ofstream("LODEX.CMM", std::ios::binary) << bytes;
    con.keys({key::Enter, key::End, mark("after End"), '1'});
    run({}, false);
    EXPECT_EQ(messages(), std::vector<std::string>{"Only the first 500 records are shown"});
    // End stops at position 500, the last record loaded.
    EXPECT_EQ(textAt(con.screenAt("after End"), 2, 4, 11), "Display 500");
}

TEST_F(StartUpTest, ACommissionFileThatCannotBeOpenedEndsTheProgram) {
    // A folder that is not there is named as the folder, before anything is
    // made.
    EXPECT_EXIT(runLodexcom({dir + "missing/"}, false, ""), ::testing::ExitedWithCode(1), "missing/: no such folder");
}

}  // namespace
}  // namespace lodex

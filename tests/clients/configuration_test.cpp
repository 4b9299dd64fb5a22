#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "clients/colorgrid.h"
#include "clients/lodex.h"
#include "clients/screens.h"
#include "settings/config_file.h"
#include "support/other_user.h"
#include "support/screen_reader.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex::test {
namespace {

namespace fs = std::filesystem;

// LODEX.CFG lives in the current directory: each test runs in a directory of
// its own, on the desktop as the program draws it at start.
class ConfigurationTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        home = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "lodex-config-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        drawDesktop();
    }
    void TearDown() override {
        fs::current_path(home);
        fs::remove_all(dir);
        ScreenTest::TearDown();
    }

    std::string configBytes() const {
        std::ifstream in(dir / CONFIG_FILE_NAME, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool configWritten() const { return fs::exists(dir / CONFIG_FILE_NAME); }

    // Keys that replace a name field's whole text.
    void retype(const std::string& text) { con.key(key::CtrlHome).type(text); }

    fs::path home, dir;
};

std::string cfg(int text, int window, int message, const std::string& company, const std::string& agent) {
    return " " + std::to_string(text) + " \r\n " + std::to_string(window) + " \r\n " + std::to_string(message) +
           " \r\n" + company + "\r\n" + agent + "\r\n .05999999865889549 \r\n";
}

TEST_F(ConfigurationTest, NamesScreenLayout) {
    con.keys({mark("names"), key::Esc, key::Esc});
    systemConfiguration();
    const Screen& s = con.screenAt("names");

    EXPECT_EQ(textAt(s, 2, 31, 20), "System Configuration");
    EXPECT_EQ(attrAt(s, 2, 31), 112);
    EXPECT_EQ(textAt(s, 10, 6, 2), "\xDA\xC4");
    EXPECT_EQ(textAt(s, 13, 73, 2), "\xC4\xD9");
    EXPECT_EQ(attrAt(s, 9, 6), 112);  // the band above the box

    EXPECT_EQ(textAt(s, 11, 8, 25), "Company name...........: ");
    EXPECT_EQ(textAt(s, 12, 8, 25), "Agent name.............: ");
    EXPECT_EQ(attrAt(s, 11, 8), 112);
    // The company name is being edited: shown in the inverse of the window
    // colour over its whole width of 40.
    EXPECT_EQ(textAt(s, 11, 33, 42), "Your company name here" + std::string(18, ' ') + " \xB3");
    EXPECT_EQ(attrAt(s, 11, 33), 7);
    EXPECT_EQ(attrAt(s, 11, 72), 7);
    EXPECT_EQ(s.cursorRow, 11);
    EXPECT_EQ(s.cursorCol, 33);
    // The agent name through its 25-character field, in the window colour.
    EXPECT_EQ(textAt(s, 12, 33, 26), "Your name here" + std::string(12, ' '));
    EXPECT_EQ(attrAt(s, 12, 33), 112);
    EXPECT_EQ(attrAt(s, 12, 57), 112);

    EXPECT_EQ(textAt(s, 25, 1, 24), "<F10=save>   <Esc>=exit ");
    EXPECT_EQ(attrAt(s, 25, 80), 112);
}

TEST_F(ConfigurationTest, ColoursScreenLayout) {
    con.keys({key::Esc, mark("colours"), key::Esc});
    systemConfiguration();
    const Screen& s = con.screenAt("colours");

    EXPECT_EQ(textAt(s, 2, 35, 13), "Screen Colors");
    EXPECT_EQ(attrAt(s, 2, 35), 112);
    // The box in 7 with its band in 112 on the row above.
    EXPECT_EQ(textAt(s, 5, 40, 1), "\xDA");
    EXPECT_EQ(textAt(s, 13, 63, 1), "\xD9");
    EXPECT_EQ(attrAt(s, 5, 40), 7);
    EXPECT_EQ(attrAt(s, 4, 40), 112);
    EXPECT_EQ(attrAt(s, 4, 63), 112);

    EXPECT_EQ(textAt(s, 6, 43, 18), " C  O  L  O  R  S ");
    const int blocks[6] = {24, 40, 56, 88, 104, 120};
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(attrAt(s, 6, 43 + 3 * i + k), blocks[i]) << i;
    EXPECT_EQ(textAt(s, 7, 41, 22), std::string(22, '\xC4'));
    EXPECT_EQ(attrAt(s, 7, 41), 7);

    // Each role's line in its own colours, the text colour's marked.
    EXPECT_EQ(textAt(s, 8, 41, 22), "\x10   7  Text color    \x11");
    EXPECT_EQ(textAt(s, 10, 41, 22), "  112  Window color   ");
    EXPECT_EQ(textAt(s, 12, 41, 22), "  112  Message color  ");
    EXPECT_EQ(attrAt(s, 8, 41), 240);
    EXPECT_EQ(attrAt(s, 8, 62), 240);
    EXPECT_EQ(attrAt(s, 8, 45), 7);
    EXPECT_EQ(attrAt(s, 10, 41), 112);
    EXPECT_EQ(attrAt(s, 12, 62), 112);

    EXPECT_EQ(textAt(s, 25, 1, 18), "<Esc>=save & exit ");
    EXPECT_EQ(attrAt(s, 25, 1), 112);

    // The grid at row 5, column 4, on the text colour's value.
    EXPECT_EQ(textAt(s, 5, 4, 34), "\xC9" + std::string(32, '\xCD') + "\xBB");
    EXPECT_EQ(textAt(s, 22, 4, 34), "\xC8" + std::string(32, '\xCD') + "\xBC");
    EXPECT_EQ(textAt(s, 6, 4, 9), "\xBA  0\xB1 16\xB1");
    EXPECT_EQ(attrAt(s, 6, 5), 0);
    EXPECT_EQ(attrAt(s, 6, 8), 7);
    EXPECT_EQ(textAt(s, 21, 33, 5), "127\xB1\xBA");
    EXPECT_EQ(attrAt(s, 21, 33), 127);
    EXPECT_EQ(textAt(s, 13, 5, 4), "  7\x11");
    EXPECT_EQ(attrAt(s, 13, 5), 7 + 128);
    EXPECT_EQ(attrAt(s, 13, 8), 112);
}

TEST_F(ConfigurationTest, GridKeysMoveTheHighlight) {
    struct Case {
        int from, k, to;
    };
    for (Case c : {Case{3, key::Left, 114},
                   {114, key::Right, 3},
                   {0, key::Left, 127},
                   {127, key::Right, 0},
                   {40, key::Left, 24},
                   {40, key::Right, 56},
                   {33, key::PgDn, 47},
                   {47, key::PgUp, 32},
                   {0, key::Up, 127},
                   {127, key::Down, 0},
                   {5, key::Up, 4},
                   {15, key::Down, 16},
                   {77, key::Home, 0},
                   {77, key::End, 127},
                   {77, 'x', 77},
                   {77, key::F1, 77},
                   // Only the low seven bits are a place in the grid.
                   {200, key::Down, 73}}) {
        screen() = Screen{};
        con.keys({c.k, key::Enter});
        LOCATE(5, 4);
        int colour = c.from, result = -1;
        COLORGRID(colour, 7, result);
        EXPECT_EQ(colour, c.to) << c.from << " key " << c.k;
        EXPECT_EQ(result, COLORGRID_CHOSEN);
    }
}

TEST_F(ConfigurationTest, GridRestoresTheCellItLeavesAndEscKeepsTheColour) {
    con.keys({key::Right, key::Right, key::Esc});
    LOCATE(3, 10);
    int colour = 7, result = -1;
    COLORGRID(colour, 31, result);
    EXPECT_EQ(result, COLORGRID_ESCAPED);
    EXPECT_EQ(colour, 7);
    // 7 and 23 are back to their own attribute with the frame's shade; 39 is
    // highlighted. The grid was drawn from row 3, column 10.
    EXPECT_EQ(textAt(11, 11, 12), "  7\xB1 23\xB1 39\x11");
    EXPECT_EQ(attrAt(11, 11), 7);
    EXPECT_EQ(attrAt(11, 14), 31);
    EXPECT_EQ(attrAt(11, 15), 23);
    EXPECT_EQ(attrAt(11, 18), 31);
    EXPECT_EQ(attrAt(11, 19), 39 + 128);
    EXPECT_EQ(attrAt(11, 22), 112);
    EXPECT_EQ(attrAt(3, 10), 31);
}

TEST_F(ConfigurationTest, GridInDrawOnlyModeReadsNoKey) {
    LOCATE(5, 4);
    int colour = 7, mode = COLORGRID_DRAW_ONLY;
    COLORGRID(colour, 7, mode);  // a key read would end the test with ScriptEnded
    EXPECT_EQ(textAt(13, 5, 4), "  7\xB1");
    EXPECT_EQ(attrAt(13, 5), 7);
}

TEST_F(ConfigurationTest, EnterMovesTheMarksFromRoleToRole) {
    // Text colour 7 -> 8, window colour kept, message colour kept, back to
    // the text colour.
    con.keys({key::Esc, mark("text colour"), key::Down, key::Enter, mark("window colour"), key::Enter,
              mark("message colour"), key::Enter, mark("text colour again"), key::Esc});
    systemConfiguration();
    auto marked = [&](const std::string& k, int row) {
        const Screen& s = con.screenAt(k);
        for (int r : {8, 10, 12}) {
            bool expected = r == row;
            EXPECT_EQ(textAt(s, r, 41, 1) == "\x10" && textAt(s, r, 62, 1) == "\x11", expected) << k << " row " << r;
            EXPECT_EQ(attrAt(s, r, 41) == 240, expected) << k << " row " << r;
        }
    };
    marked("text colour", 8);
    marked("window colour", 10);
    marked("message colour", 12);
    marked("text colour again", 8);
    // The chosen value shows at once in its own colours; the window colour's
    // grid opens on 112.
    const Screen& s = con.screenAt("window colour");
    EXPECT_EQ(textAt(s, 8, 41, 22), "    8  Text color     ");
    EXPECT_EQ(attrAt(s, 8, 41), 8);
    EXPECT_EQ(textAt(s, 6, 33, 4), "112\x11");
    EXPECT_EQ(attrAt(s, 6, 33), 240);
    // The grid on the text colour again starts from the new value.
    EXPECT_EQ(textAt(con.screenAt("text colour again"), 14, 5, 4), "  8\x11");
    EXPECT_EQ(shared().textColor, 8);
}

TEST_F(ConfigurationTest, EscInTheGridSavesAndRedrawsTheDesktopInTheNewColours) {
    // Text 7 -> 8 (Down), window 112 -> 127 (End), then Esc on the message
    // colour's grid after moving it, which leaves that colour alone.
    con.keys({key::Esc, key::Down, key::Enter, key::End, key::Enter, key::Home, key::Esc});
    systemConfiguration();
    EXPECT_EQ(configBytes(), cfg(8, 127, 112, "Your company name here", "Your name here"));
    SharedSettings& st = shared();
    EXPECT_EQ(st.textPair, (ColourPair{8, 0}));
    EXPECT_EQ(st.windowPair, (ColourPair{15, 7}));
    EXPECT_EQ(st.messagePair, (ColourPair{0, 7}));
    EXPECT_EQ(textAt(1, 30, 22), "Your company name here");
    EXPECT_TRUE(allAttr(1, 1, 80, 127));
    EXPECT_TRUE(allAttr(2, 1, 80, 127));
    EXPECT_TRUE(allAttr(3, 2, 78, 8));
    EXPECT_TRUE(allAttr(25, 1, 80, 127));
    EXPECT_EQ(rowText(25), std::string(80, ' '));
    // The new desktop is the background the menu restores.
    ScreenBuffer now{};
    saveScreen(now);
    EXPECT_EQ(now, st.background);
}

TEST_F(ConfigurationTest, EscOnTheNamesScreenWritesNothingUntilTheColoursAreLeft) {
    retype("   Acme Realty");
    con.keys({key::Enter, key::Esc});
    // The script ends in the colour grid: the names screen has been left.
    EXPECT_THROW(systemConfiguration(), ScriptEnded);
    EXPECT_FALSE(configWritten());
    EXPECT_EQ(shared().companyName, "Acme Realty");
    // Shown without its leading blanks once the field was left.
    const Screen& s = con.screensAtKeys().back();  // editing the agent name
    EXPECT_EQ(textAt(s, 11, 33, 40), "Acme Realty" + std::string(29, ' '));
    EXPECT_EQ(attrAt(s, 11, 33), 112);

    retype("   Acme Realty");
    con.keys({key::Esc, key::Esc});
    systemConfiguration();
    EXPECT_EQ(configBytes(), cfg(7, 112, 112, "Acme Realty", "Your name here"));
    EXPECT_EQ(textAt(1, 36, 11), "Acme Realty");
}

TEST_F(ConfigurationTest, F10OnTheAgentNameSavesBothNamesAndRedrawsTheDesktop) {
    retype("Acme");
    con.key(key::Enter);
    retype("Pat Doe, Broker");
    con.key(key::F10);
    EXPECT_THROW(systemConfiguration(), ScriptEnded);
    EXPECT_EQ(configBytes(), cfg(7, 112, 112, "Acme", "Pat Doe, Broker"));
    // The colours screen follows on the redrawn desktop.
    EXPECT_EQ(rowText(1), std::string(38, ' ') + "Acme" + std::string(38, ' '));
    EXPECT_EQ(textAt(2, 35, 13), "Screen Colors");
}

TEST_F(ConfigurationTest, UpStaysOnTheCompanyNameAndGoesBackToItFromTheAgentName) {
    retype("A");
    con.key(key::Up).type("B");  // the same field again, its cursor at the start
    con.keys({key::Tab, key::Up}).type("C");
    con.keys({key::Down, key::Esc, key::Esc});
    systemConfiguration();
    EXPECT_EQ(shared().companyName, "C");
    EXPECT_EQ(shared().agentName, "Your name here");
}

TEST_F(ConfigurationTest, AFileThatCannotBeWrittenIsReportedAndTheSettingsStay) {
    // A directory in the file's place: the rename over it fails, also for root.
    fs::create_directory(dir / CONFIG_FILE_NAME);
    con.keys({key::Esc, key::Down, key::Enter, key::Esc, mark("message"), 'x'});
    systemConfiguration();
    const Screen& box = con.screenAt("message");
    EXPECT_NE(textAt(box, 8, 1, 80).find("Cannot save LODEX.CFG: Is a directory"), std::string::npos) << dump(box);
    EXPECT_EQ(shared().textColor, 8);
    EXPECT_TRUE(fs::is_directory(dir / CONFIG_FILE_NAME));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
    // After the box the desktop stands in the colours chosen.
    EXPECT_TRUE(allAttr(3, 2, 78, 8));
    EXPECT_EQ(rowText(8).find("Cannot"), std::string::npos);
}

// A LODEX.CFG the user may not write (made read-only on purpose, or
// another user's) is not replaced behind the user's back, though the folder
// would let a rename do it: the settings hold for this run only.
TEST_F(ConfigurationTest, AReadOnlyFileIsKeptAndTheSettingsHoldForThisRun) {
    if (!canBecomeAnotherUser()) GTEST_SKIP() << "needs root to run as a user the permissions stop";
    const std::string before = cfg(7, 112, 112, "Acme", "Pat Doe");
    std::ofstream(dir / CONFIG_FILE_NAME, std::ios::binary) << before;
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / CONFIG_FILE_NAME, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    con.keys({key::Esc, key::Down, key::Enter, key::Esc, mark("message"), 'x'});
    int told = asNobody([&] {
        systemConfiguration();
        std::string box = textAt(con.screenAt("message"), 8, 1, 80);
        if (box.find("LODEX.CFG is read-only; kept for this run") == std::string::npos) return 1;
        return shared().textColor == 8 ? 0 : 2;
    });
    EXPECT_EQ(told, 0);
    EXPECT_EQ(configBytes(), before);
}

// In a folder shared through a group the user is no member of, the saved
// LODEX.CFG cannot keep the group: the user is told once, not at every save.
TEST_F(ConfigurationTest, AGroupThatCannotBeKeptIsSaidOnceARun) {
    if (!canBecomeAnotherUser()) GTEST_SKIP() << "needs root to run as a user outside the file's group";
    const std::string before = cfg(7, 112, 112, "Acme", "Pat Doe");
    std::ofstream(dir / CONFIG_FILE_NAME, std::ios::binary) << before;
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / CONFIG_FILE_NAME, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                fs::perms::group_write | fs::perms::others_read |
                                                fs::perms::others_write);
    con.keys({key::Esc, key::Down, key::Enter, key::Esc, mark("first"), 'x'});
    con.keys({key::Esc, key::Down, key::Enter, key::Esc});
    int told = asNobody([&] {
        systemConfiguration();
        std::string first = textAt(con.screenAt("first"), 8, 1, 80);
        if (first.find("LODEX.CFG could not keep its group") == std::string::npos) return 1;
        // The second save reads no key: a box would have ended the script.
        systemConfiguration();
        return dump().find("could not keep") == std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(told, 0);
    EXPECT_NE(configBytes(), before) << "saved all the same";
    EXPECT_EQ(fs::status(dir / CONFIG_FILE_NAME).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                                    fs::perms::group_read | fs::perms::group_write |
                                                                    fs::perms::others_read | fs::perms::others_write);
}

}  // namespace
}  // namespace lodex::test

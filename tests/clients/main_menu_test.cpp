// LODEX's start-up, main menu, exit screen and closing, driven by a key
// script.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "clients/lodex.h"
#include "settings/config_file.h"
#include "support/screen_reader.h"
#include "toolkit/keys.h"

namespace lodex {
namespace {

using test::attrAt;
using test::textAt;

class MainMenu : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("lodex-menu-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        // Each run starts afresh, as a new process would.
        resetLodexState();
    }
    void TearDown() override {
        resetLodexState();
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
        ScreenTest::TearDown();
    }
    // Past the welcome screen: its key comes after the three seconds. Marks
    // "welcome" and the first "menu".
    void pastWelcome() { con.mark("welcome").keyAt(3500, 'x').mark("menu"); }
    // Out through the exit screen and the closing screen.
    void closeKeys() {
        con.key(key::Esc).key('y');
        con.keyAt(10000000, 'x');
    }
    int run(bool handedOver = false) { return runLodex({dir.string() + "/"}, handedOver, ""); }
    int highlighted(const Screen& s) {
        for (int r = 8; r <= 11; ++r)
            if (attrAt(s, r, 29) == shared().textColor) return r - 7;
        return 0;
    }
    bool messageShownAt(const std::string& mark, const std::string& text) {
        return textAt(con.screenAt(mark), 8, 41 - static_cast<int>(text.size()) / 2, static_cast<int>(text.size())) ==
               text;
    }
    std::filesystem::path dir, old;
};

TEST_F(MainMenu, AFreshStartShowsTheWelcomeScreenAndTheMenu) {
    pastWelcome();
    closeKeys();
    EXPECT_EQ(run(), 0);
    const Screen& welcome = con.screenAt("welcome");
    EXPECT_EQ(textAt(welcome, 4, 28, 27), "W  E  L  C  O  M  E    T  O");
    EXPECT_EQ(attrAt(welcome, 4, 28), 7);
    EXPECT_EQ(textAt(welcome, 12, 18, 3), " \xB1\xB1");
    EXPECT_EQ(textAt(welcome, 13, 63, 2), "\xDF ");

    const Screen& menu = con.screenAt("menu");
    EXPECT_EQ(textAt(menu, 1, 30, 22), "Your company name here");
    EXPECT_EQ(attrAt(menu, 1, 1), 112);
    EXPECT_EQ(textAt(menu, 6, 37, 9), "Main Menu");
    EXPECT_EQ(textAt(menu, 7, 29, 25), std::string(25, '\xC4'));
    EXPECT_EQ(textAt(menu, 8, 29, 25), " Client Database         ");
    EXPECT_EQ(textAt(menu, 11, 29, 25), " Exit Program            ");
    EXPECT_EQ(textAt(menu, 2, 33, 16), "\xFFYour name here\xFF");
    EXPECT_EQ(textAt(menu, 25, 1, 26), "<\x12>=move   <Enter>=select ");
    EXPECT_EQ(highlighted(menu), 1);
    EXPECT_EQ(shared().textColor, 7);
    EXPECT_EQ(shared().windowColor, 112);
    EXPECT_EQ(shared().messageColor, 112);
    // The client file was created in the data path.
    EXPECT_TRUE(std::filesystem::exists(dir / "LODEX.DTA"));
}

TEST_F(MainMenu, KeysDuringTheFirstThreeSecondsOfTheWelcomeAreThrownAway) {
    con.keyAt(1000, 'a').keyAt(2000, key::Enter);
    pastWelcome();
    closeKeys();
    run();
    // The first key read is the one after the three seconds.
    EXPECT_GE(con.monotonicMs(), 3500);
    EXPECT_EQ(textAt(con.screenAt("menu"), 6, 37, 9), "Main Menu");
}

TEST_F(MainMenu, LettersKeepTheHighlightAndEscNBringsEntryOneBack) {
    pastWelcome();
    con.keys({key::Down, key::Down, 'q', mark("after the letter")});
    con.keys({key::Esc, 'N', mark("after Esc, N")});  // Esc on entry 3, N on the exit screen
    closeKeys();
    run();
    EXPECT_EQ(highlighted(con.screenAt("after the letter")), 3);
    EXPECT_EQ(highlighted(con.screenAt("after Esc, N")), 1);
}

TEST_F(MainMenu, ExitScreenButtons) {
    pastWelcome();
    con.key(key::Esc).mark("exit screen").key(key::Enter);             // No selected: back to the menu
    con.key(key::Down).key(key::Down).key(key::Down).key(key::Enter);  // Exit Program
    con.key(key::Right).mark("after Right").key(key::Enter);           // Yes
    con.mark("closing").keyAt(10000000, 'x');
    EXPECT_EQ(run(), 0);
    const Screen& exitScreen = con.screenAt("exit screen");
    EXPECT_EQ(textAt(exitScreen, 2, 35, 12), "Exit Program");
    EXPECT_EQ(textAt(exitScreen, 10, 32, 19), "Exit program now...");
    EXPECT_EQ(textAt(exitScreen, 11, 29, 24), std::string(24, '\xC4'));
    EXPECT_EQ(textAt(exitScreen, 13, 33, 1), "\x1F");  // No is selected
    EXPECT_EQ(attrAt(exitScreen, 14, 32), shared().textColor);
    EXPECT_EQ(textAt(exitScreen, 13, 48, 1), "\xC4");
    EXPECT_EQ(textAt(exitScreen, 14, 47, 3), "Yes");
    EXPECT_EQ(attrAt(exitScreen, 14, 47), shared().windowColor);
    const Screen& afterRight = con.screenAt("after Right");
    EXPECT_EQ(textAt(afterRight, 13, 48, 1), "\x1F");
    EXPECT_EQ(textAt(afterRight, 13, 33, 1), "\xC4");
    // The closing screen, then the wipe leaves the screen blank.
    EXPECT_EQ(textAt(con.screenAt("closing"), 4, 18, 47), "T  H  A  N  K  S    F  O  R    T  R  Y  I  N  G");
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(textAt(r, 1, 80), std::string(80, ' ')) << r;
    EXPECT_EQ(attrAt(12, 40), 7);
}

TEST_F(MainMenu, TheExitScreenWaitsForItsKeyWithoutSpinning) {
    // An ignored key, then an answer a minute later: the screen is presented
    // once for each key read, not over and over while nothing happens.
    con.key('q').keyAt(60000, 'n');
    int before = con.presents();
    EXPECT_FALSE(exitScreen());
    EXPECT_EQ(con.keysLeft(), 0u);
    EXPECT_LE(con.presents() - before, 2);
}

TEST_F(MainMenu, F1ShowsTheMemoryFigures) {
    pastWelcome();
    con.keys({key::F1, mark("figures"), 'z', mark("menu again")});
    closeKeys();
    run();
    const Screen& figures = con.screenAt("figures");
    EXPECT_EQ(textAt(figures, 11, 27, 16), "Memory avail   =");
    EXPECT_EQ(textAt(figures, 12, 27, 16), "String space   =");
    EXPECT_EQ(textAt(figures, 13, 27, 16), "Stack space    =");
    EXPECT_EQ(textAt(figures, 11, 43, 1), " ");
    EXPECT_EQ(highlighted(con.screenAt("menu again")), 1);
}

TEST_F(MainMenu, TheConfigurationFileGivesColoursAndNames) {
    SharedSettings s;
    s.textColor = 31;
    s.windowColor = 48;
    s.companyName = "Acme Realty";
    s.agentName = "Pat";
    ASSERT_TRUE(writeConfigFile(CONFIG_FILE_NAME, s, nullptr));
    pastWelcome();
    closeKeys();
    run();
    const Screen& menu = con.screenAt("menu");
    EXPECT_EQ(textAt(menu, 1, 36, 11), "Acme Realty");
    EXPECT_EQ(attrAt(menu, 1, 1), 48);
    EXPECT_EQ(attrAt(menu, 8, 29), 31);
    EXPECT_EQ(shared().textPair, (ColourPair{15, 1}));
}

// A file written with CR line ends and one value spoilt: the values read,
// and what fell back is said once, before the menu, where a save could
// replace the user's names.
TEST_F(MainMenu, ADamagedConfigurationFileIsSaidOnceBeforeTheMenu) {
    std::ofstream(CONFIG_FILE_NAME, std::ios::binary) << " 31 \r 48 \r blue \rAcme Realty\rPat\r 4.5 \r";
    pastWelcome();
    con.key('x').mark("after the box");  // the message box
    closeKeys();
    run();
    EXPECT_TRUE(messageShownAt("menu", "LODEX.CFG damaged; defaults for message color"));
    const Screen& menu = con.screenAt("after the box");
    EXPECT_EQ(textAt(menu, 6, 37, 9), "Main Menu");
    EXPECT_EQ(textAt(menu, 1, 36, 11), "Acme Realty");
    EXPECT_EQ(shared().agentName, "Pat");
    EXPECT_EQ(shared().messageColor, 112);
    EXPECT_EQ(shared().serviceFee, 4.5);
    int boxes = 0;
    for (const Screen& s : con.screensAtKeys()) boxes += textAt(s, 10, 1, 80).find("<OK>") != std::string::npos;
    EXPECT_EQ(boxes, 1);
}

TEST_F(MainMenu, ComingBackFromTheCommissionProgramSkipsTheWelcome) {
    shared().returning = -1;
    shared().companyName = "Kept Company";
    SharedSettings s;
    s.companyName = "From the file";
    ASSERT_TRUE(writeConfigFile(CONFIG_FILE_NAME, s, nullptr));
    con.mark("menu");
    closeKeys();
    run(true);
    const Screen& menu = con.screenAt("menu");
    EXPECT_EQ(textAt(menu, 6, 37, 9), "Main Menu");
    EXPECT_EQ(textAt(menu, 1, 35, 12), "Kept Company");
    EXPECT_EQ(shared().returning, -1);
}

}  // namespace
}  // namespace lodex

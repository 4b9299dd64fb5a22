// From LODEX to LODEXCOM and back, with a sale recorded in between, in a
// real terminal.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "e2e/lodex_steps.h"
#include "e2e/tmux_session.h"

namespace lodex::e2e {
namespace {

using namespace std::chrono_literals;

TEST(CommissionsInATerminal, ToTheCommissionsRecordASaleAndBack) {
    std::string dir = tempDir();
    {
        // Colours and names of our own, to see that they travel.
        std::ofstream cfg(dir + "/LODEX.CFG", std::ios::binary);
        cfg << " 31 \r\n 48 \r\n 112 \r\nAcme Realty\r\nPat Agent\r\n .06 \r\n";
    }
    TmuxSession t(binaryDir() + "/LODEX", dir, {{"LODEX_TODAY", "1993-07-04"}});
    toMainMenu(t);
    auto bar = t.cells()[0][5];

    t.send({"Down", "Enter"});
    ASSERT_TRUE(t.waitForText("Agent commissions"));
    ASSERT_TRUE(t.waitForText("John Doe"));
    EXPECT_NE(t.textAt(1, 1, 80).find("Acme Realty"), std::string::npos);

    t.send({"F2"});
    ASSERT_TRUE(t.waitForText("Add 2"));
    t.send({"Enter"});  // today's date
    t.type("Ann Lee");
    t.send({"Enter"});
    t.type("Bob Buyer");
    t.send({"Enter"});
    t.type("1 Main St");
    t.send({"Enter", "Enter", "Enter"});  // line 2, closing date
    t.type("150000");
    t.send({"Enter"});
    t.type("6");
    t.send({"Enter"});
    EXPECT_TRUE(t.waitFor([&](const auto&) { return t.textAt(9, 25, 10) == "   9000.00"; })) << t.textAt(9, 25, 10);
    t.send({"F10"});
    ASSERT_TRUE(t.waitForText("Display 2"));
    std::string cmm = readFile(dir + "/LODEX.CMM");
    ASSERT_EQ(cmm.size(), 2u * 267);
    EXPECT_EQ(cmm.substr(267 + 8, 7), "Ann Lee");
    EXPECT_EQ(cmm.substr(267, 8), "07041993");

    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Main Menu"));
    // No welcome screen on the way back, and the colours and names kept.
    EXPECT_NE(t.textAt(1, 1, 80).find("Acme Realty"), std::string::npos);
    EXPECT_NE(t.textAt(2, 1, 80).find("Pat Agent"), std::string::npos);
    auto barAgain = t.cells()[0][5];
    EXPECT_EQ(barAgain.bg, bar.bg);
    EXPECT_EQ(barAgain.fg, bar.fg);

    t.send({"Escape", "y"});
    pastClosingScreen(t);
    std::filesystem::remove_all(dir);
}

// An installed program started from a folder other than the agent's:
// LODEX_CONFIG names the settings file, which LODEX reads, the switch keeps
// and LODEXCOM saves the fee into; the current folder gets no LODEX.CFG.
TEST(CommissionsInATerminal, TheSettingsFileNamedByTheEnvironmentHoldsFromAnotherFolderAcrossTheSwitch) {
    std::string dir = tempDir();
    std::filesystem::create_directory(dir + "/agent");
    std::filesystem::create_directory(dir + "/elsewhere");
    const std::string settings = dir + "/agent/lodex.cfg";
    {
        // The fee as a hand-edited file may hold it; a save writes it as 6.
        std::ofstream cfg(settings, std::ios::binary);
        cfg << " 7 \r\n 112 \r\n 112 \r\nAcme Realty\r\nPat Agent\r\n 6.00 \r\n";
    }
    TmuxSession t(binaryDir() + "/LODEX " + dir + "/agent/", dir + "/elsewhere",
                  {{"LODEX_TODAY", "1993-07-04"}, {"LODEX_CONFIG", settings}});
    toMainMenu(t);
    EXPECT_NE(t.textAt(1, 1, 80).find("Acme Realty"), std::string::npos) << t.screen();

    t.send({"Down", "Enter"});
    ASSERT_TRUE(t.waitForText("Agent commissions"));
    EXPECT_NE(t.textAt(1, 1, 80).find("Acme Realty"), std::string::npos) << t.screen();
    t.send({"F5"});
    ASSERT_TRUE(t.waitForText("Commission service fee%"));
    t.send({"F10"});
    ASSERT_TRUE(t.waitFor([&](const auto&) {
        return readFile(settings) == " 7 \r\n 112 \r\n 112 \r\nAcme Realty\r\nPat Agent\r\n 6 \r\n";
    })) << readFile(settings);

    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Main Menu"));
    EXPECT_NE(t.textAt(2, 1, 80).find("Pat Agent"), std::string::npos) << t.screen();
    t.send({"Escape", "y"});
    pastClosingScreen(t);
    EXPECT_FALSE(std::filesystem::exists(dir + "/elsewhere/LODEX.CFG"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/agent/LODEX.CFG"));
    std::filesystem::remove_all(dir);
}

TEST(CommissionsInATerminal, APathThatLeadsToNoDataAsksBeforeAnyFileIsMade) {
    std::string dir = tempDir();
    TmuxSession t(binaryDir() + "/LODEXCOM sales 2>errors.txt", dir);
    ASSERT_TRUE(t.waitForText("No data at sales (salesLODEX.CMM). Start a new database there? Y/N"));
    t.send({"Escape"});
    ASSERT_TRUE(t.waitFor([&](const auto&) { return t.ended(); }));
    EXPECT_EQ(t.exitStatus(), 1);
    EXPECT_TRUE(t.terminalRestored());
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "errors.txt" || name.starts_with(".")) << name;
    }
}

}  // namespace
}  // namespace lodex::e2e

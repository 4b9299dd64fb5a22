// LODEX itself in a real terminal: start, the main menu, the exit screen and
// the closing screen, and the terminal as the user had it afterwards.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "e2e/lodex_steps.h"
#include "e2e/tmux_session.h"

namespace lodex::e2e {
namespace {

using namespace std::chrono_literals;

std::string lodexBinary() { return binaryDir() + "/LODEX"; }

// The row (1-based) of the menu entry drawn in the text colour: the one
// highlighted.
int highlightedMenuRow(TmuxSession& t) {
    auto rows = t.cells();
    for (int r = 8; r <= 11; ++r) {
        const TermCell& c = rows[static_cast<std::size_t>(r - 1)][30];
        const TermCell& frame = rows[static_cast<std::size_t>(r - 1)][27];
        if (c.bg != frame.bg || c.fg != frame.fg || c.reverse != frame.reverse) return r;
    }
    return 0;
}

TEST(LodexInATerminal, WelcomeMenuExitAndClose) {
    std::string dir = tempDir();
    TmuxSession t(lodexBinary(), dir);
    ASSERT_TRUE(t.waitForText("W  E  L  C  O  M  E    T  O"));
    EXPECT_NE(t.textAt(15, 1, 80).find("1. Mortgage Analysis    2. Amortization Schedules"), std::string::npos);

    // A key in the first three seconds is thrown away.
    t.send({"x"});
    EXPECT_FALSE(t.waitForText("Main Menu", 4s));
    toMainMenu(t);
    EXPECT_EQ(t.textAt(6, 37, 9), "Main Menu");
    EXPECT_EQ(t.textAt(1, 30, 22), "Your company name here");
    EXPECT_EQ(t.textAt(8, 29, 25), " Client Database         ");
    EXPECT_EQ(highlightedMenuRow(t), 8);

    t.send({"Down"});
    ASSERT_TRUE(t.waitFor([&](const auto&) { return highlightedMenuRow(t) == 9; }));
    t.send({"Down", "Up"});
    ASSERT_TRUE(t.waitFor([&](const auto&) { return highlightedMenuRow(t) == 9; }));

    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Exit program now..."));
    EXPECT_EQ(t.textAt(14, 32, 2), "No");
    t.send({"Right", "Enter"});
    ASSERT_TRUE(t.waitForText("T  H  A  N  K  S    F  O  R    T  R  Y  I  N  G"));
    pastClosingScreen(t);
    // Nothing was left in the source tree: the data files are in the data
    // folder the program ran in.
}

TEST(LodexInATerminal, HelpVersionAndNoTerminal) {
    std::string out;
    FILE* p = ::popen((lodexBinary() + " --version").c_str(), "r");
    char buf[256] = {};
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(::pclose(p), 0);
    EXPECT_EQ(out.rfind("LODEX ", 0), 0u);

    // Without a terminal it says so on stderr and exits 1.
    int status = std::system((lodexBinary() + " </dev/null >/dev/null 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(LodexInATerminal, AMissingDataDirectoryIsReportedAndEndsTheProgram) {
    // Refused at once, naming the folder, before anything is drawn or made.
    for (const char* path : {"/no/such/dir/", "/no/such/dir/a-"}) {
        SCOPED_TRACE(path);
        std::string dir = tempDir();
        TmuxSession t(lodexBinary() + " " + path + " 2>errors.txt", dir);
        ASSERT_TRUE(t.waitFor([&](const auto&) { return t.ended(); }));
        EXPECT_EQ(t.exitStatus(), 1);
        EXPECT_TRUE(t.terminalRestored());
        EXPECT_EQ(readFile(dir + "/errors.txt"), "/no/such/dir/: no such folder\n");
    }
}

// The names in a folder, those of the terminal's harness (".stty-before")
// and the run's error file left out.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name != "errors.txt" && !name.starts_with(".")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LodexInATerminal, APathThatLeadsToNoDataAsksBeforeAnyFileIsMade) {
    // A folder typed without its "/" that does not exist is a prefix in the
    // current folder: N leaves nothing behind.
    std::string dir = tempDir();
    {
        TmuxSession t(lodexBinary() + " nodata 2>errors.txt", dir);
        ASSERT_TRUE(t.waitForText("No data at nodata (nodataLODEX.DTA). Start a new database there? Y/N"));
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{});
        t.send({"x"});  // neither answer: still asking
        t.send({"n"});
        ASSERT_TRUE(t.waitFor([&](const auto&) { return t.ended(); }));
        EXPECT_EQ(t.exitStatus(), 1);
        EXPECT_TRUE(t.terminalRestored());
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{});

    // Y starts the new database under the prefix.
    {
        TmuxSession t(lodexBinary() + " nodata", dir);
        ASSERT_TRUE(t.waitForText("Start a new database there? Y/N"));
        t.send({"y"});
        toMainMenu(t);
        EXPECT_TRUE(std::filesystem::exists(dir + "/nodataLODEX.DTA"));
        t.send({"Escape"});
        ASSERT_TRUE(t.waitForText("Exit program now..."));
        t.send({"Right", "Enter"});
        pastClosingScreen(t);
    }

    // Data under the prefix, or the folder itself, is not asked about again.
    std::filesystem::create_directory(dir + "/data");
    for (const char* path : {"nodata", "data", "data/"}) {
        SCOPED_TRACE(path);
        TmuxSession t(lodexBinary() + " " + path, dir);
        ASSERT_TRUE(t.waitForText("W  E  L  C  O  M  E"));
        EXPECT_EQ(t.lines()[9].find("Start a new database"), std::string::npos);
        t.signalProgram(SIGTERM);
        ASSERT_TRUE(t.waitFor([&](const auto&) { return t.ended(); }));
    }
}

TEST(LodexInATerminal, SignalsGiveTheTerminalBack) {
    std::string dir = tempDir();
    TmuxSession t(lodexBinary(), dir);
    ASSERT_TRUE(t.waitForText("W  E  L  C  O  M  E"));
    t.signalProgram(SIGTERM);
    ASSERT_TRUE(t.waitFor([&](const auto&) { return t.ended(); }));
    EXPECT_EQ(t.exitStatus(), 128 + SIGTERM);
    EXPECT_TRUE(t.terminalRestored());
}

TEST(LodexInATerminal, ASmallTerminalShowsANoticeUntilEnlarged) {
    std::string dir = tempDir();
    TmuxSession t(lodexBinary(), dir, {}, 60, 20);
    ASSERT_TRUE(t.waitForText("80"));
    t.resize(80, 25);
    ASSERT_TRUE(t.waitForText("W  E  L  C  O  M  E    T  O"));
}

}  // namespace
}  // namespace lodex::e2e

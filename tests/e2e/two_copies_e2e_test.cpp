// Two copies of the programs started on one data folder in two terminals:
// the second is refused, whichever of the two programs either one is, for as
// long as the first runs.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/lodex_steps.h"
#include "e2e/tmux_session.h"

namespace lodex::e2e {
namespace {

using namespace std::chrono_literals;

// The process number the holder of the folder wrote into its lock file
// (right-aligned in a fixed width).
std::string holderOf(const std::string& dir) {
    std::string text = readFile(dir + "/LODEX.LCK");
    text = text.substr(0, text.find('\n'));
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// A second copy in a terminal of its own: it says who holds the data, ends
// with status 1 on a key, and has written nothing.
void expectRefused(const std::string& program, const std::string& dir, const std::string& holder) {
    std::string dta = readFile(dir + "/LODEX.DTA");
    std::string cmm = readFile(dir + "/LODEX.CMM");
    TmuxSession second(binaryDir() + "/" + program, dir);
    ASSERT_TRUE(second.waitForText("Data in use by another LODEX (process " + holder + "); close it, then try again"))
        << program;
    second.send({"x"});
    ASSERT_TRUE(second.waitFor([&](const auto&) { return second.ended(); })) << program;
    EXPECT_EQ(second.exitStatus(), 1) << program;
    EXPECT_TRUE(second.terminalRestored()) << program;
    EXPECT_EQ(readFile(dir + "/LODEX.DTA"), dta) << program;
    EXPECT_EQ(readFile(dir + "/LODEX.CMM"), cmm) << program;
}

TEST(TwoCopiesInTerminals, TheSecondIsRefusedWhileTheFirstRunsAndSwitches) {
    std::string dir = tempDir();
    {
        TmuxSession first(binaryDir() + "/LODEX", dir);
        ASSERT_TRUE(first.waitForText("W  E  L  C  O  M  E"));
        std::string holder = holderOf(dir);
        ASSERT_FALSE(holder.empty());
        EXPECT_EQ(::kill(std::stoi(holder), 0), 0) << "the holder is a live process";
        expectRefused("LODEX", dir, holder);

        // The claim goes with the switch to LODEXCOM and back.
        toMainMenu(first);
        first.send({"Down", "Enter"});
        ASSERT_TRUE(first.waitForText("John Doe"));
        EXPECT_EQ(holderOf(dir), holder) << "the same process, now LODEXCOM";
        expectRefused("LODEXCOM", dir, holder);
        first.send({"Escape"});
        ASSERT_TRUE(first.waitForText("Main Menu"));
        expectRefused("LODEX", dir, holder);

        // Killed, the first leaves the folder free at once.
        ::kill(std::stoi(holder), SIGKILL);
        ASSERT_TRUE(first.waitFor([&](const auto&) { return first.ended(); }));
    }
    TmuxSession again(binaryDir() + "/LODEXCOM", dir);
    EXPECT_TRUE(again.waitForText("John Doe"));
    EXPECT_NE(holderOf(dir), "");
    std::filesystem::remove_all(dir);
}

// Someone removes the lock file while the first copy runs, as a stale-looking
// file is often cleared away, and a second copy starts on the folder. The
// first copy then may not save over the second's work: it says who holds
// the folder and keeps the user's edit, which it saves once the second has
// ended.
TEST(TwoCopiesInTerminals, ALockFileRemovedBehindTheFirstCopyKeepsItFromSavingOverTheSecond) {
    std::string dir = tempDir();
    std::string adams(280, ' ');
    adams.replace(0, 5, "Adams");
    adams.replace(20, 5, "House");
    std::ofstream(dir + "/LODEX.DTA", std::ios::binary) << adams;
    TmuxSession first(binaryDir() + "/LODEX", dir, {{"LODEX_TODAY", "1993-12-02"}});
    toMainMenu(first);
    ASSERT_TRUE(std::filesystem::remove(dir + "/LODEX.LCK"));

    TmuxSession second(binaryDir() + "/LODEX", dir, {{"LODEX_TODAY", "1993-12-02"}});
    ASSERT_TRUE(second.waitForText("W  E  L  C  O  M  E"));
    std::string holder = holderOf(dir);
    ASSERT_FALSE(holder.empty());

    first.send({"Enter"});
    ASSERT_TRUE(first.waitForText(" 1   Adams"));
    first.send({"Enter"});
    ASSERT_TRUE(first.waitForText("MORTGAGE DATA"));
    first.send({"Enter"});
    first.type("Adamson");
    first.send({"F10"});
    ASSERT_TRUE(first.waitForText("Data in use by another LODEX (process " + holder + "); close it, then try again"));
    EXPECT_EQ(readFile(dir + "/LODEX.DTA"), adams) << "nothing saved over the second copy";

    second.signalProgram(SIGTERM);
    ASSERT_TRUE(second.waitFor([&](const auto&) { return second.ended(); }));
    first.send({"x"});
    ASSERT_TRUE(first.waitForText("MORTGAGE DATA"));
    first.send({"F10"});
    ASSERT_TRUE(first.waitForText("Main Menu"));
    EXPECT_EQ(readFile(dir + "/LODEX.DTA").substr(0, 7), "Adamson");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lodex::e2e

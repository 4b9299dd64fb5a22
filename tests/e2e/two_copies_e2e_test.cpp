// Two copies of the programs started on one data folder in two terminals:
// the second is refused, whichever of the two programs either one is, for as
// long as the first runs.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "e2e/lodex_steps.h"
#include "e2e/tmux_session.h"

namespace lodex::e2e {
namespace {

using namespace std::chrono_literals;

// The process number the holder of the folder wrote into its lock file.
std::string holderOf(const std::string& dir) {
    std::string text = readFile(dir + "/LODEX.LCK");
    return text.substr(0, text.find('\n'));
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

}  // namespace
}  // namespace lodex::e2e

// The terminal sessions themselves: the next program on a folder must never
// meet the one before it, however loaded the machine.

#include "e2e/tmux_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace lodex::e2e {
namespace {

TEST(TmuxSessions, TheProgramHasEndedWhenItsSessionHas) {
    const std::string dir = tempDir();
    pid_t program = 0;
    {
        TmuxSession t(binaryDir() + "/LODEX", dir);
        ASSERT_TRUE(t.waitForText("W  E  L  C  O  M  E"));
        const std::string shell = t.format("#{pane_pid}");
        std::istringstream(readFile("/proc/" + shell + "/task/" + shell + "/children")) >> program;
        ASSERT_GT(program, 0);
        ASSERT_FALSE(processGone(program));
    }
    EXPECT_TRUE(processGone(program)) << "LODEX (process " << program << ") outlived its terminal";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lodex::e2e

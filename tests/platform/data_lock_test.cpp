#include "platform/data_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace lodex {
namespace {

// A folder of its own, and the claim of this test process given up at the end.
class DataLock : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lodex-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        lockPath = dir + "/LODEX.LCK";
    }
    void TearDown() override {
        releaseDataClaim();
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        std::filesystem::remove_all(dir);
    }

    // Another process that claims the folder and then either waits or
    // becomes a program that knows nothing of the claim (sleep), with the
    // claim handed on or not. Returns once the other process stands there.
    void startHolder(bool execAfter, bool handOn) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            if (claimDataFolder(lockPath).result != DataClaim::Result::Claimed) ::_exit(3);
            if (execAfter) {
                if (handOn) handOnDataClaim();
                // The pipe closes with the exec: the test goes on once the
                // other program has taken this one's place.
                ::execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
                ::_exit(4);
            }
            char ready = 1;
            (void)::write(fds[1], &ready, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        char got = 0;
        (void)::read(fds[0], &got, 1);
        ::close(fds[0]);
    }

    void endHolder() {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        child = -1;
    }

    std::string dir;
    std::string lockPath;
    pid_t child = -1;
};

TEST_F(DataLock, ASecondProcessIsRefusedWithTheHoldersNumberUntilTheHolderDies) {
    startHolder(false, false);
    DataClaim refused = claimDataFolder(lockPath);
    EXPECT_EQ(refused.result, DataClaim::Result::InUse);
    EXPECT_EQ(refused.holder, child);

    // Killed, it leaves no stale claim behind.
    endHolder();
    EXPECT_EQ(claimDataFolder(lockPath).result, DataClaim::Result::Claimed);
    // Claiming again in the same process changes nothing.
    EXPECT_EQ(claimDataFolder(lockPath).result, DataClaim::Result::Claimed);
}

TEST_F(DataLock, TheClaimGoesWithTheProgramSwitchOnlyWhenHandedOn) {
    startHolder(true, true);
    DataClaim refused = claimDataFolder(lockPath);
    EXPECT_EQ(refused.result, DataClaim::Result::InUse) << "the program that replaced the holder has it";
    EXPECT_EQ(refused.holder, child);
    endHolder();

    // Not handed on, an exec lets the claim go with the old program. The
    // kernel closes the exec's descriptors one by one, the pipe's possibly
    // before the claim's: give it a moment.
    startHolder(true, false);
    DataClaim::Result result = DataClaim::Result::InUse;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (result == DataClaim::Result::InUse && std::chrono::steady_clock::now() < deadline) {
        result = claimDataFolder(lockPath).result;
        if (result == DataClaim::Result::InUse) ::usleep(10000);
    }
    EXPECT_EQ(result, DataClaim::Result::Claimed);
}

TEST_F(DataLock, ALinkPlantedAsTheLockFileIsNotFollowed) {
    std::string target = dir + "/elsewhere";
    std::filesystem::create_symlink(target, lockPath);
    DataClaim claim = claimDataFolder(lockPath);
    EXPECT_EQ(claim.result, DataClaim::Result::Failed);
    EXPECT_EQ(claim.failure.err, ELOOP);
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace lodex

#include "platform/data_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/other_user.h"

namespace lodex {
namespace {

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readFile(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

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

// Whatever stands under the lock file's name that is not a plain file of
// the user's own is refused, named, and left exactly as it was: a link is
// not followed, a second name of a data file is not written into.
TEST_F(DataLock, NothingPlantedUnderTheLockFilesNameIsUsedOrWrittenInto) {
    std::string data = dir + "/LODEX.DTA";
    std::string clients(2800, 'c');
    struct Planted {
        const char* what;
        std::function<void()> plant;
    };
    const Planted planted[] = {
        {"is a symbolic link", [&] { std::filesystem::create_symlink(data, lockPath); }},
        {"is a symbolic link", [&] { std::filesystem::create_symlink(dir + "/elsewhere", lockPath); }},
        {"has other names (a hard link)", [&] { std::filesystem::create_hard_link(data, lockPath); }},
        {"is not a plain file", [&] { ASSERT_EQ(::mkfifo(lockPath.c_str(), 0644), 0); }},
        {"is not a plain file", [&] { std::filesystem::create_directory(lockPath); }},
    };
    for (const Planted& p : planted) {
        writeFile(data, clients);
        p.plant();
        DataClaim claim = claimDataFolder(lockPath);
        EXPECT_EQ(claim.result, DataClaim::Result::Refused) << p.what;
        EXPECT_EQ(claim.failure.text(), lockPath + " " + p.what +
                                            "; the lock file must be a plain file of the user's own. Remove it and "
                                            "start again.");
        EXPECT_EQ(readFile(data), clients) << p.what;
        EXPECT_FALSE(std::filesystem::exists(dir + "/elsewhere")) << p.what;
        std::filesystem::remove(lockPath);
    }
}

// The process number goes over the start of the file, in a fixed width;
// nothing is cut off, and a refused program still reads it.
TEST_F(DataLock, TheProcessNumberIsWrittenInPlaceNeverByCuttingTheFile) {
    std::string before = "0123456789012345678901234567890123456789 left as it was\n";
    writeFile(lockPath, before);
    ASSERT_EQ(claimDataFolder(lockPath).result, DataClaim::Result::Claimed);
    std::string after = readFile(lockPath);
    char pid[16];
    std::snprintf(pid, sizeof pid, "%10ld\n", static_cast<long>(::getpid()));
    EXPECT_EQ(after, pid + before.substr(11));
}

TEST_F(DataLock, ALockFileOfAnotherUserIsRefusedUnlessSharedThroughOneOfTheUsersGroups) {
    if (!test::canBecomeAnotherUser()) GTEST_SKIP() << "giving a file to another user needs root";
    writeFile(lockPath, "");
    ASSERT_EQ(::chown(lockPath.c_str(), test::NOBODY_UID, test::NOBODY_GID), 0);
    DataClaim claim = claimDataFolder(lockPath);
    EXPECT_EQ(claim.result, DataClaim::Result::Refused);
    EXPECT_NE(claim.failure.text().find("belongs to another user"), std::string::npos);

    ASSERT_EQ(::chown(lockPath.c_str(), test::NOBODY_UID, ::getegid()), 0);
    ASSERT_EQ(::chmod(lockPath.c_str(), 0664), 0);
    EXPECT_EQ(claimDataFolder(lockPath).result, DataClaim::Result::Claimed);
}

// Whether some open file description holds a lock on the file at the path.
bool lockedByAnyone(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    bool locked = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

// A lock file removed (a stale-looking file cleared away) or replaced while
// the program runs: before its next save the program claims the name again,
// and if another program got there first, it may not save.
TEST_F(DataLock, ALockFileRemovedOrReplacedIsClaimedAgainBeforeASave) {
    ASSERT_EQ(claimDataFolder(lockPath).result, DataClaim::Result::Claimed);
    EXPECT_EQ(confirmDataClaim().result, DataClaim::Result::Claimed);

    std::filesystem::remove(lockPath);
    startHolder(false, false);
    DataClaim second = confirmDataClaim();
    EXPECT_EQ(second.result, DataClaim::Result::InUse);
    EXPECT_EQ(second.holder, child);
    endHolder();

    EXPECT_EQ(confirmDataClaim().result, DataClaim::Result::Claimed);
    EXPECT_TRUE(lockedByAnyone(lockPath));

    // Replaced by another file under the same name.
    std::filesystem::remove(lockPath);
    writeFile(lockPath, "");
    EXPECT_FALSE(lockedByAnyone(lockPath));
    EXPECT_EQ(claimDataFolder(lockPath).result, DataClaim::Result::Claimed);
    EXPECT_TRUE(lockedByAnyone(lockPath));
    EXPECT_EQ(std::stol(readFile(lockPath)), ::getpid());
}

// A folder (or a lock file) the user may not write is claimed for reading
// only: the data can be viewed, nothing saved.
TEST_F(DataLock, AFolderOrLockFileTheUserMayNotWriteIsReadOnly) {
    if (!test::canBecomeAnotherUser()) GTEST_SKIP() << "needs root to run as a user the permissions stop";
    auto claimAsNobody = [&] {
        return test::asNobody([&] { return static_cast<int>(claimDataFolder(lockPath).result); });
    };
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    EXPECT_EQ(claimAsNobody(), static_cast<int>(DataClaim::Result::ReadOnly));
    EXPECT_FALSE(std::filesystem::exists(lockPath)) << "nothing made";

    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    writeFile(lockPath, "");
    ASSERT_EQ(::chown(lockPath.c_str(), test::NOBODY_UID, test::NOBODY_GID), 0);
    ASSERT_EQ(::chmod(lockPath.c_str(), 0444), 0);
    EXPECT_EQ(claimAsNobody(), static_cast<int>(DataClaim::Result::ReadOnly));
}

}  // namespace
}  // namespace lodex

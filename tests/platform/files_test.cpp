#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "primitives/record_count.h"
#include "support/full_disk.h"
#include "support/other_user.h"

namespace lodex {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lodex-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string dir;
};

TEST_F(FilesTest, AnAppendCutShortByAFullDiskLeavesTheFileAsItWas) {
    std::string path = dir + "records";
    std::string old(2 * 10, 'a');
    write(path, old);
    RecordFile f;
    ASSERT_TRUE(f.open(path, 10));
    std::vector<std::uint8_t> record(10, 'b');
    {
        // Room for half a record: the write gets that far and no further.
        test::FullDisk disk(old.size() + 5);
        EXPECT_FALSE(f.write(3, record));
        EXPECT_EQ(f.failure().err, EFBIG);
        // Rewriting a record in place needs no room.
        EXPECT_TRUE(f.write(2, record));
    }
    EXPECT_EQ(bytesOf(path), old.substr(0, 10) + std::string(10, 'b'));
    EXPECT_TRUE(f.write(3, record));
    EXPECT_EQ(wholeRecords(f.length(), 10), 3);
}

// A file-size limit (ulimit -f) fails the write instead of killing the
// program half-way through an append, and the piece written is taken back.
TEST_F(FilesTest, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    std::string path = dir + "records";
    std::string old(3 * 280, 'a');
    write(path, old);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ignoreFileSizeLimitSignal();
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        RecordFile f;
        std::vector<std::uint8_t> record(280, 'b');
        bool refused = f.open(path, 280) && !f.write(4, record) && f.failure().err == EFBIG;
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(bytesOf(path), old);
}

gid_t groupOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_gid;
}

// A group no user of this system is in, for a folder shared through it.
constexpr gid_t SHARING_GROUP = 4242;

// A replaced file keeps who it belongs to and its permission bits, so that
// a folder shared through a group stays shared after a save.
TEST_F(FilesTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
    if (!test::canBecomeAnotherUser()) GTEST_SKIP() << "giving a file to another user needs root";
    std::string path = dir + "LODEX.CFG";
    write(path, "old");
    ASSERT_EQ(::chown(path.c_str(), test::NOBODY_UID, SHARING_GROUP), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    Kept kept = Kept::NotTheGroup;
    ASSERT_TRUE(replaceFile(path, "new", &kept, nullptr));
    EXPECT_EQ(kept, Kept::Everything);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, test::NOBODY_UID);
    EXPECT_EQ(st.st_gid, SHARING_GROUP);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(bytesOf(path), "new");
}

// As a member of the group that shares the folder, a user who is not the
// file's owner keeps its group; a user who is no member cannot, and is told.
TEST_F(FilesTest, AUserKeepsTheGroupOfAFileOnlyAsAMemberOfIt) {
    if (!test::canBecomeAnotherUser()) GTEST_SKIP() << "needs root to run as a user in another group";
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    std::string path = dir + "LODEX.DTA";
    auto replaceAsNobody = [&](gid_t fileGroup) {
        write(path, "old");
        EXPECT_EQ(::chown(path.c_str(), 0, fileGroup), 0);
        EXPECT_EQ(::chmod(path.c_str(), 0666), 0);
        return test::asNobody(
            [&] {
                Kept kept = Kept::Everything;
                if (!replaceFile(path, "new", &kept, nullptr)) return 1;
                return kept == Kept::Everything ? 0 : 2;
            },
            {SHARING_GROUP});
    };
    EXPECT_EQ(replaceAsNobody(SHARING_GROUP), 0);
    EXPECT_EQ(groupOf(path), SHARING_GROUP);
    EXPECT_EQ(bytesOf(path), "new");

    EXPECT_EQ(replaceAsNobody(0), 2) << "nobody is no member of root's group";
    EXPECT_EQ(bytesOf(path), "new");
}

// Read-only data: a file the user may not write is opened to be read, and
// is never replaced behind the user's back, though the folder would let a
// rename do it.
TEST_F(FilesTest, AFileTheUserMayNotWriteIsReadOnlyAndNeverReplaced) {
    if (!test::canBecomeAnotherUser()) GTEST_SKIP() << "needs root to run as a user the permissions stop";
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    std::string path = dir + "records";
    std::string old(2 * 10, 'a');
    write(path, old);
    ASSERT_EQ(::chown(path.c_str(), test::NOBODY_UID, test::NOBODY_GID), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    int result = test::asNobody([&] {
        RecordFile f;
        std::vector<std::uint8_t> record(10, 0);
        if (!f.open(path, 10) || !f.readOnly()) return 1;
        if (!f.read(2, record) || record[0] != 'a') return 2;
        if (f.write(1, std::vector<std::uint8_t>(10, 'b'))) return 3;
        Failure why;
        if (replaceFile(path, "new", &why) || why.err != EACCES) return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(bytesOf(path), old);

    // A folder the user may not write, with no file to open: why it could
    // not be made, not that it is missing.
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    EXPECT_EQ(test::asNobody([&] {
                  RecordFile f;
                  return !f.open(dir + "missing", 10) && f.failure().err == EACCES ? 0 : 1;
              }),
              0);
}

}  // namespace
}  // namespace lodex

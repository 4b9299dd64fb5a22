/*
 * Tests the client file: opening and loading it, the client list built from it, reading and saving
 * single records, and deleting a record. Deleting a record rebuilds the file through a temporary
 * file, and the tests check that rebuild too. Each test gets a fresh data directory from the
 * fixture. Most tests write records with makeFile, call open() to load them into cf, then compare
 * cf's count, its list and the file's raw bytes against slices of the bytes that were written.
 * Records are 280 bytes long, so record n starts at byte (n-1)*280. The KilledRebuild tests fork a
 * child that deletes a record, kill it partway through, and then check what the parent finds on
 * disk.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "client_files.h"
#include "clients/client_file.h"

namespace lodex {
namespace {

using namespace test;

class ClientFileTest : public ::testing::Test {
protected:
    std::string makeFile(int count) { return makeClientFile(data, count); }
    std::string clientFile() const { return data.clientFile(); }
    // Asserts inside the helper, so a test whose file cannot be opened stops there, and the
    // failing path and error text appear in the message.
    void open() { ASSERT_TRUE(openClientFile(cf, dir)) << cf.failurePath << ": " << cf.failure.text(); }

    DataDir data;
    const std::string dir = data.path;
    ClientFile cf;
};

// Builds the expected list entry without calling clientListEntry. The entry is a blank, then the
// number, padded to five characters, then the name padded to twenty. For 3 and "C" that gives " 3
// C" followed by nineteen blanks.
std::string entry(int n, const std::string& name) {
    std::string e = " " + std::to_string(n);
    e.resize(5, ' ');
    return e + name + std::string(20 - name.size(), ' ');
}

TEST_F(ClientFileTest, ListEntryIsNumberThenNamePaddedOrCut) {
    EXPECT_EQ(clientListEntry(7, "Smith"), " 7   Smith" + std::string(15, ' '));
    EXPECT_EQ(clientListEntry(500, "Smith"), " 500 Smith" + std::string(15, ' '));
    // The six-digit number becomes " 123456", which is cut to " 1234", and the name is cut to its
    // first twenty characters. The entry therefore stays at 25 characters.
    EXPECT_EQ(clientListEntry(123456, "A name far longer than twenty"), " 1234A name far longer th");
}

TEST_F(ClientFileTest, FirstStartInAnEmptyDirectoryCreatesAnEmptyFile) {
    open();
    EXPECT_EQ(cf.count, 0);
    EXPECT_TRUE(cf.list.empty());
    EXPECT_EQ(cf.path, clientFile());
    EXPECT_TRUE(std::filesystem::exists(clientFile()));
    EXPECT_EQ(std::filesystem::file_size(clientFile()), 0u);
}

TEST_F(ClientFileTest, LoadCountsWholeRecordsAndListsThem) {
    // The file holds 840 + 100 = 940 bytes. 940 / 280 is 3 with 100 bytes left over, so the count
    // is 3.
    writeBytes(clientFile(), makeFile(3) + std::string(100, 'x'));  // a short last piece is not a record
    open();
    EXPECT_EQ(cf.count, 3);
    ASSERT_EQ(cf.list.size(), 3u);
    EXPECT_EQ(cf.list[0], entry(1, "A"));
    EXPECT_EQ(cf.list[2], entry(3, "C"));
}

// A gigabyte of client file: counted, but read only as far as the client
// list can go.
TEST_F(ClientFileTest, AHugeFileIsReadNoFurtherThanTheCapacity) {
    makeFile(2);
    // Growing the file fills everything after the two written records with zero bytes. Records 3
    // onward are therefore all-NUL records with empty names.
    std::filesystem::resize_file(clientFile(), 1'000'000'000);
    open();
    // The count comes from the file size: 1,000,000,000 / 280 = 3,571,428 whole records. The list,
    // however, stops at 500 entries.
    EXPECT_EQ(cf.count, 1'000'000'000 / 280);
    ASSERT_EQ(cf.list.size(), 500u);
    EXPECT_EQ(cf.list[1], entry(2, "B"));
    EXPECT_EQ(cf.list[499], entry(500, ""));
}

TEST_F(ClientFileTest, OpeningUnderAMissingDirectoryReportsThePathAndErrno) {
    // dir already ends in "/", so the file name is appended straight after "missing/".
    EXPECT_FALSE(openClientFile(cf, dir + "missing/"));
    EXPECT_EQ(cf.failurePath, dir + "missing/LODEX.DTA");
    EXPECT_EQ(cf.failure.err, ENOENT);
}

TEST_F(ClientFileTest, ReadingOnePastTheEndGivesAnEmptyRecord) {
    std::string old = makeFile(3);
    open();
    CurrentRecord cur;
    ASSERT_TRUE(readClient(cf, 2, cur));
    EXPECT_EQ(cur.number, 2);
    EXPECT_EQ(bytesOf(cur.record), old.substr(280, 280));

    // With three records, 4 is one past the end. The read still succeeds, sets the number to 4 and
    // gives an all-zero record that a save can append.
    ASSERT_TRUE(readClient(cf, 4, cur));
    EXPECT_EQ(cur.number, 4);
    EXPECT_EQ(bytesOf(cur.record), std::string(280, '\0'));
}

TEST_F(ClientFileTest, SavingRecordTwoRewritesOnlyItsBytesAndListEntry) {
    std::string old = makeFile(3);
    open();
    CurrentRecord cur;
    ASSERT_TRUE(readClient(cf, 2, cur));
    set(cur.record, client::CLIENT_NAME, "Brown");
    set(cur.record, client::PURCHASE_PRICE, 150000.0);
    ASSERT_TRUE(saveClient(cf, cur));

    std::string now = fileBytes(clientFile());
    // The file keeps its size of 840 bytes. The save writes record 2 in place, and records 1 and 3
    // stay byte for byte as they were.
    ASSERT_EQ(now.size(), 840u);
    EXPECT_EQ(now.substr(0, 280), old.substr(0, 280));
    EXPECT_EQ(now.substr(280, 280), bytesOf(cur.record));
    // The name is stored padded with blanks to its full twenty-byte width.
    EXPECT_EQ(now.substr(280, 20), "Brown               ");
    EXPECT_EQ(now.substr(560), old.substr(560));
    EXPECT_EQ(cf.list[1], entry(2, "Brown"));
    EXPECT_EQ(cf.count, 3);
}

TEST_F(ClientFileTest, SavingOnePastTheEndAppendsAClient) {
    makeFile(2);
    open();
    CurrentRecord cur;
    ASSERT_TRUE(readClient(cf, 3, cur));
    set(cur.record, client::CLIENT_NAME, "New client 3");
    set(cur.record, client::PROPERTY, "Pending");
    ASSERT_TRUE(saveClient(cf, cur));
    EXPECT_EQ(cf.count, 3);
    ASSERT_EQ(cf.list.size(), 3u);
    EXPECT_EQ(cf.list[2], entry(3, "New client 3"));
    // The appended record starts at byte 560, right after the two old records at 0 and 280.
    EXPECT_EQ(fileBytes(clientFile()).substr(560), bytesOf(cur.record));
}

TEST_F(ClientFileTest, ABlankPropertyWritesNothing) {
    std::string old = makeFile(2);
    open();
    // Three properties that count as blank: twenty blanks, twenty NULs, and five bytes of blanks
    // and NULs. In the last case the rest of the field stays NUL from the empty record 3. Each is
    // copied over the property field at offset 20.
    for (std::string property : {std::string(20, ' '), std::string(20, '\0'), std::string("  \0 \0", 5)}) {
        CurrentRecord cur;
        ASSERT_TRUE(readClient(cf, 3, cur));
        set(cur.record, client::CLIENT_NAME, "New client 3");
        std::memcpy(cur.record.bytes.data() + 20, property.data(), property.size());
        // The save reports success even though nothing is written. The file, the count and the
        // list all stay as they were.
        EXPECT_TRUE(saveClient(cf, cur));
        EXPECT_EQ(fileBytes(clientFile()), old);
        EXPECT_EQ(cf.count, 2);
        EXPECT_EQ(cf.list.size(), 2u);
    }
}

TEST_F(ClientFileTest, DeletingMovesTheLaterRecordsDown) {
    std::string old = makeFile(3);
    open();
    ASSERT_TRUE(deleteClientRecord(cf, 2));
    // The new file is record 1 followed by old record 3. After it, the list is renumbered, so C is
    // listed as number 2.
    EXPECT_EQ(fileBytes(clientFile()), old.substr(0, 280) + old.substr(560));
    EXPECT_EQ(cf.count, 2);
    ASSERT_EQ(cf.list.size(), 2u);
    EXPECT_EQ(cf.list[0], entry(1, "A"));
    EXPECT_EQ(cf.list[1], entry(2, "C"));
    EXPECT_FALSE(std::filesystem::exists(dir + "@TEMP.@$@"));

    // The reopened file is the one that is used from now on.
    CurrentRecord cur;
    // Record 2 is now old record 3. Saving it writes at byte 280 of the rebuilt file, which shows
    // that cf now uses the file that was reopened after the rebuild.
    ASSERT_TRUE(readClient(cf, 2, cur));
    set(cur.record, client::CLIENT_NAME, "Carter");
    ASSERT_TRUE(saveClient(cf, cur));
    EXPECT_EQ(fileBytes(clientFile()).substr(280, 20), "Carter              ");
}

TEST_F(ClientFileTest, DeletingTheOnlyRecordLeavesAnEmptyFile) {
    makeFile(1);
    open();
    ASSERT_TRUE(deleteClientRecord(cf, 1));
    EXPECT_EQ(std::filesystem::file_size(clientFile()), 0u);
    EXPECT_EQ(cf.count, 0);
    EXPECT_TRUE(cf.list.empty());
}

TEST_F(ClientFileTest, AFailedRebuildLeavesTheFileWholeAndOpen) {
    std::string old = makeFile(3);
    open();
    // Something in the way of the temporary file (root ignores permissions).
    ASSERT_EQ(::mkdir((dir + "@TEMP.@$@").c_str(), 0755), 0);
    EXPECT_FALSE(deleteClientRecord(cf, 2));
    EXPECT_EQ(cf.failurePath, dir + "@TEMP.@$@");
    EXPECT_EQ(cf.failure.err, EISDIR);
    EXPECT_EQ(fileBytes(clientFile()), old);
    EXPECT_EQ(cf.count, 3);
    CurrentRecord cur;
    // The old file is still open and readable after the failure, and record 3 is still where it
    // was.
    ASSERT_TRUE(readClient(cf, 3, cur));
    EXPECT_EQ(bytesOf(cur.record), old.substr(560));
}

// A link planted under the temporary file's name, or a crash's leftover
// there: the remaining records go into a file of their own all the same,
// and nothing is written where the link points.
TEST_F(ClientFileTest, TheRebuildNeverWritesThroughWhatStandsUnderTheTemporaryName) {
    const std::string temp = dir + "@TEMP.@$@";
    const std::string elsewhere = dir + "elsewhere";
    for (bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a leftover");
        std::string old = makeFile(3);
        writeBytes(elsewhere, "not the client file");
        if (link)
            std::filesystem::create_symlink(elsewhere, temp);
        else
            writeBytes(temp, std::string(5 * 280, 'x'));
        open();
        ASSERT_TRUE(deleteClientRecord(cf, 2)) << cf.failurePath << ": " << cf.failure.text();
        EXPECT_EQ(fileBytes(elsewhere), "not the client file");
        EXPECT_FALSE(std::filesystem::is_symlink(clientFile()));
        EXPECT_EQ(fileBytes(clientFile()), old.substr(0, 280) + old.substr(560));
        // symlink_status is used so that a dangling link under the temporary name would still
        // count as existing.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
        // Closes the file so that the next round's open() starts again on the same ClientFile,
        // over a freshly written file.
        cf.file.close();
    }
}

// A client file kept elsewhere behind a link, with bits of its own: after a
// deletion the link is still a link to the new file, which keeps the bits,
// and no temporary file is left in either directory.
TEST_F(ClientFileTest, ADeletionFollowsALinkAndKeepsThePermissionBits) {
    DataDir elsewhere;
    std::string real = elsewhere.clientFile();
    std::string old = makeClientFile(elsewhere, 3);
    const auto bits =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read;
    // The bits are owner read and write plus group read, which the rebuilt file must carry over.
    std::filesystem::permissions(real, bits);
    std::filesystem::create_symlink(real, clientFile());
    open();
    ASSERT_TRUE(deleteClientRecord(cf, 1)) << cf.failurePath << ": " << cf.failure.text();
    EXPECT_TRUE(std::filesystem::is_symlink(clientFile()));
    // The deletion rewrote the file in the other directory, and the link itself stayed a link.
    EXPECT_EQ(fileBytes(real), old.substr(280));
    EXPECT_EQ(std::filesystem::status(real).permissions(), bits);
    EXPECT_EQ(cf.count, 2);
    for (const std::string& d : {dir, elsewhere.path})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(d + "@TEMP.@$@"))) << d;

    // The file reopened is the one the link names.
    CurrentRecord cur;
    ASSERT_TRUE(readClient(cf, 1, cur));
    set(cur.record, client::CLIENT_NAME, "Baker");
    ASSERT_TRUE(saveClient(cf, cur));
    EXPECT_EQ(fileBytes(real).substr(0, 5), "Baker");
}

// A process killed in the middle of a deletion: the client file afterwards is
// the whole old file or the whole new one, never a mixture and never missing.
class KilledRebuild : public ClientFileTest {
protected:
    // At 280 bytes a record, the file is 5,600,000 bytes.
    static constexpr int RECORDS = 20000;  // large enough to take a while

    void SetUp() override {
        oldBytes = makeFile(1);
        for (int n = 2; n <= RECORDS; ++n) oldBytes += bytesOf(sample(n, "Client " + std::to_string(n)));
        writeBytes(clientFile(), oldBytes);
        // The expected result of deleting record 2: record 1 followed by records 3 to 20000.
        newBytes = oldBytes.substr(0, 280) + oldBytes.substr(560);
    }

    // Runs the deletion of record 2 in a child; `ready` is written to just
    // before it starts.
    pid_t startDeletion(const DeleteHooks& hooks, int readyFd) {
        // The child opens its own ClientFile and calls _exit. Exit codes 2, 3 and 4 tell apart a
        // failed open, a failed write to the pipe and a failed deletion. _exit skips atexit
        // handlers and static destructors, so the child leaves the test runner's state alone.
        pid_t pid = ::fork();
        if (pid == 0) {
            ClientFile child;
            if (!openClientFile(child, dir)) ::_exit(2);
            char go = 1;
            // A readyFd of -1 means no signal is sent. Otherwise one byte tells the parent that
            // the file is open and the deletion is about to begin.
            if (readyFd >= 0 && ::write(readyFd, &go, 1) != 1) ::_exit(3);
            ::_exit(deleteClientRecord(child, 2, hooks) ? 0 : 4);
        }
        return pid;
    }

    int waitFor(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }

    std::string oldBytes, newBytes;
};

TEST_F(KilledRebuild, KilledAroundTheRenameLeavesOldOrNewWhole) {
    struct Case {
        const char* when;
        DeleteHooks hooks;
        bool expectNew;
    };
    // The first hook named in each case runs after the temporary file is written, and the second
    // runs after the rename. SIGKILL stops the child at that exact point.
    auto killSelf = [] { ::kill(::getpid(), SIGKILL); };
    const Case cases[] = {
        {"after the temporary file is written", {killSelf, nullptr}, false},
        {"after the rename", {nullptr, killSelf}, true},
    };
    for (const auto& c : cases) {
        // The old bytes are rewritten each round, since the round before may have left the new
        // file in place.
        writeBytes(clientFile(), oldBytes);
        int status = waitFor(startDeletion(c.hooks, -1));
        // A child killed by SIGKILL proves that the hook ran and that the deletion did not finish.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.when;
        std::string now = fileBytes(clientFile());
        EXPECT_EQ(now.size(), (c.expectNew ? newBytes : oldBytes).size()) << c.when;
        EXPECT_TRUE(now == (c.expectNew ? newBytes : oldBytes)) << c.when;

        // The next start finds a usable file, and clears what was left
        // behind.
        ClientFile next;
        ASSERT_TRUE(openClientFile(next, dir)) << c.when;
        EXPECT_EQ(next.count, c.expectNew ? RECORDS - 1 : RECORDS) << c.when;
        // Only the leftover temporary file is removed. The client file must stay exactly as it was
        // found.
        clearLeftoverRebuild(next);
        EXPECT_FALSE(std::filesystem::exists(dir + "@TEMP.@$@")) << c.when;
        EXPECT_TRUE(fileBytes(clientFile()) == now) << c.when;
    }
}

TEST_F(KilledRebuild, KilledAtARandomMomentLeavesOldOrNewWhole) {
    // The seed is traced so that a failing sleep length can be reproduced.
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = startDeletion({}, ready[1]);
    char go = 0;
    // Blocks until the child has opened the file. The random delay of 0 to 30,000 microseconds
    // that follows therefore falls within the deletion, not within the fork or the open.
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
    ::kill(pid, SIGKILL);
    waitFor(pid);
    ::close(ready[0]);
    ::close(ready[1]);

    std::string now = fileBytes(clientFile());
    // Only the size is printed, since the file is too large to show in a failure message.
    EXPECT_TRUE(now == oldBytes || now == newBytes) << "length " << now.size();
}

}  // namespace
}  // namespace lodex

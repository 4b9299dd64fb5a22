/*
 * Tests the printer devices behind the PrinterDevice interface. These are a file or named-pipe
 * printer that passes bytes through unchanged, the parsing of the printer setting taken from the
 * environment, and a CUPS printer. The CUPS printer is tried with a library that is not there,
 * with a socket that never answers, and with a real scheduler when the CI script names a queue. A
 * device is used as ready, open, write and close, and its last error is read through failure(). A
 * PrinterWatcher set on a device is asked whenever output stalls, and its answer decides whether
 * the job goes on; CountingWatcher records those calls. The fixtures share a per-process scratch
 * directory and clear LODEX_PRINTER at teardown.
 */
#include "platform/printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>

#include "platform/cups_printer.h"
#include "platform/printer_setting.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    // The file is read in binary, so CR LF pairs and form feeds come back as they were written.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sends a job line by line as the hardcopy prompt does.
bool printJob(PrinterDevice& p, std::initializer_list<std::string_view> lines) {
    // Each line gets CR LF added. The first failed write returns at once without closing the job.
    if (!p.open({"Test job", "Agent"})) return false;
    for (std::string_view l : lines) {
        std::string bytes(l);
        bytes += "\r\n";
        if (!p.write(bytes)) return false;
    }
    return p.close();
}

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lodex-printer-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    // LODEX_PRINTER is cleared here so a test that sets it does not decide the device of a later
    // test.
    void TearDown() override {
        fs::remove_all(dir);
        ::unsetenv("LODEX_PRINTER");
    }
    fs::path dir;
};

using FilePrinterTest = ScratchDir;

TEST_F(FilePrinterTest, JobsAreAppendedByteForByteWithTheirLineEndsAndFormFeeds) {
    fs::path out = dir / "print.txt";
    auto p = filePrinter(out.string());
    ASSERT_TRUE(p->ready()) << p->failure().text();
    // Trailing spaces, a form feed and bytes above 127 must all reach the file unchanged. The
    // second job is appended after the first rather than replacing it.
    ASSERT_TRUE(printJob(*p, {"first line  ", "\x0C   ", "\xFF\xB3 last"}));
    ASSERT_TRUE(printJob(*p, {"second job"}));
    EXPECT_EQ(slurp(out), "first line  \r\n\x0C   \r\n\xFF\xB3 last\r\nsecond job\r\n");
}

TEST_F(FilePrinterTest, AFileThatCannotBeOpenedIsNotReadyAndSaysWhy) {
    // The parent directory does not exist, so the file cannot be opened. The failure must name the
    // path and give the system's reason.
    fs::path out = dir / "missing-directory" / "print.txt";
    auto p = filePrinter(out.string());
    EXPECT_FALSE(p->ready());
    EXPECT_NE(p->failure().text().find(out.string()), std::string::npos) << p->failure().text();
    EXPECT_NE(p->failure().text().find("No such file or directory"), std::string::npos) << p->failure().text();
    // Open is refused as well, and no file is created.
    EXPECT_FALSE(p->open({}));
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(FilePrinterTest, AWriteThatFailsIsReportedNotSwallowed) {
    // /dev/full opens fine and refuses every byte, like a disk that fills up.
    auto p = filePrinter("/dev/full");
    ASSERT_TRUE(p->ready());
    ASSERT_TRUE(p->open({}));
    // Writing to /dev/full fails with ENOSPC, and its message reaches failure(). The result of the
    // close that follows is not checked.
    EXPECT_FALSE(p->write("line\r\n"));
    EXPECT_NE(p->failure().text().find("No space left on device"), std::string::npos) << p->failure().text();
    p->close();
}

// A named pipe as the printer, as a print filter or a spooler reads one.
class PipePrinterTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        fifo = dir / "printer.fifo";
        // Each test gets a fresh FIFO with owner-only permissions inside the scratch directory.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // What a careless caller would have: the default action, which ends
        // the process on a write to a pipe without a reader.
        std::signal(SIGPIPE, SIG_DFL);
    }
    // O_NONBLOCK lets opening a FIFO for reading return at once even when no writer has it open
    // yet.
    int openReader() { return ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
    fs::path fifo;
};

TEST_F(PipePrinterTest, APipeWithoutAReaderIsNotReadyAtOnceAndARetryFindsTheReader) {
    auto p = filePrinter(fifo.string());
    // ready fails straight away rather than blocking, and the message names the pipe.
    EXPECT_FALSE(p->ready());
    EXPECT_EQ(p->failure().text(), "nothing is reading from the pipe " + fifo.string());
    EXPECT_FALSE(p->open({}));

    int reader = openReader();
    ASSERT_GE(reader, 0);
    // The check's descriptor carries the job: the reader sees one stream,
    // not an end of file between the check and the job.
    ASSERT_TRUE(p->ready()) << p->failure().text();
    ASSERT_TRUE(printJob(*p, {"through the pipe"}));
    char buf[64] = {};
    // The reader does not block. The bytes are already in the pipe because close has returned.
    ssize_t n = ::read(reader, buf, sizeof buf);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), "through the pipe\r\n");
    // A read that returns 0 means end of file, so after close no writer holds the FIFO any more.
    EXPECT_EQ(::read(reader, buf, sizeof buf), 0);  // the job's end closed the pipe
    ::close(reader);
}

TEST_F(PipePrinterTest, AReaderThatGoesAwayFailsTheWriteAndTheProgramLivesOn) {
    int reader = openReader();
    ASSERT_GE(reader, 0);
    auto p = filePrinter(fifo.string());
    ASSERT_TRUE(p->open({})) << p->failure().text();
    ASSERT_TRUE(p->write("first line\r\n"));
    ::close(reader);
    // The reader is gone, so this write fails with EPIPE. SIGPIPE is at its default action (set in
    // SetUp), so reaching the next line shows the write did not end the process.
    EXPECT_FALSE(p->write("second line\r\n"));
    EXPECT_NE(p->failure().text().find("Broken pipe"), std::string::npos) << p->failure().text();
    p->close();
}

// Counts what a device asks while it waits, and stops the job from a wait
// on.
struct CountingWatcher : PrinterWatcher {
    int waits = 0, moves = 0, stopAtWait = -1, lastFd = -1;
    bool waitForPrinter(int fd) override {
        lastFd = fd;
        // The increment comes first in the expression, so waits counts every call, even when
        // stopAtWait is -1.
        return ++waits < stopAtWait || stopAtWait < 0;
    }
    // Counts the printerMoved notices the device sends during a job.
    void printerMoved() override { ++moves; }
};

TEST_F(PipePrinterTest, AReaderThatStopsReadingIsWaitedForThroughTheWatcherWhichCanStopTheJob) {
    int reader = openReader();
    ASSERT_GE(reader, 0);
    auto p = filePrinter(fifo.string());
    CountingWatcher watcher;
    watcher.stopAtWait = 3;
    p->setWatcher(&watcher);
    ASSERT_TRUE(p->open({})) << p->failure().text();
    // More than the pipe holds, and nobody reads it.
    EXPECT_FALSE(p->write(std::string(1 << 20, 'x')));
    EXPECT_EQ(p->failure().text(), fifo.string() + " is not taking the job");
    // Exactly three waits: the device gave up at the first false answer.
    EXPECT_EQ(watcher.waits, 3);
    EXPECT_GE(watcher.lastFd, 0);
    // At least one printerMoved call came during the write.
    EXPECT_GE(watcher.moves, 1);
    // For the pipe device, close still succeeds after the job was stopped.
    EXPECT_TRUE(p->close());
    ::close(reader);
}

TEST_F(PipePrinterTest, WithoutAWatcherAFullPipeIsWaitedForUntilItsReaderReads) {
    int reader = openReader();
    ASSERT_GE(reader, 0);
    // F_SETFL ignores the access-mode bits, so passing O_RDONLY only clears O_NONBLOCK. The reader
    // thread's reads then block until data arrives or the last writer closes.
    ASSERT_EQ(::fcntl(reader, F_SETFL, O_RDONLY), 0);  // reads wait for the job
    auto p = filePrinter(fifo.string());
    ASSERT_TRUE(p->open({})) << p->failure().text();
    // Started once the printer has the pipe open: a read before any writer
    // has it would see the end of the job at once.
    std::size_t got = 0;
    // The thread reads until read returns 0, which happens only once close has released the write
    // end.
    std::thread slowReader([&] {
        char buf[512];
        ssize_t n;
        while ((n = ::read(reader, buf, sizeof buf)) > 0) got += static_cast<std::size_t>(n);
    });
    // 1 << 20 is 1048576 bytes, far more than a pipe holds. With no watcher, the write must wait
    // while the reader drains the pipe instead of failing.
    EXPECT_TRUE(p->write(std::string(1 << 20, 'x'))) << p->failure().text();
    EXPECT_TRUE(p->close());
    slowReader.join();
    ::close(reader);
    EXPECT_EQ(got, std::size_t{1} << 20);
}

// In these cases an unset, empty, "cups" or "cups:" value all mean the default CUPS destination
// with an empty name. After "cups:" comes the queue name. Values with a slash are files, "cups/x"
// included. "pdf:" takes a directory, with "." when the rest is empty. Bare "pdf", "lpt1" and
// upper-case "CUPS" are invalid but keep the value as the name.
TEST(PrinterSetting, TheEnvironmentValueNamesTheDevice) {
    using K = PrinterSetting::Kind;
    struct Case {
        const char* value;
        K kind;
        const char* name;
    };
    const Case cases[] = {
        {nullptr, K::Cups, ""},
        {"", K::Cups, ""},
        {"cups", K::Cups, ""},
        {"cups:", K::Cups, ""},
        {"cups:Office_Laser", K::Cups, "Office_Laser"},
        {"/tmp/lodex print.txt", K::File, "/tmp/lodex print.txt"},
        {"./print.txt", K::File, "./print.txt"},
        {"cups/x", K::File, "cups/x"},
        {"pdf:/home/pat/reports", K::Pdf, "/home/pat/reports"},
        {"pdf:", K::Pdf, "."},
        {"pdf", K::Invalid, "pdf"},
        {"lpt1", K::Invalid, "lpt1"},
        {"CUPS", K::Invalid, "CUPS"},
    };
    for (const Case& c : cases) {
        PrinterSetting s = parsePrinterSetting(c.value);
        // A null value is printed as "(unset)", because streaming a null char pointer is
        // undefined.
        EXPECT_EQ(s.kind, c.kind) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(s.name, c.name) << (c.value ? c.value : "(unset)");
    }
}

using PrinterFromEnvironmentTest = ScratchDir;

TEST_F(PrinterFromEnvironmentTest, APathPrintsToThatFile) {
    fs::path out = dir / "env.txt";
    ::setenv("LODEX_PRINTER", out.c_str(), 1);
    auto p = printerFromEnvironment();
    ASSERT_TRUE(printJob(*p, {"via the environment"}));
    EXPECT_EQ(slurp(out), "via the environment\r\n");
}

TEST_F(PrinterFromEnvironmentTest, AValueThatNamesNoDeviceIsNeverReady) {
    ::setenv("LODEX_PRINTER", "lpt1", 1);
    auto p = printerFromEnvironment();
    // An invalid setting is never ready, refuses open, and quotes the value it could not use.
    EXPECT_FALSE(p->ready());
    EXPECT_FALSE(p->open({}));
    EXPECT_NE(p->failure().text().find("lpt1"), std::string::npos) << p->failure().text();
}

TEST_F(PrinterFromEnvironmentTest, AMissingCupsDestinationIsNotReady) {
    ::setenv("LODEX_PRINTER", "cups:lodex-no-such-queue", 1);
    auto p = printerFromEnvironment();
    EXPECT_FALSE(p->ready());
    EXPECT_NE(p->failure().text().find("lodex-no-such-queue"), std::string::npos) << p->failure().text();
    EXPECT_FALSE(p->open({}));
}

TEST(CupsPrinter, WithoutTheCupsLibraryThePrinterIsNotReadyAndSaysSo) {
    // The second argument names the library to load. No file has this name, so the load fails, and
    // the message must start with "CUPS is not installed (" (rfind from position 0 tests for a
    // prefix).
    auto p = cupsPrinter("", "libcups-not-installed.so.2");
    EXPECT_FALSE(p->ready());
    EXPECT_EQ(p->failure().text().rfind("CUPS is not installed (", 0), 0u) << p->failure().text();
    EXPECT_FALSE(p->open({}));
}

// A scheduler that takes the connection and never answers: a socket
// nobody accepts on.
class StuckScheduler : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        socketPath = (dir / "cups.sock").string();
        // The socket listens but nothing ever accepts on it. The kernel queues connections up to
        // the backlog of 8, so a client connects and then waits for a reply that never comes.
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(listener, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // sun_path must also hold the terminating zero. addr{} zeroed the whole structure, so
        // copying fewer bytes than its size leaves that zero in place.
        ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
        std::copy(socketPath.begin(), socketPath.end(), addr.sun_path);
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::listen(listener, 8), 0);
        // This points the CUPS library at the stuck socket. TearDown passes nullptr so later tests
        // go back to the library's default server.
        cupsSetServer(socketPath.c_str());
    }
    void TearDown() override {
        cupsSetServer(nullptr);
        if (listener >= 0) ::close(listener);
        ScratchDir::TearDown();
    }
    std::string socketPath;
    int listener = -1;
};

TEST_F(StuckScheduler, IsWaitedForThroughTheWatcherWhichCanStopTheWait) {
    auto p = cupsPrinter("lodex-stuck");
    CountingWatcher watcher;
    watcher.stopAtWait = 3;
    p->setWatcher(&watcher);
    EXPECT_FALSE(p->ready());
    EXPECT_EQ(p->failure().text(), "CUPS printer lodex-stuck is not answering");
    EXPECT_GE(watcher.waits, 3);
    // The CUPS library waits on its own socket, so the watcher is given -1 rather than a
    // descriptor.
    EXPECT_EQ(watcher.lastFd, -1);  // the library waits on its socket itself
    int waits = watcher.waits;
    EXPECT_FALSE(p->open({}));
    EXPECT_EQ(p->failure().text(), "CUPS printer lodex-stuck is not answering");
    // open does not reuse the result of ready. It asks the scheduler again and waits through the
    // watcher once more.
    EXPECT_GT(watcher.waits, waits);  // each call asks again
}

// Through a real cupsd: .ci/start-cups sets up the queue and names it.
class CupsPrinterTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        const char* q = std::getenv("LODEX_TEST_CUPS_QUEUE");
        const char* o = std::getenv("LODEX_TEST_CUPS_OUTPUT");
        // These tests skip unless both variables are set and non-empty.
        if (!q || !*q || !o || !*o)
            GTEST_SKIP() << "no CUPS queue to print to: LODEX_TEST_CUPS_QUEUE and LODEX_TEST_CUPS_OUTPUT "
                            "are set by .ci/start-cups";
        queue = q;
        output = o;
        ::setenv("LODEX_PRINTER", ("cups:" + queue).c_str(), 1);
    }

    // The queue's device is a file that each job replaces when it is done.
    std::string waitForOutput(const std::string& marker) {
        // The output file is polled every 50 ms for up to 60 seconds. The last text read is
        // returned even if the marker never shows up, so a failed check prints what did arrive.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::string text;
        while (std::chrono::steady_clock::now() < deadline) {
            text = fs::exists(output) ? slurp(output) : "";
            if (text.find(marker) != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return text;
    }

    // The queue name is added to the command and its output thrown away. std::system's status is 0
    // only when the command ran and exited with 0.
    int run(const std::string& command) { return std::system((command + " " + queue + " >/dev/null 2>&1").c_str()); }

    std::string queue, output;
};

TEST_F(CupsPrinterTest, AJobArrivesInTheQueueUnchanged) {
    auto p = printerFromEnvironment();
    ASSERT_TRUE(p->ready()) << p->failure().text();
    // The process id and a clock count make the marker unique, so output left by an earlier job
    // cannot match it.
    std::string marker = "LODEX job " + std::to_string(::getpid()) + "-" +
                         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    ASSERT_TRUE(printJob(*p, {marker, "  1   01-01-1994       587.01", "\x0C" + std::string(77, ' ')}))
        << p->failure().text();
    // The form-feed line reaches the device byte for byte, so the queue passed the job through
    // unchanged.
    EXPECT_EQ(waitForOutput(marker),
              marker + "\r\n  1   01-01-1994       587.01\r\n\x0C" + std::string(77, ' ') + "\r\n");
}

TEST_F(CupsPrinterTest, TheQueueListsTheJobByItsTitle) {
    auto p = printerFromEnvironment();
    const std::string title = "Amortization schedule - Job " + std::to_string(::getpid()) + "-" +
                              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    ASSERT_TRUE(p->open({title, "Pat Agent"})) << p->failure().text();
    ASSERT_TRUE(p->write(title + "\r\n"));
    ASSERT_TRUE(p->close()) << p->failure().text();
    cups_job_t* jobs = nullptr;
    // CUPS_WHICHJOBS_ALL includes completed jobs, since the job may already be done by the time of
    // the query. A myjobs argument of 0 lists the jobs of every user.
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    bool listed = false;
    // A job's title can be null, so it is checked before comparing.
    for (int i = 0; i < n; ++i) listed = listed || (jobs[i].title && title == jobs[i].title);
    cupsFreeJobs(n, jobs);
    EXPECT_TRUE(listed) << n << " jobs, none named " << title;
}

// The scheduler frozen in the middle of a job: a job that does not move.
TEST_F(CupsPrinterTest, ASchedulerThatStopsTakingTheJobIsWaitedForThroughTheWatcher) {
    const char* cupsDir = std::getenv("LODEX_TEST_CUPS_DIR");
    ASSERT_NE(cupsDir, nullptr);
    // atoi reads the leading number of the pid file and gives 0 when there is none; the assertion
    // that follows catches that case.
    const pid_t cupsd = std::atoi(slurp(fs::path(cupsDir) / "cupsd.pid").c_str());
    ASSERT_GT(cupsd, 0);
    auto p = printerFromEnvironment();
    CountingWatcher watcher;
    watcher.stopAtWait = 3;
    p->setWatcher(&watcher);
    ASSERT_TRUE(p->open({"Frozen scheduler", "Agent"})) << p->failure().text();
    // SIGSTOP freezes the scheduler after the job is open. Thaw's destructor sends SIGCONT even
    // when an assertion ends the test early, so the scheduler is never left stopped.
    ASSERT_EQ(::kill(cupsd, SIGSTOP), 0);
    struct Thaw {
        pid_t pid;
        ~Thaw() { ::kill(pid, SIGCONT); }
    } thaw{cupsd};
    // More than the connection holds while nobody reads it.
    const std::string line = std::string(78, 'x') + "\r\n";
    bool sent = true;
    // The loop sends up to 200000 lines of 80 bytes, about 16 MB, and stops at the first failed
    // write.
    for (int i = 0; i < 200000 && sent; ++i) sent = p->write(line);
    EXPECT_FALSE(sent);
    EXPECT_EQ(p->failure().text(), "CUPS printer " + queue + " is not taking the job");
    EXPECT_GE(watcher.waits, 3);
    EXPECT_GE(watcher.moves, 1);
    ::kill(cupsd, SIGCONT);
    // The scheduler is resumed before close, and close still fails because the job was cut short.
    EXPECT_FALSE(p->close());

    // The next job goes through on a connection of its own.
    p->setWatcher(nullptr);
    std::string marker = "LODEX after the freeze " + std::to_string(::getpid());
    ASSERT_TRUE(p->ready()) << p->failure().text();
    ASSERT_TRUE(printJob(*p, {marker})) << p->failure().text();
    EXPECT_EQ(waitForOutput(marker), marker + "\r\n");
}

TEST_F(CupsPrinterTest, AStoppedOrRejectingQueueIsNotReady) {
    auto p = printerFromEnvironment();
    // cupsdisable stops the queue, and the failure must say "stopped". Each change is undone
    // before the next step, so the queue is usable again for later tests.
    ASSERT_EQ(run("cupsdisable"), 0);
    EXPECT_FALSE(p->ready());
    EXPECT_NE(p->failure().text().find("stopped"), std::string::npos) << p->failure().text();
    ASSERT_EQ(run("cupsenable"), 0);

    ASSERT_EQ(run("cupsreject"), 0);
    EXPECT_FALSE(p->ready());
    EXPECT_NE(p->failure().text().find("not accepting"), std::string::npos) << p->failure().text();
    ASSERT_EQ(run("cupsaccept"), 0);
    EXPECT_TRUE(p->ready()) << p->failure().text();
}

}  // namespace
}  // namespace lodex

// Printing from the real program: a PDF job, and the printing libraries
// loaded only by the first job that needs them; a printer pipe whose reader
// goes away, and one whose reader stops reading.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "e2e/lodex_steps.h"
#include "e2e/tmux_session.h"

namespace lodex::e2e {
namespace {

using namespace std::chrono_literals;

// The memory map of LODEX, which the terminal's shell runs as its child.
std::string loadedLibraries(TmuxSession& t) {
    const std::string shell = t.format("#{pane_pid}");
    std::istringstream children(readFile("/proc/" + shell + "/task/" + shell + "/children"));
    std::string pid;
    while (children >> pid) {
        std::error_code e;
        if (std::filesystem::read_symlink("/proc/" + pid + "/exe", e).filename() == "LODEX")
            return readFile("/proc/" + pid + "/maps");
    }
    return {};
}

// From the welcome screen to the hardcopy prompt of a new client's schedule.
void toHardcopyPrompt(TmuxSession& t) {
    toMainMenu(t);
    toNewClient(t);
    t.send({"Enter"});
    t.type("Jane Buyer");
    t.send({"Enter", "Enter"});
    for (const char* v : {"100000", "20000", "8", "30"}) {
        t.send({"C-Home"});
        t.type(v);
        t.send({"Enter"});
    }
    ASSERT_TRUE(t.waitForText("$587.01"));
    t.send({"F4"});
    ASSERT_TRUE(t.waitForText("LOAN AMORTIZATION SCHEDULE"));
    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Print hardcopy? Y/N [N]"));
}

TEST(PrintingInATerminal, APdfJobLoadsTheRendererThatTheStartDidNotLoad) {
    const std::string dir = tempDir(), pdfs = dir + "/pdf";
    std::filesystem::create_directory(pdfs);
    TmuxSession t(binaryDir() + "/LODEX", dir, {{"LODEX_PRINTER", "pdf:" + pdfs}, {"LODEX_TODAY", "2026-12-12"}});
    ASSERT_TRUE(t.waitForText("W  E  L  C  O  M  E"));
    ASSERT_NE(loadedLibraries(t).find("libncursesw"), std::string::npos);
    for (const char* lib : {"libcups", "libcairo", "libpango", "liblodex-pdf"})
        EXPECT_EQ(loadedLibraries(t).find(lib), std::string::npos) << lib << " loaded at the start";

    toHardcopyPrompt(t);
    if (::testing::Test::HasFatalFailure()) return;
    t.send({"y"});
    ASSERT_TRUE(t.waitForText("Saved as "));

    EXPECT_TRUE(std::filesystem::exists(pdfs + "/Amortization schedule - Jane Buyer - 2026-12-12.pdf"));
    const std::string maps = loadedLibraries(t);
    EXPECT_NE(maps.find("liblodex-pdf.so"), std::string::npos);
    EXPECT_NE(maps.find("libcairo"), std::string::npos);
    EXPECT_EQ(maps.find("libcups"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(PrintingInATerminal, APipeWhoseReaderGoesAwayStopsThePrintingNotTheProgram) {
    const std::string dir = tempDir(), fifo = dir + "/printer.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TmuxSession t(binaryDir() + "/LODEX", dir, {{"LODEX_PRINTER", fifo}, {"LODEX_TODAY", "2026-12-12"}});
    toHardcopyPrompt(t);
    if (::testing::Test::HasFatalFailure()) return;

    // A reader with the smallest pipe, so that the schedule cannot all wait
    // in it: the program is still writing when the reader goes away.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    t.send({"y"});
    ASSERT_TRUE(t.waitForText("Printing line no..."));
    ::close(reader);
    // (The message box cuts the reason to its width.)
    const std::string message = "Printing stopped: cannot write to " + fifo + ": Broken pipe";
    ASSERT_TRUE(t.waitForText(message.substr(0, 74)));
    EXPECT_FALSE(t.ended());
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText("MORTGAGE DATA"));
    EXPECT_FALSE(t.ended());
    std::filesystem::remove_all(dir);
}

TEST(PrintingInATerminal, APipeWhoseReaderStopsReadingIsSaidAndEscGetsOutWithTheEditsKept) {
    const std::string dir = tempDir(), fifo = dir + "/printer.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TmuxSession t(binaryDir() + "/LODEX", dir, {{"LODEX_PRINTER", fifo}, {"LODEX_TODAY", "2026-12-12"}});
    toHardcopyPrompt(t);
    if (::testing::Test::HasFatalFailure()) return;

    // A reader that opens the pipe and never reads: the schedule fills it.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    t.send({"y"});
    // Ten seconds of the program's clock without progress.
    ASSERT_TRUE(t.waitForText("Printer not responding: Esc stops the job, any other key waits"));
    t.send({"x"});
    EXPECT_TRUE(t.waitForText("Printer not responding: Esc stops the job, any other key waits"));
    t.send({"Escape"});
    const std::string message = "Printing stopped: " + fifo + " is not taking the job";
    ASSERT_TRUE(t.waitForText(message.substr(0, 74)));
    t.send({"Enter"});
    // Back on the client's screen with the unsaved edits, which save.
    ASSERT_TRUE(t.waitForText("MORTGAGE DATA"));
    EXPECT_TRUE(t.waitForText("$587.01"));
    t.send({"F10"});
    ASSERT_TRUE(t.waitForText("Main Menu"));
    EXPECT_NE(readFile(dir + "/LODEX.DTA").find("Jane Buyer"), std::string::npos);
    EXPECT_FALSE(t.ended());
    ::close(reader);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lodex::e2e

// Printing to PDF files from the real program, and what its start costs: the
// printing libraries are loaded only by the first job that needs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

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

TEST(PrintingInATerminal, APdfJobLoadsTheRendererThatTheStartDidNotLoad) {
    const std::string dir = tempDir(), pdfs = dir + "/pdf";
    std::filesystem::create_directory(pdfs);
    TmuxSession t(binaryDir() + "/LODEX", dir, {{"LODEX_PRINTER", "pdf:" + pdfs}, {"LODEX_TODAY", "2026-12-12"}});
    ASSERT_TRUE(t.waitForText("W  E  L  C  O  M  E", 10s));
    ASSERT_NE(loadedLibraries(t).find("libncursesw"), std::string::npos);
    for (const char* lib : {"libcups", "libcairo", "libpango", "liblodex-pdf"})
        EXPECT_EQ(loadedLibraries(t).find(lib), std::string::npos) << lib << " loaded at the start";

    std::this_thread::sleep_for(3300ms);
    t.send({"x"});
    ASSERT_TRUE(t.waitForText("Main Menu", 5s));
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText("ADD New Client...", 3s));
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText("MORTGAGE DATA", 3s));
    t.send({"Enter"});
    t.type("Jane Buyer");
    t.send({"Enter", "Enter"});
    for (const char* v : {"100000", "20000", "8", "30"}) {
        t.send({"C-Home"});
        t.type(v);
        t.send({"Enter"});
    }
    ASSERT_TRUE(t.waitForText("$587.01", 3s));
    t.send({"F4"});
    ASSERT_TRUE(t.waitForText("LOAN AMORTIZATION SCHEDULE", 5s));
    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Print hardcopy? Y/N [N]", 3s));
    t.send({"y"});
    ASSERT_TRUE(t.waitForText("Saved as ", 20s));

    EXPECT_TRUE(std::filesystem::exists(pdfs + "/Amortization schedule - Jane Buyer - 2026-12-12.pdf"));
    const std::string maps = loadedLibraries(t);
    EXPECT_NE(maps.find("liblodex-pdf.so"), std::string::npos);
    EXPECT_NE(maps.find("libcairo"), std::string::npos);
    EXPECT_EQ(maps.find("libcups"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lodex::e2e

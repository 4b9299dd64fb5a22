// A client added, worked out, saved, reopened and printed, in a real
// terminal.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "e2e/lodex_steps.h"
#include "e2e/tmux_session.h"

namespace lodex::e2e {
namespace {

using namespace std::chrono_literals;

// A numeric field: cleared, then typed, then Enter.
void field(TmuxSession& t, const std::string& value) {
    t.send({"C-Home"});
    t.type(value);
    t.send({"Enter"});
}

TEST(ClientsInATerminal, AddAClientSeeThePaymentSaveReopenAndPrint) {
    std::string dir = tempDir();
    std::string printed = dir + "/printer.txt";
    TmuxSession t(binaryDir() + "/LODEX", dir, {{"LODEX_PRINTER", printed}, {"LODEX_TODAY", "1993-12-02"}});
    toMainMenu(t);
    toNewClient(t);
    EXPECT_EQ(t.textAt(3, 14, 10), "12-02-1993");
    t.send({"Enter"});
    t.type("Smith");
    t.send({"Enter"});
    t.type("12 Oak Street");
    t.send({"Enter"});
    for (const char* v : {"100000", "20000", "8", "30"}) field(t, v);
    ASSERT_TRUE(t.waitForText("$587.01"));
    EXPECT_EQ(t.textAt(15, 25, 15), "        $587.01");
    EXPECT_EQ(t.textAt(11, 25, 15), "     $80,000.00");

    t.send({"F10"});
    ASSERT_TRUE(t.waitForText("Main Menu"));
    std::string record = readFile(dir + "/LODEX.DTA");
    ASSERT_EQ(record.size(), 280u);
    EXPECT_EQ(record.substr(0, 20), "Smith" + std::string(15, ' '));
    EXPECT_EQ(record.substr(224, 8), "01011994");  // today plus 30 days

    // Reopened from the list: the loan is still there.
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText(" 1   Smith"));
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText("$587.01"));

    // The schedule in the viewer, scrolled, then printed.
    t.send({"F4"});
    ASSERT_TRUE(t.waitForText("LOAN AMORTIZATION SCHEDULE"));
    EXPECT_TRUE(t.waitForText("359 pmts @"));
    t.send({"PgDn", "PgDn"});
    // Line 45 at the top: payment 21, after the summary, the headers and the
    // block of 1994.
    ASSERT_TRUE(t.waitForText("  21   09-01-1995"));
    EXPECT_EQ(t.textAt(2, 2, 17), "  21   09-01-1995");
    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Print hardcopy? Y/N [N]"));
    t.send({"y"});
    ASSERT_TRUE(t.waitForText("MORTGAGE DATA"));
    std::string paper = readFile(printed);
    EXPECT_NE(paper.find("LOAN AMORTIZATION SCHEDULE"), std::string::npos);
    EXPECT_NE(paper.find(" 360   12-01-2023       589.64"), std::string::npos);
    EXPECT_NE(paper.find("\f"), std::string::npos);
    EXPECT_EQ(paper.substr(paper.size() - 2), "\r\n");

    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Do you want to save? Y/N"));
    t.send({"Enter"});
    ASSERT_TRUE(t.waitForText("Main Menu"));
    std::filesystem::remove_all(dir);
}

// Ctrl-C and Ctrl-\ are keys: on a data screen they only beep, and the
// client being edited is still there to save. A signal from outside still
// ends the program and gives the terminal back.
TEST(ClientsInATerminal, CtrlCIsAKeyAndAnInterruptFromOutsideEndsTheProgram) {
    std::string dir = tempDir();
    TmuxSession t(binaryDir() + "/LODEX", dir, {{"LODEX_TODAY", "1993-12-02"}});
    toMainMenu(t);
    toNewClient(t);
    t.send({"Enter"});
    t.type("Jones");
    t.send({"C-c", "C-\\"});
    t.type("y");
    ASSERT_TRUE(t.waitForText("Jonesy"));
    EXPECT_FALSE(t.ended());
    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Do you want to save? Y/N"));

    t.signalProgram(SIGINT);
    ASSERT_TRUE(t.waitFor([&](const auto&) { return t.ended(); }));
    EXPECT_EQ(t.exitStatus(), 128 + SIGINT);
    EXPECT_TRUE(t.terminalRestored());
}

}  // namespace
}  // namespace lodex::e2e

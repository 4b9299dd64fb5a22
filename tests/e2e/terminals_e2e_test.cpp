// The same short session on every terminal type the programs meet, and in a
// locale that is not UTF-8: a client worked out and saved, over to the
// commissions and back, and out, with the terminal given back as it was.
// Only keys every one of these terminals has are used (no function keys: a
// VT100 has none past PF4). A terminal that cannot run a full screen is
// refused with one clear line.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "e2e/lodex_steps.h"
#include "e2e/tmux_session.h"

namespace lodex::e2e {
namespace {

using namespace std::chrono_literals;

struct Terminal {
    const char* name;
    const char* term;
    const char* locale;
};

void PrintTo(const Terminal& t, std::ostream* os) { *os << t.term << " in locale " << t.locale; }

class OnEveryTerminal : public ::testing::TestWithParam<Terminal> {};

TEST_P(OnEveryTerminal, ClientSavedCommissionsVisitedAndOut) {
    const Terminal& term = GetParam();
    std::string dir = tempDir();
    TmuxSession t(binaryDir() + "/LODEX", dir,
                  {{"TERM", term.term}, {"LANG", term.locale}, {"LC_ALL", term.locale}, {"LODEX_TODAY", "1993-12-02"}});
    toMainMenu(t);
    toNewClient(t);
    t.send({"Enter"});
    t.type("Smith");
    t.send({"Enter", "Enter"});
    for (const char* v : {"100000", "20000", "8", "30"}) {
        t.type(v);
        t.send({"Enter"});
    }
    ASSERT_TRUE(t.waitForText("$587.01"));
    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Do you want to save? Y/N"));
    t.send({"y"});
    ASSERT_TRUE(t.waitForText("Main Menu"));
    std::string record = readFile(dir + "/LODEX.DTA");
    ASSERT_EQ(record.size(), 280u);
    EXPECT_EQ(record.substr(0, 5), "Smith");

    t.send({"Down", "Enter"});
    ASSERT_TRUE(t.waitForText("John Doe"));
    t.send({"Escape"});
    ASSERT_TRUE(t.waitForText("Main Menu"));

    t.send({"Escape", "y"});
    pastClosingScreen(t);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Types, OnEveryTerminal,
                         ::testing::Values(Terminal{"xterm", "xterm", "C.UTF-8"},
                                           Terminal{"xterm256color", "xterm-256color", "C.UTF-8"},
                                           Terminal{"screen256color", "screen-256color", "C.UTF-8"},
                                           Terminal{"tmux256color", "tmux-256color", "C.UTF-8"},
                                           Terminal{"linux", "linux", "C.UTF-8"}, Terminal{"vt100", "vt100", "C.UTF-8"},
                                           Terminal{"xterm256colorPlainLocale", "xterm-256color", "C"}),
                         [](const ::testing::TestParamInfo<Terminal>& terminal) { return terminal.param.name; });

// What the program says, and its status, under a terminal type that cannot
// run it.
std::pair<std::string, int> startUnder(const std::string& program, const std::string& term) {
    // A real terminal (script's) whose type is the one given.
    std::string command = "TERM=" + term + " " + binaryDir() + "/" + program;
    std::string out;
    FILE* p = ::popen(("script -qec '" + command + "' /dev/null </dev/null").c_str(), "r");
    if (!p) return {"", -1};
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    int status = ::pclose(p);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(UnusableTerminals, AreRefusedWithOneClearLine) {
    struct Case {
        const char* term;
        const char* says;
    };
    for (const char* program : {"LODEX", "LODEXCOM"})
        for (const Case& c : {Case{"dumb", "the terminal type \"dumb\" cannot place the cursor"},
                              Case{"no-such-terminal", "the terminal type \"no-such-terminal\" is not known"}}) {
            auto [out, status] = startUnder(program, c.term);
            EXPECT_EQ(status, 1) << program << " " << c.term;
            EXPECT_NE(out.find(std::string(program) + ": " + c.says), std::string::npos)
                << program << " " << c.term << ": " << out;
        }
}

}  // namespace
}  // namespace lodex::e2e

// The terminal console driven through a pseudo-terminal: bytes typed in, key
// codes and terminal output read back.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/terminal_console.h"
#include "toolkit/keys.h"

namespace lodex {
namespace {

constexpr int kReady = -1000;
// Written by the child on its terminal after a present: where the present's
// output ends, so that the parent reads all of it however late it comes.
constexpr const char kPresented[] = "\x1b]lodex-presented\x07";

// A child process whose controlling terminal is a pty; it runs `body` on a
// terminal console and reports numbers through a pipe.
class PtyChild {
public:
    using Body = std::function<void(TerminalConsole&, int report, int control)>;

    PtyChild(Body body, int rows = 25, int cols = 80, const char* locale = "C.UTF-8") {
        int results[2], control[2];
        if (pipe(results) != 0 || pipe(control) != 0) std::abort();
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            close(results[0]);
            close(control[1]);
            setenv("TERM", "xterm-256color", 1);
            setenv("LC_ALL", locale, 1);
            unsetenv("ESCDELAY");
            unsetenv("LODEX_TODAY");
            auto console = TerminalConsole::open(nullptr);
            if (!console) _exit(2);
            body(*console, results[1], control[0]);
            console->shutdown();
            _exit(0);
        }
        close(results[1]);
        close(control[0]);
        results_ = results[0];
        control_ = control[1];
    }

    ~PtyChild() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
        close(results_);
        close(control_);
    }

    // The next number the child reports, reading its terminal output
    // meanwhile so that it never blocks on a full terminal.
    std::optional<int> nextReport(int timeoutMs = 60000) {
        int value;
        std::size_t got = 0;
        while (got < sizeof value) {
            pollfd fds[2] = {{results_, POLLIN, 0}, {master_, POLLIN, 0}};
            if (poll(fds, 2, timeoutMs) <= 0) return std::nullopt;
            if (fds[1].revents & POLLIN) readOutput();
            if (fds[0].revents & (POLLIN | POLLHUP)) {
                ssize_t n = read(results_, reinterpret_cast<char*>(&value) + got, sizeof value - got);
                if (n <= 0) return std::nullopt;
                got += static_cast<std::size_t>(n);
            }
        }
        return value;
    }

    // Reads the terminal output until it has been quiet for a while.
    void drain(int quietMs = 150) {
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, quietMs) <= 0 || !(p.revents & POLLIN)) return;
            if (!readOutput()) return;
        }
    }

    // Reads the terminal output until it holds `text`.
    bool waitForOutput(const std::string& text, int timeoutMs = 60000) {
        for (int waited = 0; output.find(text) == std::string::npos; waited += 50) {
            if (waited >= timeoutMs) return false;
            drain(50);
        }
        return true;
    }

    // Reads the terminal output up to the child's mark after a present.
    void drainToPresented() {
        ASSERT_TRUE(waitForOutput(kPresented)) << testing::PrintToString(output);
        for (std::size_t at; (at = output.find(kPresented)) != std::string::npos;)
            output.erase(at, sizeof kPresented - 1);
    }

    // Waits until the child has read what was typed.
    void waitUntilRead() {
        usleep(20000);  // for the terminal to pass the bytes on
        for (int waited = 0; waited < 60000; waited += 10) {
            int slave = open(ptsname(master_), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            int waiting = 0;
            if (slave >= 0) {
                if (ioctl(slave, FIONREAD, &waiting) != 0) waiting = 0;
                close(slave);
            }
            if (waiting == 0) return;
            usleep(10000);
        }
    }

    void type(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void go() { ASSERT_EQ(write(control_, "g", 1), 1); }
    void resize(int rows, int cols) {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        ioctl(master_, TIOCSWINSZ, &ws);
    }
    void signal(int sig) { ASSERT_EQ(kill(pid_, sig), 0); }
    termios modes() {
        termios t{};
        tcgetattr(master_, &t);
        return t;
    }
    int exitStatus() {
        int status = 0;
        drainUntilExit();
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    std::string output;

private:
    bool readOutput() {
        char buf[4096];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) return false;
        output.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    void drainUntilExit() {
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG | WNOWAIT) == pid_) return;
            drain(50);
        }
    }

    pid_t pid_ = -1;
    int master_ = -1, results_ = -1, control_ = -1;
    bool reaped_ = false;
};

void report(int fd, int value) {
    if (write(fd, &value, sizeof value) != sizeof value) _exit(3);
}

void reportPresented(int fd) {
    if (write(STDOUT_FILENO, kPresented, sizeof kPresented - 1) != sizeof kPresented - 1) _exit(3);
    report(fd, kReady);
}

void waitForGo(int control) {
    char c;
    if (read(control, &c, 1) != 1) _exit(4);
}

TEST(TerminalConsole, RefusesWhenInputIsNotATerminal) {
    int saved = dup(STDIN_FILENO);
    FILE* null = std::fopen("/dev/null", "r");
    ASSERT_NE(null, nullptr);
    dup2(fileno(null), STDIN_FILENO);
    Failure error;
    auto console = TerminalConsole::open(&error);
    dup2(saved, STDIN_FILENO);
    close(saved);
    std::fclose(null);
    EXPECT_EQ(console, nullptr);
    EXPECT_NE(error.text().find("terminal"), std::string::npos) << error.text();
}

TEST(TerminalConsole, BytesFromTheTerminalBecomeKeyCodes) {
    PtyChild child([](TerminalConsole& con, int out, int) {
        report(out, kReady);
        for (;;) report(out, con.readKey());
    });
    ASSERT_EQ(child.nextReport(), kReady);
    struct Case {
        const char* bytes;
        int code;
    } cases[] = {
        {"\x1bOP", key::F1},
        {"\x1b[21~", key::F10},
        {"\x1b[1;2P", key::ShiftF1},
        {"\x1b[21;2~", -93},
        {"\x1b[15;5~", -98},
        {"\x1b[1;3P", key::AltF1},
        {"\x1b[1;5H", key::CtrlHome},
        {"\x1b[1;5F", key::CtrlEnd},
        {"\x1bOH", key::Home},
        {"\x1b[H", key::Home},
        {"\x1bOF", key::End},
        {"\x1b[5~", key::PgUp},
        {"\x1b[6~", key::PgDn},
        {"\x1b[2~", key::Ins},
        {"\x1b[3~", key::Del},
        {"\x1bOA", key::Up},
        {"\x1b[B", key::Down},
        {"\x1bOD", key::Left},
        {"\x1b[Z", key::ShiftTab},
        {"\x7f", key::Backspace},
        {"\x08", key::CtrlBackspace},
        {"\r", key::Enter},
        {"\n", key::CtrlEnter},
        {"\t", key::Tab},
        {"\x1b", key::Esc},
        {"\x13", 19},
        {"\x11", 17},
        {"\xC3\xA9", 130},
        {"\xE2\x94\x80", 196},
        {"\xE2\x82\xAC"
         "a",
         'a'},
        {"\x1b[99~b", 'b'},
        {"\x1b[1;5A"
         "d",
         'd'},
        // Ctrl-C and Ctrl-\ are keys, not signals.
        {"\x03", 3},
        {"\x1c", 28},
        // Alt with a letter or digit, also Alt-O, which begins like SS3.
        {"\x1bx", -45},
        {"\x1b"
         "5",
         -124},
        {"\x1bO", -24},
        // Characters of several bytes, also sent a byte at a time below.
        {"\xC3\x9C", 154},
        {"\xC2\xBD", 171},
        // Pasted text is text: its line break is no Enter.
        {"\x1b[200~\r"
         "q\x1b[201~",
         'q'},
        {"\r", key::Enter},
    };
    for (const Case& c : cases) {
        child.type(c.bytes);
        auto got = child.nextReport();
        ASSERT_TRUE(got.has_value()) << "no key for " << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(*got, c.code) << testing::PrintToString(std::string(c.bytes));
    }
    for (char b : std::string("\xC3\xA9")) child.type(std::string(1, b));
    EXPECT_EQ(child.nextReport(), 130) << "a character split between two writes";
}

// The terminal sends pasted text between marks once the console asks for
// them, and the console asks no more when it ends. A character that cannot
// be kept rings the bell, once, and the next key comes as usual.
TEST(TerminalConsole, BracketedPasteIsOnWhileTheConsoleIsAndRefusedCharactersRing) {
    PtyChild child([](TerminalConsole& con, int out, int) {
        report(out, kReady);
        report(out, con.readKey());
    });
    ASSERT_EQ(child.nextReport(), kReady);
    EXPECT_TRUE(child.waitForOutput("\x1b[?2004h"));
    child.drain();
    std::size_t before = child.output.size();
    child.type(
        "\xE2\x82\xAC"
        "z");  // the euro sign, not in code page 437
    EXPECT_EQ(child.nextReport(), 'z');
    EXPECT_EQ(child.exitStatus(), 0);
    std::string after = child.output.substr(before);
    EXPECT_EQ(std::count(after.begin(), after.end(), '\a'), 1);
    EXPECT_NE(after.find("\x1b[?2004l"), std::string::npos);
}

// Whether the output has a "select graphic rendition" sequence with the
// parameter, such as ESC [ 0 ; 5 m for blink.
bool setsRendition(const std::string& out, int param) {
    for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
        std::size_t end = out.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || out[end] != 'm') continue;
        std::string params = out.substr(at + 2, end - at - 2) + ";";
        for (std::size_t p = 0, q; (q = params.find(';', p)) != std::string::npos; p = q + 1)
            if (params.substr(p, q - p) == std::to_string(param)) return true;
    }
    return false;
}

// A screen with something of everything: lines, arrows, a control-range
// byte, bright and blinking attributes.
Screen sampleScreen() {
    Screen s;
    for (int col = 1; col <= 80; ++col) s.at(1, col) = {196, 0x70};
    s.at(2, 1) = {7, 0x1E};
    s.at(2, 2) = {27, 0x8F};
    s.at(2, 3) = {0, 7};
    return s;
}

TEST(TerminalConsole, PresentSendsGlyphsAndOnlyWhatChanged) {
    PtyChild child([](TerminalConsole& con, int out, int control) {
        Screen s = sampleScreen();
        con.present(s);
        reportPresented(out);
        waitForGo(control);
        s.at(10, 10) = {'X', 7};
        s.at(11, 10) = {'Y', 7};
        con.present(s);
        reportPresented(out);
        waitForGo(control);
        con.present(s);
        reportPresented(out);
        waitForGo(control);
    });
    ASSERT_EQ(child.nextReport(), kReady);
    child.drainToPresented();
    std::string first = child.output;
    EXPECT_NE(first.find("\xE2\x94\x80\xE2\x94\x80"), std::string::npos) << "196 as a line";
    EXPECT_NE(first.find("\xE2\x80\xA2"), std::string::npos) << "7 as a bullet";
    EXPECT_NE(first.find("\xE2\x86\x90"), std::string::npos) << "27 as an arrow";
    EXPECT_EQ(first.find('\a'), std::string::npos) << "byte 7 rang the bell";
    EXPECT_TRUE(setsRendition(first, 5)) << "no blink";

    child.output.clear();
    child.go();
    ASSERT_EQ(child.nextReport(), kReady);
    child.drainToPresented();
    std::string second = child.output;
    EXPECT_NE(second.find('X'), std::string::npos);
    EXPECT_NE(second.find('Y'), std::string::npos);
    EXPECT_LT(second.size(), 100u) << testing::PrintToString(second);

    child.output.clear();
    child.go();
    ASSERT_EQ(child.nextReport(), kReady);
    child.drainToPresented();
    EXPECT_LT(child.output.size(), 20u) << "an unchanged screen sent " << testing::PrintToString(child.output);
    child.go();
    EXPECT_EQ(child.exitStatus(), 0);
}

TEST(TerminalConsole, WithoutUnicodeLinesUseTheLineDrawingSetAndLettersLoseAccents) {
    PtyChild child(
        [](TerminalConsole& con, int out, int control) {
            Screen s = sampleScreen();
            s.at(3, 1) = {130, 7};  // e acute
            s.at(3, 2) = {'!', 7};
            con.present(s);
            reportPresented(out);
            waitForGo(control);
        },
        25, 80, "C");
    ASSERT_EQ(child.nextReport(), kReady);
    child.drainToPresented();
    std::size_t lines = child.output.find("\x1b(0");
    ASSERT_NE(lines, std::string::npos) << "the line-drawing set is never chosen";
    EXPECT_NE(child.output.substr(lines, child.output.find("\x1b(B", lines) - lines).find('q'), std::string::npos)
        << "196 not as a line";
    EXPECT_NE(child.output.find("e!"), std::string::npos);
    for (char c : child.output)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "a byte beyond ASCII reached the terminal";
    child.go();
    EXPECT_EQ(child.exitStatus(), 0);
}

TEST(TerminalConsole, SmallTerminalShowsANoticeUntilEnlarged) {
    PtyChild child(
        [](TerminalConsole& con, int out, int) {
            Screen s;
            for (int col = 1; col <= 80; ++col) s.at(25, col).ch = 'Q';
            con.present(s);
            report(out, kReady);
            report(out, con.readKey());
        },
        24, 80);
    ASSERT_EQ(child.nextReport(), kReady);
    EXPECT_TRUE(child.waitForOutput("Please enlarge the window to at least 80 x 25"));
    EXPECT_EQ(child.output.find("QQQQ"), std::string::npos);

    // A key typed over the notice is not acted on blind.
    child.type("x");
    child.waitUntilRead();
    child.drain(50);
    child.output.clear();
    child.resize(30, 100);
    EXPECT_TRUE(child.waitForOutput(std::string(80, 'Q')))
        << "the screen did not come back: " << testing::PrintToString(child.output);
    child.type("z");
    EXPECT_EQ(child.nextReport(), 'z');
}

TEST(TerminalConsole, AWaitForOutputEndsOnAKeyOrWhenTheDescriptorTakesOutput) {
    // A pipe nobody reads, full: a printer that has stopped reading.
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
    const std::string block(4096, 'x');
    while (write(ends[1], block.data(), block.size()) > 0) {}
    PtyChild child([&](TerminalConsole& con, int out, int) {
        report(out, kReady);
        // Far longer than the test waits for a report.
        con.waitForKeyOrOutput(ends[1], 600000);
        report(out, con.pollKey().value_or(0));
        con.waitForKeyOrOutput(ends[1], 600000);
        pollfd p{ends[1], POLLOUT, 0};
        report(out, poll(&p, 1, 0));
    });
    ASSERT_EQ(child.nextReport(), kReady);
    child.type("k");
    EXPECT_EQ(child.nextReport(), 'k');
    char buf[4096];
    while (read(ends[0], buf, sizeof buf) > 0) {}
    EXPECT_EQ(child.nextReport(), 1);
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(child.exitStatus(), 0);
}

TEST(TerminalConsole, AnInterruptFromOutsideEndsWithTheTerminalRestored) {
    PtyChild child([](TerminalConsole& con, int out, int) {
        report(out, kReady);
        for (;;) report(out, con.readKey());
    });
    ASSERT_EQ(child.nextReport(), kReady);
    child.drain();
    termios during = child.modes();
    EXPECT_FALSE(during.c_lflag & ICANON);
    EXPECT_FALSE(during.c_iflag & IXON);
    child.type("\x03");  // Ctrl-C typed is a key
    EXPECT_EQ(child.nextReport(), 3);
    child.output.clear();
    child.signal(SIGINT);
    EXPECT_EQ(child.exitStatus(), 128 + SIGINT);
    termios after = child.modes();
    EXPECT_TRUE(after.c_lflag & ICANON);
    EXPECT_TRUE(after.c_lflag & ECHO);
    EXPECT_EQ(after.c_cc[VINTR], 3) << "the shell's Ctrl-C is not given back";
    EXPECT_NE(child.output.find("\x1b[?1049l"), std::string::npos) << "still on the program's screen";
}

}  // namespace
}  // namespace lodex

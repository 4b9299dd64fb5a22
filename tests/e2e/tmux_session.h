#pragma once
// A real terminal for end-to-end runs: a program started in a private tmux
// server of 80 x 25, keys sent as a user types them, and the screen read
// back with its colours.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lodex::e2e {

struct TermCell {
    std::string glyph;     // UTF-8
    int fg = -1, bg = -1;  // ANSI colour numbers 0-255, -1 for the default
    bool bold = false, blink = false, reverse = false;
};

class TmuxSession {
public:
    // Starts `command` in `dir` with the extra environment. The session's
    // end waits for the program to be gone, so that the next program on
    // the same folder never finds this one still holding it.
    TmuxSession(const std::string& command, const std::string& dir, const std::map<std::string, std::string>& env = {},
                int cols = 80, int rows = 25);
    ~TmuxSession();

    // tmux key names: "Down", "Escape", "Enter", "F1", "y", ...
    void send(const std::vector<std::string>& keys);
    // Literal text, typed character by character.
    void type(const std::string& text);

    std::vector<std::string> lines();
    std::vector<std::vector<TermCell>> cells();
    // The characters (UTF-8) of `len` cells from (row, col), both from 1.
    std::string textAt(int row, int col, int len);

    // Waits until the predicate holds on the screen's lines. The deadline
    // is only a guard against a hang, long enough for a loaded machine; a
    // short one is for a check that something does not show. A failure
    // carries the screen as it was at the deadline.
    ::testing::AssertionResult waitFor(const std::function<bool(const std::vector<std::string>&)>& ok,
                                       std::chrono::milliseconds timeout = DEADLINE);
    ::testing::AssertionResult waitForText(const std::string& text, std::chrono::milliseconds timeout = DEADLINE);
    static constexpr std::chrono::milliseconds DEADLINE = std::chrono::seconds(90);

    // The screen's lines as one text, for a failure message.
    std::string screen();

    // Whether the program has ended, and its exit status.
    bool ended();
    int exitStatus();
    // Whether the terminal is back on its normal screen with the modes the
    // program found it in.
    bool terminalRestored();

    void resize(int cols, int rows);
    // Sends a signal to the program from outside, as `kill` would.
    void signalProgram(int sig);
    std::string format(const std::string& fmt);

private:
    std::string tmux(const std::string& args);
    // The processes of the pane: its shell and what runs under it.
    std::vector<pid_t> paneProcesses();
    // Waits until the terminal's input has been read by the program (or
    // nobody is there to read it).
    void waitUntilInputRead();
    std::string socket_;
    std::string dir_;
    std::string tty_;
};

// Whether a process has ended (a zombie has: its files, and its lock, are
// closed).
bool processGone(pid_t pid);

// A whole file's bytes ("" when it cannot be read).
std::string readFile(const std::string& path);

// The directory holding the built programs.
std::string binaryDir();
// A fresh temporary directory.
std::string tempDir();

}  // namespace lodex::e2e

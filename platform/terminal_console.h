#pragma once
// The console on the user's terminal, through ncursesw: the cell screen in
// code page 437 glyphs and PC colours, the keyboard as PC key codes, the
// terminal's bell as the speaker, and the machine's clocks.

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/failure.h"

namespace lodex {

class TerminalConsole : public Console {
public:
    // Takes over the terminal. Fails when
    // standard input or output is not a terminal or the terminal type is
    // unknown; the terminal is then left as it was.
    static std::unique_ptr<TerminalConsole> open(Failure* why);

    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;
    ~TerminalConsole() override;

    void present(const Screen& s) override;
    int readKey() override;
    std::optional<int> pollKey() override;
    void flushKeys() override;
    void waitForKeyOrOutput(int fd, int ms) override;
    void bell() override;
    void soundCue(int cue) override;
    long long monotonicMs() override;
    void sleepMs(int ms) override;
    TimeOfDay timeOfDay() override;
    CivilDate today() override;

    // Gives the terminal's modes back to the shell's but stays on the
    // program's screen, so that the sibling program replacing this one takes
    // over the terminal without the shell's screen showing in between.
    void suspendForExec() override;
    // Takes the terminal back when the replacement failed.
    void resumeAfterExec() override;
    // Gives the terminal back for the program's normal end.
    void shutdown();

    struct State;

private:
    explicit TerminalConsole(std::unique_ptr<State> state);
    std::unique_ptr<State> st_;
};

}  // namespace lodex

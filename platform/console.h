#pragma once
// The console: what the user sees and types on, and the clock and speaker
// beside it. Two implementations: the real terminal (ncursesw) and the
// scripted console of the tests, whose clock is virtual.

#include <optional>
#include <string>

#include "platform/screen.h"

namespace lodex {

struct TimeOfDay {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

struct CivilDate {
    int year = 1970, month = 1, day = 1;
};

class Console {
public:
    virtual ~Console() = default;

    // Shows the cell screen as the code last drew it; sends only what changed.
    virtual void present(const Screen& s) = 0;

    // Waits for one keystroke and returns its key code: the character code
    // 1-255, or minus the PC scan code of an extended key (F1 is -59).
    virtual int readKey() = 0;
    // A waiting keystroke's key code, or nothing at once.
    virtual std::optional<int> pollKey() = 0;
    // Discards every waiting keystroke.
    virtual void flushKeys() = 0;
    // Waits at most `ms` for a keystroke or for the descriptor `fd` to take
    // output (none when it is -1), whichever comes first: a printer that has
    // stopped taking a job never keeps the keyboard from the user.
    virtual void waitForKeyOrOutput(int fd, int ms) = 0;

    // The speaker: a short bell for the field editors' beep, and the start of
    // a sound cue (the caller keeps the cue's duration on the clock).
    virtual void bell() = 0;
    virtual void soundCue(int cue) = 0;

    // Milliseconds on a monotonic clock, and a pause of the given length.
    virtual long long monotonicMs() = 0;
    virtual void sleepMs(int ms) = 0;

    virtual TimeOfDay timeOfDay() = 0;
    virtual CivilDate today() = 0;

    // Called just before the program replaces itself with its sibling: the
    // terminal's modes go back to the shell's while the screen stays.
    virtual void suspendForExec() {}
    // Called when the replacement failed after all: the program's own modes
    // come back.
    virtual void resumeAfterExec() {}

    // Presents the screen unless that was done less than 16 ms ago on this
    // console's clock.
    void presentIfDue(const Screen& s);

private:
    long long lastPresentMs_ = -1000;
};

}  // namespace lodex

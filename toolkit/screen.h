#pragma once
// The text-screen operations every screen of both programs is drawn with.
// Rows and columns count from 1. None of them moves the cursor, clips or
// wraps: callers never pass text that runs past column 80.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colour_pair.h"
#include "platform/screen.h"
#include "toolkit/program.h"
#include "toolkit/trim.h"

namespace lodex {

void PRINTAT(std::string_view text, int row, int col, int attr);
void FRAMEFILL(int top, int left, int bottom, int right, int style, int attr);
void BOXDRAW(int top, int left, int bottom, int right, int style, int attr, int bandAttr);
void SCRSAVE(int top, int left, int bottom, int right, ScreenBuffer& buffer);
void SCRRESTORE(int top, int left, int bottom, int right, const ScreenBuffer& buffer);
ColourPair ATTRSPLIT(int attr);
// The attribute of a colour pair: the inverse of ATTRSPLIT.
int PAIRATTR(ColourPair pair);
void BOTMSG(std::string_view text, int attr);
// The answer a question box proposes (Y or N) stands out in black on light
// grey, blinking, whatever the colour settings.
inline constexpr int ANSWER_ATTR = 240;
// Trims the caller's text (trailing, then leading blanks) in place and writes
// it centred on the row: column 41 - length / 2.
void CENTER(int row, std::string& text, int attr);
// The same for a text the caller does not keep.
void CENTERTEXT(int row, std::string text, int attr);
// The system's Q$$SPACE: n blanks, none when n is 0 or less ($ is no
// part of a C++ name).
std::string QSPACE(int n);
void MSGBOX(std::string_view text);
// Shows lines [first, first + count) of `lines` from the cursor down, each
// from its 1-based column `firstCol` for `width` characters, blank-padded.
// Attribute 255 writes characters only.
void TEXTBLOCK(const std::vector<std::string>& lines, int first, int count, int firstCol, int width, int attr);

// Formatted output at the cursor: position, colour pair, text. The text is
// written in the pair's attribute and the cursor moves past it.
void LOCATE(int row, int col);
void COLOR(ColourPair pair);
void PRINTTEXT(std::string_view text);

// Keyboard. KEYCODE waits for a keystroke; KEYTEXT polls; WAITKEY waits and
// gives the character (0 for an extended key).
int KEYCODE();
std::string KEYTEXT();
int WAITKEY();
void KEYFLUSH();

void SOUNDCUE(int n);
void SECWAIT(int n);
void TICKWAIT(int n);
// The clock's tick count, 18.2 ticks a second.
long TICKS();

// Today's date as eight digits MMDDYYYY, from the system clock.
std::string TODAYTEXT();

int FEXISTS(std::string_view name);
std::string CURDRIVE();

// The whole-screen shorthands.
inline void saveScreen(ScreenBuffer& b) { SCRSAVE(1, 1, 25, 80, b); }
inline void restoreScreen(const ScreenBuffer& b) { SCRRESTORE(1, 1, 25, 80, b); }

// The screen under a pop-up: saved when the pop-up opens and put back when
// it closes, at the end of the scope or earlier by restore(). A pop-up that
// leaves the next screen to its caller says so with leave(). Each pop-up
// keeps its own copy, so that one opened over another (a message box over a
// print prompt) takes nothing from the screen the other will put back.
// Left by an exception (a test's key script that ran out), a pop-up stays
// on the screen as it was at that moment.
class ScreenUnder {
public:
    ScreenUnder() { saveScreen(saved_); }
    ~ScreenUnder() {
        if (pending_ && std::uncaught_exceptions() == unwinding_) restoreScreen(saved_);
    }
    ScreenUnder(const ScreenUnder&) = delete;
    ScreenUnder& operator=(const ScreenUnder&) = delete;

    void restore() {
        restoreScreen(saved_);
        pending_ = false;
    }
    void leave() { pending_ = false; }

private:
    ScreenBuffer saved_{};
    bool pending_ = true;
    int unwinding_ = std::uncaught_exceptions();
};

}  // namespace lodex

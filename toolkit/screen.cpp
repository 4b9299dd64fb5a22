/*
 * Draws on the shared screen buffer, reads keys and clock through the console, and times waits by
 * clock ticks. Nothing reaches the terminal until a key read, SOUNDCUE, SECWAIT or a nonzero
 * TICKWAIT presents the buffer. So drawing calls can be stacked freely, and the result only
 * appears at the next wait. Every cell write goes through put, which drops anything off the 25 by
 * 80 screen.
 */
#include "toolkit/screen.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/files.h"
#include "primitives/trim.h"
#include "settings/shared_settings.h"
#include "toolkit/keys.h"

namespace lodex {

namespace {

struct LineSet {
    unsigned char topLeft, horizontal, topRight, vertical, interior, bottomLeft, bottomRight;
};

// Styles 1 to 4 pick a set of line characters; any other style gives all blanks, so FRAMEFILL then
// only fills the rectangle.
LineSet lineSet(int style) {
    switch (style) {
        case 1: return {218, 196, 191, 179, ' ', 192, 217};
        case 2: return {201, 205, 187, 186, ' ', 200, 188};
        case 3: return {214, 196, 183, 186, ' ', 211, 189};
        case 4: return {213, 205, 184, 179, ' ', 212, 190};
        default: return {' ', ' ', ' ', ' ', ' ', ' ', ' '};
    }
}

bool onScreen(int row, int col) { return row >= 1 && row <= SCREEN_ROWS && col >= 1 && col <= SCREEN_COLS; }

// Writes off the screen are dropped silently, so every drawing routine may run past the edges.
void put(int row, int col, unsigned char ch, int attr) {
    if (onScreen(row, col)) screen().at(row, col) = Cell{ch, static_cast<std::uint8_t>(attr)};
}

// Ticks of the PC clock: 18.2 a second.
constexpr double TICKS_PER_MS = 18.2 / 1000.0;

// Waits until the clock's tick count moves on.
void waitNextTick() {
    Console& con = console();
    long start = TICKS();
    // The millisecond at which the next tick begins, plus one: from tick 182, 183 / 0.0182 is
    // 10054.9, so 10055 ms.
    long long nextMs = static_cast<long long>(static_cast<double>(start + 1) / TICKS_PER_MS) + 1;
    while (TICKS() == start) {
        long long left = nextMs - con.monotonicMs();
        // Sleeps at least 1 ms each pass, so the loop never spins even when the estimate is
        // already past.
        con.sleepMs(static_cast<int>(std::max<long long>(1, left)));
    }
}

// A cue's length: cues 1-5 are one note of 5 ticks; cues 6-10 are 4, 10, 8,
// 6 and 7 notes of a tick each. The terminal has a single sound, so only the
// lengths are kept.
int ticksOfCue(int n) {
    switch (n) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: return 5;
        case 6: return 4;
        case 7: return 10;
        case 8: return 8;
        case 9: return 6;
        case 10: return 7;
        // An unknown cue has no length, and SOUNDCUE plays nothing for it.
        default: return 0;
    }
}

// Counts hundredths since midnight, e.g. 01:02:03.04 gives 372304.
int centiseconds(const TimeOfDay& t) { return ((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths; }

}  // namespace

void PRINTAT(std::string_view text, int row, int col, int attr) {
    for (std::size_t i = 0; i < text.size(); ++i)
        put(row, col + static_cast<int>(i), static_cast<unsigned char>(text[i]), attr);
}

// The first and last rows take the corners and horizontal lines, the side columns take the
// verticals, and every other cell takes the interior character.
void FRAMEFILL(int top, int left, int bottom, int right, int style, int attr) {
    LineSet s = lineSet(style);
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            unsigned char ch = s.interior;
            if (r == top)
                ch = c == left ? s.topLeft : c == right ? s.topRight : s.horizontal;
            else if (r == bottom)
                ch = c == left ? s.bottomLeft : c == right ? s.bottomRight : s.horizontal;
            else if (c == left || c == right)
                ch = s.vertical;
            put(r, c, ch, attr);
        }
    }
}

void BOXDRAW(int top, int left, int bottom, int right, int style, int attr, int bandAttr) {
    // The band is a recoloured copy of the box's rectangle, shifted up and
    // left by two for styles 1-4 (a band on the row above the box) and down
    // and right by two for styles 5-8 (a shadow).
    int d = style <= 4 ? -2 : 2;
    // Styles 5 to 8 draw the same lines as 1 to 4.
    int lines = style > 4 ? style - 4 : style;
    int height = bottom - top + 1, width = right - left + 1;
    // For style 1 with top 7 and left 10, the band starts at row 6, column 10; for style 5, at row
    // 10, column 14.
    int firstRow = top + d + 1, firstCol = left + d + 2;
    // Keeps the upper five bits of the attribute, so the band's low three bits are always zero.
    std::uint8_t band = static_cast<std::uint8_t>(bandAttr & 248);
    for (int r = firstRow; r < firstRow + height; ++r)
        for (int c = firstCol; c < firstCol + width; ++c)
            if (onScreen(r, c)) screen().at(r, c).attr = band;
    // Drawn after the band, so the band's colour stays only where it falls outside the box.
    FRAMEFILL(top, left, bottom, right, lines, attr);
}

// Packs each cell as character in the low byte and attribute in the high byte, row by row. The
// buffer needs one entry per cell of the rectangle, and SCRRESTORE must be given the same
// rectangle to unpack it.
void SCRSAVE(int top, int left, int bottom, int right, ScreenBuffer& buffer) {
    std::size_t i = 0;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            const Cell& cell = screen().at(r, c);
            buffer[i++] = static_cast<std::uint16_t>(cell.ch | cell.attr << 8);
        }
}

void SCRRESTORE(int top, int left, int bottom, int right, const ScreenBuffer& buffer) {
    std::size_t i = 0;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            std::uint16_t w = buffer[i++];
            screen().at(r, c) = Cell{static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8)};
        }
}

ColourPair ATTRSPLIT(int attr) { return colourPairOf(attr); }

// Background in bits 4 to 6, foreground in bits 0 to 3, and bit 7 for a foreground of 16 or more:
// foreground 18 on background 1 gives 16 + 2 + 128 = 146.
int PAIRATTR(ColourPair pair) { return (pair.bg & 7) * 16 + (pair.fg & 15) + (pair.fg >= 16 ? 128 : 0); }

void BOTMSG(std::string_view text, int attr) {
    // Blanks the whole bottom row first, so a shorter message leaves nothing of the last one.
    PRINTAT(QSPACE(SCREEN_COLS), SCREEN_ROWS, 1, attr);
    PRINTAT(text.substr(0, SCREEN_COLS), SCREEN_ROWS, 1, attr);
}

void CENTER(int row, std::string& text, int attr) {
    // Blanks only: character 255 looks blank but is kept, which callers use
    // to pad a title.
    text = std::string(trimmed(text, BLANKS));
    // A text of 10 characters starts at column 36 and ends at 45.
    PRINTAT(text, row, 41 - static_cast<int>(text.size()) / 2, attr);
}

void CENTERTEXT(int row, std::string text, int attr) { CENTER(row, text, attr); }

std::string QSPACE(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

void MSGBOX(std::string_view text) {
    SharedSettings& s = shared();
    // The box and its frame must fit the screen's 80 columns.
    text = text.substr(0, SCREEN_COLS - 4);
    // Puts the screen back when MSGBOX returns.
    ScreenUnder under;
    // Sounds before the box is drawn, so the box first shows at WAITKEY's present.
    SOUNDCUE(1);
    int len = static_cast<int>(text.size());
    // A text of 20 characters starts at column 31, inside a box from column 29 to 52.
    int x = 41 - len / 2;
    BOXDRAW(7, x - 2, 11, x + len + 1, 1, s.windowColor, s.windowColor);
    PRINTAT(text, 8, x, s.windowColor);
    PRINTAT(std::string(static_cast<std::size_t>(len + 2), '\xC4'), 9, x - 1, s.windowColor);
    CENTERTEXT(10, "<OK>", s.windowColor);
    // Any key closes the box.
    WAITKEY();
}

void TEXTBLOCK(const std::vector<std::string>& lines, int first, int count, int firstCol, int width, int attr) {
    Screen& scr = screen();
    int row = scr.cursorRow, col = scr.cursorCol;
    for (int k = 0; k < count; ++k, ++row) {
        // A first or firstCol below 1 wraps to a huge unsigned index, so the line comes out blank.
        std::size_t index = static_cast<std::size_t>(first - 1 + k);
        std::string part;
        if (index < lines.size() && static_cast<std::size_t>(firstCol - 1) < lines[index].size())
            part = lines[index].substr(static_cast<std::size_t>(firstCol - 1), static_cast<std::size_t>(width));
        part.resize(static_cast<std::size_t>(width), ' ');
        for (int i = 0; i < width; ++i) {
            if (!onScreen(row, col + i)) continue;
            Cell& cell = scr.at(row, col + i);
            cell.ch = static_cast<std::uint8_t>(part[static_cast<std::size_t>(i)]);
            // The cursor is read but never moved.
            if (attr != 255) cell.attr = static_cast<std::uint8_t>(attr);
        }
    }
}

void LOCATE(int row, int col) {
    screen().cursorRow = row;
    screen().cursorCol = col;
}

void COLOR(ColourPair pair) { screen().cursorPair = pair; }

void PRINTTEXT(std::string_view text) {
    Screen& scr = screen();
    PRINTAT(text, scr.cursorRow, scr.cursorCol, PAIRATTR(scr.cursorPair));
    // The cursor column stops at 81, one past the last column.
    scr.cursorCol = std::min(scr.cursorCol + static_cast<int>(text.size()), SCREEN_COLS + 1);
}

int KEYCODE() {
    // Shows everything drawn so far before waiting for the key.
    console().present(screen());
    return console().readKey();
}

std::string KEYTEXT() {
    console().present(screen());
    auto k = console().pollKey();
    return k ? key::text(*k) : std::string();
}

int WAITKEY() {
    int code = KEYCODE();
    // Extended keys come as codes of 0 or less, and all of them become 0.
    return code > 0 ? code : 0;
}

void KEYFLUSH() { console().flushKeys(); }

void SOUNDCUE(int n) {
    console().present(screen());
    // Starts on a tick boundary, so a cue's length is counted in whole ticks.
    waitNextTick();
    int ticks = ticksOfCue(n);
    if (ticks == 0) return;
    console().soundCue(n);
    TICKWAIT(ticks);
}

void SECWAIT(int n) {
    if (n == 0) return;
    Console& con = console();
    con.present(screen());
    TimeOfDay now = con.timeOfDay();
    int target = centiseconds(now) + n * 100;
    // The hour wraps past midnight: from 23:59:59.50 with n of 2, the target is hour 0 with a rest
    // of 150, reached at 00:00:01.50.
    int targetHour = target / 360000 % 24;
    int targetRest = target % 360000;  // minutes, seconds and hundredths
    // A bound on the monotonic clock as well, so that the clock being set
    // back (or a change of daylight saving time) cannot stretch the wait.
    long long deadline = con.monotonicMs() + n * 1000LL;
    for (;;) {
        TimeOfDay t = con.timeOfDay();
        int rest = centiseconds(t) % 360000;
        // A negative n returns on the first pass, because the target is already behind.
        if (t.hours == targetHour && rest >= targetRest) return;
        if (con.monotonicMs() >= deadline) return;
        con.sleepMs(10);
    }
}

void TICKWAIT(int n) {
    if (n > 0) console().present(screen());
    for (int i = 0; i < n; ++i) waitNextTick();
}

// 1000 ms of monotonic time give tick 18, truncated.
long TICKS() { return static_cast<long>(static_cast<double>(console().monotonicMs()) * TICKS_PER_MS); }

std::string TODAYTEXT() {
    CivilDate d = console().today();
    // Month 3 and day 5 begin the text with "0305", followed by four year digits.
    int y = d.year % 10000;
    return {static_cast<char>('0' + d.month / 10 % 10), static_cast<char>('0' + d.month % 10),
            static_cast<char>('0' + d.day / 10 % 10),   static_cast<char>('0' + d.day % 10),
            static_cast<char>('0' + y / 1000),          static_cast<char>('0' + y / 100 % 10),
            static_cast<char>('0' + y / 10 % 10),       static_cast<char>('0' + y % 10)};
}

int FEXISTS(std::string_view name) {
    if (name.empty()) return -1;
    // Returns 0 when the file exists and -1 otherwise, including for an empty name.
    return fileExists(std::string(name)) ? 0 : -1;
}

std::string CURDRIVE() {
    std::string dir = currentDirectory();
    // An empty directory gives "/".
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace lodex

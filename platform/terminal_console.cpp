#include "platform/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <ncurses.h>

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/fd_io.h"
#include "platform/key_decoder.h"
#include "platform/keymap.h"
#include "platform/system_clock.h"
#include "platform/terminal_colours.h"

namespace lodex {

namespace {

const char* const kEnlargeNotice = "Please enlarge the window to at least 80 x 25";

// What a signal handler may touch: the bytes that give the terminal back
// (precomputed, since nothing can be looked up in a handler) and the tty
// modes of the shell.
volatile std::sig_atomic_t g_cursesActive = 0;
char g_restoreBytes[256];
std::size_t g_restoreLength = 0;
termios g_shellModes{};

TerminalConsole* g_console = nullptr;

const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void endOnSignal(int sig) {
    if (g_cursesActive) {
        ssize_t ignored = write(STDOUT_FILENO, g_restoreBytes, g_restoreLength);
        (void)ignored;
        tcsetattr(STDIN_FILENO, TCSADRAIN, &g_shellModes);
    }
    _exit(128 + sig);
}

void restoreForFatal() {
    if (g_console) g_console->shutdown();
}

const char* capability(const char* name) {
    const char* s = tigetstr(name);
    // tigetstr says "not a string capability" with the address -1.
    return s == nullptr || reinterpret_cast<std::intptr_t>(s) == -1 ? nullptr : s;
}

// What endwin sends, collected for the signal handler: attributes off,
// cursor shown, keypad transmit and bracketed paste off, the shell's screen
// back.
void prepareRestoreBytes() {
    std::string bytes;
    for (const char* cap : {"sgr0", "cnorm", "rmkx", "BD", "rmcup"})
        if (const char* s = capability(cap)) bytes += s;
    if (!capability("rmcup")) bytes += "\r\n";
    g_restoreLength = std::min(bytes.size(), sizeof g_restoreBytes);
    std::memcpy(g_restoreBytes, bytes.data(), g_restoreLength);
}

void setEndingSignals(void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (int sig : kEndingSignals) sigaction(sig, &sa, nullptr);
}

// A key code that ncurses has not bound to any sequence, for define_key.
int unusedKeyCode() {
    for (int code = KEY_MAX + 1; code < KEY_MAX + 2000; ++code) {
        char* bound = keybound(code, 0);
        if (!bound) return code;
        std::free(bound);
    }
    return -1;
}

// The ncurses key code of an extended key name such as kHOM5, bound to the
// terminal's sequence when ncurses has not done it; -1 when the terminal has
// no such key.
int extendedKeyCode(const char* name) {
    const char* seq = capability(name);
    if (!seq) return -1;
    int code = key_defined(seq);
    if (code > 0) return code;
    if (code < 0) return -1;  // a prefix of another key's sequence
    code = unusedKeyCode();
    if (code < 0 || define_key(seq, code) == ERR) return -1;
    return code;
}

// Bracketed paste, where the terminal's description says how: pasted text
// then comes between marks, so that a line break in it is not Enter. Written
// straight to the terminal, past the library's buffer, which is flushed by
// then or holds only cells.
void bracketedPaste(bool on) {
    if (const char* s = capability(on ? "BE" : "BD")) writeAll(STDOUT_FILENO, s, std::strlen(s));
}

int backspaceByteOf() {
    const char* kbs = capability("kbs");
    if (kbs && kbs[0] == 8 && kbs[1] == 0) return 8;
    return 127;
}

}  // namespace

struct TerminalConsole::State {
    SCREEN* term = nullptr;
    bool active = false;
    bool unicode = false;
    int colours = 0;
    PairPool pairs{0};
    std::array<bool, 256> glyphFits{};  // shown as its Unicode glyph; never without Unicode
    KeyDecoder decoder;                 // with the terminal's Backspace byte, once it is known
    int ctrlHomeCode = -1;
    int ctrlEndCode = -1;

    Screen last;  // the screen as last presented
    bool haveLast = false;
    Screen shown;  // what the terminal shows of it
    bool shownValid = false;
    bool noticeShown = false;
    int cursorVisibility = -1;

    bool tooSmall() const { return LINES < SCREEN_ROWS || COLS < SCREEN_COLS; }
    // The attributes and colour pair of a cell's attribute byte, with the
    // pair defined on first use.
    struct CursesLook {
        attr_t attrs = A_NORMAL;
        short pair = 0;
    };
    CursesLook cursesLook(std::uint8_t attr);
    void drawCell(int row, int col, Cell cell);
    void drawRun(int row, int col, const Cell* cells, int count);
    void setCursor(const Screen& s);
    void show(const Screen& s);
    void showNotice();
    void afterResize();
    std::optional<TerminalKey> fromCurses(int code) const;
    void putCursesKey(int code);
    bool readInput();
    std::optional<int> takeKey();
    void setUpColours();
    // The glyphs the terminal can show and the codes of its special keys.
    void readTerminalDescription();
};

TerminalConsole::State::CursesLook TerminalConsole::State::cursesLook(std::uint8_t attr) {
    CellLook look = lookOf(attr, colours);
    CursesLook out;
    if (look.bold) out.attrs |= A_BOLD;
    if (look.blink) out.attrs |= A_BLINK;
    if (look.reverse) out.attrs |= A_REVERSE;
    if (look.fg >= 0) {
        PairPool::Grant g = pairs.acquire(look.fg, look.bg);
        if (g.define) init_pair(static_cast<short>(g.pair), static_cast<short>(look.fg), static_cast<short>(look.bg));
        out.pair = static_cast<short>(g.pair);
    }
    return out;
}

// A glyph the terminal cannot show in Unicode: its ASCII stand-in or line
// drawing character, one cell at a time.
void TerminalConsole::State::drawCell(int row, int col, Cell cell) {
    CursesLook look = cursesLook(cell.attr);
    AsciiGlyph g = cp437Ascii(cell.ch);
    chtype ch = g.acs ? NCURSES_ACS(g.acs) : static_cast<chtype>(static_cast<unsigned char>(g.ascii));
    mvaddch(row - 1, col - 1, ch | look.attrs | COLOR_PAIR(look.pair));
}

// A run of cells shown as Unicode glyphs, placed in one call. A screen is
// mostly runs of the same cell (blanks, box lines), so a cell like the one
// before it reuses its converted form: the first frame then costs little
// more than the terminal library's own work.
void TerminalConsole::State::drawRun(int row, int col, const Cell* cells, int count) {
    std::array<cchar_t, SCREEN_COLS> run{};
    Cell previous{};
    bool havePrevious = false;
    for (int i = 0; i < count; ++i) {
        const Cell cell = cells[i];
        if (havePrevious && cell == previous) {
            run[static_cast<std::size_t>(i)] = run[static_cast<std::size_t>(i) - 1];
            continue;
        }
        CursesLook look = cursesLook(cell.attr);
        wchar_t text[2] = {static_cast<wchar_t>(cp437Glyph(cell.ch)), 0};
        setcchar(&run[static_cast<std::size_t>(i)], text, look.attrs, look.pair, nullptr);
        previous = cell;
        havePrevious = true;
    }
    mvadd_wchnstr(row - 1, col - 1, run.data(), count);
}

void TerminalConsole::State::setCursor(const Screen& s) {
    int visibility = 0;
    if (s.cursorShape != CursorShape::Hidden && s.cursorRow >= 1 && s.cursorRow <= SCREEN_ROWS && s.cursorCol >= 1 &&
        s.cursorCol <= SCREEN_COLS) {
        visibility = s.cursorShape == CursorShape::Underline ? 1 : 2;
        move(s.cursorRow - 1, s.cursorCol - 1);
    }
    if (visibility != cursorVisibility) {
        // Terminals without the block cursor get the ordinary one.
        if (curs_set(visibility) == ERR && visibility == 2) curs_set(1);
        cursorVisibility = visibility;
    }
    leaveok(stdscr, visibility == 0 ? TRUE : FALSE);
}

void TerminalConsole::State::show(const Screen& s) {
    if (noticeShown || !shownValid) {
        // The terminal's picture is unknown (after a resize, or the notice):
        // everything goes out again.
        werase(stdscr);
        clearok(curscr, TRUE);
        noticeShown = false;
        shownValid = false;
    }
    // Each row's changed cells go out in runs of Unicode glyphs, with the
    // cells the terminal cannot show that way one by one.
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        int col = 1;
        while (col <= SCREEN_COLS) {
            std::size_t first = Screen::index(row, col);
            auto needed = [&](std::size_t i) { return !shownValid || !(shown.cells[i] == s.cells[i]); };
            if (!needed(first)) {
                ++col;
                continue;
            }
            if (!glyphFits[s.cells[first].ch]) {
                drawCell(row, col, s.cells[first]);
                shown.cells[first] = s.cells[first];
                ++col;
                continue;
            }
            int end = col;
            while (end <= SCREEN_COLS && needed(Screen::index(row, end)) && glyphFits[s.at(row, end).ch]) ++end;
            drawRun(row, col, &s.cells[first], end - col);
            std::copy(&s.cells[first], &s.cells[first] + (end - col), &shown.cells[first]);
            col = end;
        }
    }
    shownValid = true;
    setCursor(s);
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalConsole::State::showNotice() {
    werase(stdscr);
    std::string lines[2] = {kEnlargeNotice, "(it is " + std::to_string(COLS) + " x " + std::to_string(LINES) + " now)"};
    // Wrapped to the width the terminal has, centred as far as it fits.
    std::vector<std::string> rows;
    auto width = static_cast<std::size_t>(std::max(COLS, 1));
    for (const std::string& text : lines)
        for (std::size_t at = 0; at < text.size(); at += width) rows.push_back(text.substr(at, width));
    int top = std::max(0, (LINES - static_cast<int>(rows.size())) / 2);
    for (std::size_t i = 0; i < rows.size() && top + static_cast<int>(i) < LINES; ++i) {
        int left = std::max(0, (COLS - static_cast<int>(rows[i].size())) / 2);
        mvaddnstr(top + static_cast<int>(i), left, rows[i].c_str(), static_cast<int>(rows[i].size()));
    }
    curs_set(0);
    cursorVisibility = 0;
    leaveok(stdscr, TRUE);
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    noticeShown = true;
    shownValid = false;
}

void TerminalConsole::State::afterResize() {
    shownValid = false;
    if (tooSmall())
        showNotice();
    else if (haveLast)
        show(last);
    else {
        werase(stdscr);
        clearok(curscr, TRUE);
        wnoutrefresh(stdscr);
        doupdate();
        noticeShown = false;
    }
}

std::optional<TerminalKey> TerminalConsole::State::fromCurses(int c) const {
    using K = TerminalKey;
    if (c > KEY_F0 && c <= KEY_F(63)) return K::function(c - KEY_F0);
    switch (c) {
        // Keypad corners and the Find/Select keys are what some terminals
        // send for Home, End, PgUp and PgDn.
        case KEY_HOME:
        case KEY_A1:
        case KEY_FIND: return K::named(K::Home);
        case KEY_END:
        case KEY_C1:
        case KEY_SELECT: return K::named(K::End);
        case KEY_PPAGE:
        case KEY_A3: return K::named(K::PgUp);
        case KEY_NPAGE:
        case KEY_C3: return K::named(K::PgDn);
        case KEY_IC: return K::named(K::Ins);
        case KEY_DC: return K::named(K::Del);
        case KEY_UP: return K::named(K::Up);
        case KEY_DOWN: return K::named(K::Down);
        case KEY_LEFT: return K::named(K::Left);
        case KEY_RIGHT: return K::named(K::Right);
        case KEY_BTAB: return K::named(K::BackTab);
        case KEY_ENTER: return K::named(K::Enter);
        case KEY_BACKSPACE: return K::named(K::Backspace);
        default: break;
    }
    if (c == ctrlHomeCode) return K::named(K::CtrlHome);
    if (c == ctrlEndCode) return K::named(K::CtrlEnd);
    return std::nullopt;
}

// A keystroke the terminal library decoded from the terminal's description,
// or a resize, which is dealt with here.
void TerminalConsole::State::putCursesKey(int code) {
    if (code == KEY_RESIZE) {
        decoder.idle();
        afterResize();
    } else if (auto k = fromCurses(code)) {
        decoder.putKey(*k);
    } else {
        decoder.idle();
    }
}

// What the terminal sent next, into the decoder: a keystroke the terminal
// library decoded, or a byte and, when it begins an escape sequence or a
// character of several bytes, the bytes of it that follow. The rest of a
// sequence is already there when the library hands over its Esc (it waited
// for it); a character's bytes get a moment to come. False when nothing came
// (the timeout passed, or a read was interrupted).
bool TerminalConsole::State::readInput() {
    int c = wgetch(stdscr);
    if (c == ERR) return false;
    for (;;) {
        if (c > 0xFF) {
            putCursesKey(c);
            return true;
        }
        decoder.put(static_cast<unsigned char>(c));
        KeyDecoder::Pending p = decoder.pending();
        if (p == KeyDecoder::Pending::Nothing) return true;
        wtimeout(stdscr, p == KeyDecoder::Pending::Character ? get_escdelay() : 0);
        c = wgetch(stdscr);
        if (c == ERR) {
            decoder.idle();
            return true;
        }
    }
}

// The next decoded key the program gets. A refused character rings the bell
// here, once; keys typed blind over the enlarge notice are thrown away.
std::optional<int> TerminalConsole::State::takeKey() {
    while (auto e = decoder.next()) {
        if (noticeShown) continue;
        if (e->kind == KeyEvent::Refused) {
            beep();
            continue;
        }
        return e->code;
    }
    return std::nullopt;
}

TerminalConsole::TerminalConsole(std::unique_ptr<State> state) : st_(std::move(state)) {}

TerminalConsole::~TerminalConsole() { shutdown(); }

namespace {

// Keys as they are typed, unechoed, with the keypad decoded. Ctrl-C and
// Ctrl-\ are keys like the other control characters: a slip of the finger
// must not end the program and lose an edited client. Ctrl-Z still
// suspends. Ctrl-S and Ctrl-Q must not freeze the screen.
void setKeyboardModes() {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    bracketedPaste(true);
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        modes.c_cc[VINTR] = _POSIX_VDISABLE;
        modes.c_cc[VQUIT] = _POSIX_VDISABLE;
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }
    def_prog_mode();
    // Esc is the most used key: it must not feel slow.
    if (!std::getenv("ESCDELAY")) set_escdelay(25);
}

}  // namespace

void TerminalConsole::State::setUpColours() {
    if (!has_colors() || start_color() != OK || COLORS < 8) return;
    colours = COLORS >= 16 ? 16 : 8;
    int combinations = colours == 16 ? 128 : 64;
    short fg0 = -1, bg0 = -1;
    if (pair_content(0, &fg0, &bg0) == ERR) fg0 = bg0 = -1;
    pairs = PairPool(std::min(COLOR_PAIRS - 1, combinations), fg0, bg0);
}

void TerminalConsole::State::readTerminalDescription() {
    for (std::size_t code = 0; code < glyphFits.size(); ++code)
        glyphFits[code] = unicode && wcwidth(static_cast<wchar_t>(cp437Glyph(static_cast<std::uint8_t>(code)))) == 1;
    decoder = KeyDecoder(backspaceByteOf());
    ctrlHomeCode = extendedKeyCode("kHOM5");
    ctrlEndCode = extendedKeyCode("kEND5");
}

std::unique_ptr<TerminalConsole> TerminalConsole::open(Failure* why) {
    auto fail = [&](std::string reason) {
        lodex::fail(why, Failure::saying(std::move(reason)));
        return std::unique_ptr<TerminalConsole>();
    };
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return fail("standard input and output must be a terminal");
    const char* termName = std::getenv("TERM");
    if (!termName || !*termName) return fail("the terminal type is not known: TERM is not set");

    // Only the character type follows the environment: numbers stay
    // written with a decimal point whatever the user's locale.
    std::setlocale(LC_CTYPE, "");
    tcgetattr(STDIN_FILENO, &g_shellModes);

    auto st = std::make_unique<State>();
    st->term = newterm(nullptr, stdout, stdin);
    if (!st->term) return fail(std::string("the terminal type \"") + termName + "\" is not known");
    set_term(st->term);
    if (!capability("cup")) {
        endwin();
        delscreen(st->term);
        return fail(std::string("the terminal type \"") + termName + "\" cannot place the cursor");
    }
    st->active = true;
    st->unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    setKeyboardModes();
    // Until the library has once been suspended and resumed it flushes its
    // output at every cursor move, so a frame with blank areas would reach
    // the terminal in dozens of small writes. Suspending and resuming it
    // here, before anything is drawn, puts it in its running state: frames
    // then go out in a few writes. Before the colours start, so that the
    // resume leaves the terminal's palette alone.
    endwin();
    doupdate();
    st->setUpColours();
    st->readTerminalDescription();
    curs_set(0);
    st->cursorVisibility = 0;
    leaveok(stdscr, TRUE);
    werase(stdscr);

    prepareRestoreBytes();
    g_cursesActive = 1;
    setEndingSignals(endOnSignal);

    std::unique_ptr<TerminalConsole> console(new TerminalConsole(std::move(st)));
    g_console = console.get();
    setTerminalRestorer(restoreForFatal);
    return console;
}

void TerminalConsole::present(const Screen& s) {
    st_->last = s;
    st_->haveLast = true;
    if (!st_->active) return;
    if (st_->tooSmall()) {
        if (!st_->noticeShown) st_->showNotice();
        return;
    }
    st_->show(s);
}

int TerminalConsole::readKey() {
    for (;;) {
        if (auto key = st_->takeKey()) return *key;
        // Waiting in slices: a resize signalled just before the read began
        // is only seen when the next read starts.
        wtimeout(stdscr, 250);
        long long started = monotonicNowMs();
        if (st_->readInput()) continue;
        // A paste whose end mark did not come in a whole slice is over.
        st_->decoder.quiet();
        // No key: the slice ended, a signal came, or the terminal is gone,
        // in which case the program ends as on a hang-up.
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) endOnSignal(SIGHUP);
        if (monotonicNowMs() - started < 5) sleepForMs(5);  // never spin on a failing read
    }
}

std::optional<int> TerminalConsole::pollKey() {
    for (;;) {
        if (auto key = st_->takeKey()) return key;
        wtimeout(stdscr, 0);
        if (!st_->readInput()) return std::nullopt;
    }
}

void TerminalConsole::flushKeys() {
    flushinp();
    do {
        st_->decoder.clear();
        wtimeout(stdscr, 0);
    } while (st_->readInput());
    st_->decoder.clear();
}

// Keys already read into ncurses' own buffer are not seen here; the caller
// polls for a key before each wait.
void TerminalConsole::waitForKeyOrOutput(int fd, int ms) {
    pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {fd, POLLOUT, 0}};
    // A descriptor of -1 is left out by poll itself.
    int n = ::poll(p, 2, ms);
    if (n < 0 && errno != EINTR) sleepForMs(ms);
    // The terminal gone ends the program as a hang-up does.
    if (n > 0 && (p[0].revents & (POLLHUP | POLLERR | POLLNVAL))) endOnSignal(SIGHUP);
}

void TerminalConsole::bell() { beep(); }

// The terminal has one sound: every cue rings the bell once, and the caller
// keeps the cue's length on the clock.
void TerminalConsole::soundCue(int) { beep(); }

long long TerminalConsole::monotonicMs() { return monotonicNowMs(); }

void TerminalConsole::sleepMs(int ms) { sleepForMs(ms); }

TimeOfDay TerminalConsole::timeOfDay() { return localTimeOfDay(); }

CivilDate TerminalConsole::today() { return localToday(); }

void TerminalConsole::suspendForExec() {
    if (!st_->active) return;
    // Everything drawn must be out before the modes change; the screen
    // itself stays (no endwin) for the next program to draw over.
    doupdate();
    bracketedPaste(false);
    reset_shell_mode();
}

void TerminalConsole::resumeAfterExec() {
    if (!st_->active) return;
    reset_prog_mode();
    bracketedPaste(true);
}

void TerminalConsole::shutdown() {
    if (!st_ || !st_->active) return;
    st_->active = false;
    g_cursesActive = 0;
    setEndingSignals(SIG_DFL);
    // endwin leaves the cursor as the program last set it: hidden.
    curs_set(1);
    bracketedPaste(false);
    endwin();
    delscreen(st_->term);
    st_->term = nullptr;
    if (g_console == this) {
        g_console = nullptr;
        setTerminalRestorer(nullptr);
    }
}

}  // namespace lodex

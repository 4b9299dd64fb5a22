// The yardstick of the start-up benchmark: a bare ncurses program that
// initialises the terminal, draws a whole frame -- every one of the 2,000
// cells, in colour, as LODEX's first frame does -- and waits for a key. The
// marker the benchmark waits for is on the last row, so that it arrives
// after the rest of the frame.
//
//   bare_curses          letters only, in the C locale
//   bare_curses utf8     in the terminal's locale (C.UTF-8 in the
//                        benchmark), a third of the cells line and block
//                        characters, as on LODEX's screens: what any program
//                        drawing such a screen pays, the locale's start and
//                        the UTF-8 encoding of those cells

#include <clocale>
#include <cstring>

#include <ncurses.h>

namespace {

short pairOf(int row, int col) { return static_cast<short>(1 + (row + col / 10) % 2); }

void drawLetters() {
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col)
            mvaddch(row, col, static_cast<chtype>('A' + (row + col) % 26) | COLOR_PAIR(pairOf(row, col)));
}

void drawLinesAndLetters() {
    // The welcome screen has 655 such cells of its 2,000.
    static const wchar_t LINES[] = L"─│┌┐└┘█▒▀▄";
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) {
            const int n = row + col;
            const wchar_t text[2] = {n % 3 == 0 ? LINES[n % 10] : static_cast<wchar_t>(L'A' + n % 26), L'\0'};
            cchar_t cell;
            setcchar(&cell, text, A_NORMAL, pairOf(row, col), nullptr);
            mvadd_wch(row, col, &cell);
        }
}

}  // namespace

int main(int argc, char** argv) {
    const bool utf8 = argc > 1 && std::strcmp(argv[1], "utf8") == 0;
    if (utf8) std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_BLACK, COLOR_WHITE);
    if (utf8)
        drawLinesAndLetters();
    else
        drawLetters();
    attrset(COLOR_PAIR(2));
    mvaddstr(24, 2, "bare ncurses");
    refresh();
    getch();
    endwin();
    return 0;
}

// The yardstick of the start-up benchmark: a bare ncurses program that
// initialises the terminal, draws a whole frame -- every one of the 2,000
// cells, in colour, as LODEX's first frame does -- and waits for a key. The
// marker the benchmark waits for is on the last row, so that it arrives
// after the rest of the frame.

#include <ncurses.h>

int main() {
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_BLACK, COLOR_WHITE);
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col)
            mvaddch(row, col, static_cast<chtype>('A' + (row + col) % 26) | COLOR_PAIR(1 + (row + col / 10) % 2));
    attrset(COLOR_PAIR(2));
    mvaddstr(24, 2, "bare ncurses");
    refresh();
    getch();
    endwin();
    return 0;
}

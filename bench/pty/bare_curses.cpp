// The yardstick of the start-up benchmark: a bare ncurses program that
// initialises the terminal, draws one frame and waits for a key.

#include <ncurses.h>

int main() {
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    mvaddstr(12, 34, "bare ncurses");
    refresh();
    getch();
    endwin();
    return 0;
}

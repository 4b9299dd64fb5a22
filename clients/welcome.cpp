#include "clients/lodex.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

// The letters as 5 x 7 pictures: '#' a full block, 'T' an upper half block,
// 'B' a lower half block.
const char* const LETTERS[5][5] = {
    {"##     ", "##     ", "##     ", "##     ", "#######"},  // L
    {"B#####B", "##   ##", "##   ##", "##   ##", "T#####T"},  // O
    {"######B", "##   ##", "##   ##", "##   ##", "######T"},  // D
    {"#######", "##     ", "#####  ", "##     ", "#######"},  // E
    {"##   ##", " ## ## ", "  ###  ", " ## ## ", "##   ##"},  // X
};

unsigned char glyph(char c) {
    switch (c) {
        case '#': return 219;
        case 'T': return 223;
        case 'B': return 220;
        default: return ' ';
    }
}

// Six rows: the letters in blocks, each casting a shade one place down and
// to the right; a blank, then the five letters of 8 columns with a blank
// between, then two blanks.
std::vector<std::string> buildLogo() {
    std::vector<std::string> rows(6, std::string(47, ' '));
    for (int letter = 0; letter < 5; ++letter) {
        int left = 1 + letter * 9;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 7; ++c) {
                char cell = LETTERS[letter][r][c];
                if (cell == ' ') continue;
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(left + c)] = static_cast<char>(glyph(cell));
                // Rows are drawn top down, so a block of the row below
                // still covers a shade that falls on it.
                char& shade = rows[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(left + c + 1)];
                if (shade == ' ') shade = static_cast<char>(177);
            }
    }
    return rows;
}

}  // namespace

const std::vector<std::string>& logoRows() {
    static const std::vector<std::string> rows = buildLogo();
    return rows;
}

void welcomeScreen(const std::string& banner) {
    FRAMEFILL(1, 1, 25, 80, 1, 112);
    BOXDRAW(3, 5, 22, 76, 1, 7, 7);
    CENTERTEXT(4, banner, 7);
    for (std::size_t r = 0; r < logoRows().size(); ++r) PRINTAT(logoRows()[r], 6 + static_cast<int>(r), 18, 7);
    PRINTAT(" " + std::string(44, '\xB1') + "\xDC ", 12, 18, 7);
    PRINTAT(" " + std::string(45, '\xDF') + " ", 13, 18, 7);
    CENTERTEXT(15, "1. Mortgage Analysis    2. Amortization Schedules", 7);
    CENTERTEXT(16, "3. Qualify Clients      4. Advantage to Ownership", 7);
    CENTERTEXT(17, "5. Track Commissions    6. Up to 500 Transactions", 7);
    SECWAIT(3);
    KEYFLUSH();
    WAITKEY();
}

}  // namespace lodex

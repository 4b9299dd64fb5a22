#include "support/screen_reader.h"

#include "settings/shared_settings.h"

namespace lodex::test {

std::string textAt(int row, int col, int len) {
    std::string s;
    for (int c = col; c < col + len; ++c) s += static_cast<char>(screen().at(row, c).ch);
    return s;
}

std::string rowText(int row) { return textAt(row, 1, SCREEN_COLS); }

int attrAt(int row, int col) { return screen().at(row, col).attr; }

std::string dump() {
    std::string s;
    for (int r = 1; r <= SCREEN_ROWS; ++r) s += rowText(r) + "\n";
    return s;
}

bool allAttr(int row, int col, int len, int attr) {
    for (int c = col; c < col + len; ++c)
        if (screen().at(row, c).attr != attr) return false;
    return true;
}

void ScreenTest::SetUp() {
    screen() = Screen{};
    shared() = SharedSettings{};
    setConsole(&con);
}

void ScreenTest::TearDown() { setConsole(nullptr); }

}  // namespace lodex::test

#include "support/screen_reader.h"

#include "platform/data_lock.h"
#include "settings/shared_settings.h"

namespace lodex::test {

std::string textAt(const Screen& scr, int row, int col, int len) {
    std::string s;
    for (int c = col; c < col + len; ++c) s += static_cast<char>(scr.at(row, c).ch);
    return s;
}

int attrAt(const Screen& s, int row, int col) { return s.at(row, col).attr; }

std::string dump(const Screen& s) {
    std::string out;
    for (int r = 1; r <= SCREEN_ROWS; ++r) out += textAt(s, r, 1, SCREEN_COLS) + "\n";
    return out;
}

std::string textAt(int row, int col, int len) { return textAt(screen(), row, col, len); }

std::string rowText(int row) { return textAt(row, 1, SCREEN_COLS); }

int attrAt(int row, int col) { return attrAt(screen(), row, col); }

std::string dump() { return dump(screen()); }

bool allAttr(int row, int col, int len, int attr) {
    for (int c = col; c < col + len; ++c)
        if (screen().at(row, c).attr != attr) return false;
    return true;
}

void ScreenTest::SetUp() {
    program.console = &con;
    installProgram(&program);
}

// The data folder's claim is the process's: a test that started a program
// over its folder must not leave the next test holding that folder.
void ScreenTest::TearDown() {
    installProgram(nullptr);
    releaseDataClaim();
}

}  // namespace lodex::test

/*
 * Draws a framed yes-or-no question and reads one key. The proposed N is written at a column
 * worked out from the question's ending.
 */
#include "toolkit/yes_no_box.h"

#include <cctype>

#include "settings/shared_settings.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

constexpr int BOX_STYLE = 1;

int answerColumn(const std::string& question, int column) {
    // A 12-character question at column 30 ends at 41, so the answer goes at 40 inside "[ ]", or
    // at 43 without the brackets.
    int last = column + static_cast<int>(question.size()) - 1;
    return question.ends_with("[ ]") ? last - 1 : last + 2;
}

}  // namespace

bool askYesNo(const std::string& question, int row, int left, int right, int column, const std::string& title) {
    int attr = shared().windowColor;
    BOXDRAW(row - 1, left, row + 1, right, BOX_STYLE, attr, attr);
    if (!title.empty()) PRINTAT(title, row - 1, left + 1, attr);
    if (column == 0) column = 41 - static_cast<int>(question.size()) / 2;
    PRINTAT(question, row, column, attr);
    int answerAt = answerColumn(question, column);
    PRINTAT("N", row, answerAt, ANSWER_ATTR);
    int k = KEYCODE();
    // Extended keys and every key other than Y or y answer no, and the N stays on the screen.
    if (k <= 0 || std::toupper(k) != 'Y') return false;
    PRINTAT("Y", row, answerAt, ANSWER_ATTR);
    return true;
}

}  // namespace lodex

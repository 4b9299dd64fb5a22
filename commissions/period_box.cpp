/*
 * Asks the two small questions before a report inside one framed box with a hint line: a pair of
 * date fields for the report's period, and a year field for the summary. Each loops on its field
 * editor until the entry is accepted or Esc is pressed.
 */
#include "commissions/period_box.h"

#include "dates/date.h"
#include "settings/shared_settings.h"
#include "toolkit/fieldedit.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

constexpr int TOP = 9, LEFT = 22, BOTTOM = 14, RIGHT = 58;
constexpr int FIELD_COL = 45;
constexpr int FROM_ROW = 10, TO_ROW = 11;

void drawBox(const std::string& hint) {
    int wc = shared().windowColor;
    BOXDRAW(TOP, LEFT, BOTTOM, RIGHT, 1, wc, wc);
    PRINTAT(hint, 13, LEFT + 2, wc);
}

}  // namespace

std::optional<SalePeriod> askPeriod() {
    ScreenUnder under;
    int wc = shared().windowColor;
    drawBox("Both blank: every sale");
    PRINTAT("Sales closed from :", FROM_ROW, LEFT + 2, wc);
    PRINTAT("to :", TO_ROW, LEFT + 17, wc);  // under "from :"
    std::string dates[2] = {std::string(8, ' '), std::string(8, ' ')};
    for (int field = 0;;) {
        // Both fields are redrawn on each pass, so the one just left shows again in its dashed
        // form.
        for (int k = 0; k < 2; ++k) PRINTAT(dashedDate(dates[k]), FROM_ROW + k, FIELD_COL, shared().textColor);
        int code = MASKEDIT(charsets().digits, dates[field], DATE_MASK, FROM_ROW + field, FIELD_COL, shared().textColor,
                            EXIT_KEY_COUNT);
        if (code == exitcode::Esc) return std::nullopt;
        bool back = code == exitcode::Up || code == exitcode::ShiftTab;
        // On "to", any key but Up and Shift+Tab takes the period, and F10 takes it from either
        // field; any other key on "from" moves to "to".
        bool take = code == exitcode::F10 || (field == 1 && !back);
        if (!take) {
            field = back ? 0 : 1;
            continue;
        }
        std::string why;
        if (auto period = periodBetween(dashedDate(dates[0]), dashedDate(dates[1]), &why)) return period;
        // A refused period keeps the edited dates and the field in use.
        MSGBOX(why);
    }
}

int askSummaryYear(const std::string& today) {
    ScreenUnder under;
    int wc = shared().windowColor;
    drawBox("The months of the closing dates");
    PRINTAT("Year-end summary of:", FROM_ROW, LEFT + 2, wc);
    std::string year = today.substr(4, 4);
    for (;;) {
        int code = FIELDEDIT(charsets().digits, year, FROM_ROW, FIELD_COL, shared().textColor, EXIT_KEY_COUNT);
        if (code == exitcode::Esc) return 0;
        std::string digits = TRIMBOTH(year);
        // Four-character digit text compares the way the numbers do, so this accepts years from
        // 1900 up.
        if (digits.size() == 4 && digits >= "1900") return std::stoi(digits);
        MSGBOX("Not a year: " + digits + " (YYYY)");
    }
}

}  // namespace lodex

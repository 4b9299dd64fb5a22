#include "commissions/commission_form.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "commissions/amount_text.h"
#include "commissions/commission_screen.h"
#include "commissions/disbursement.h"
#include "commissions/lodexcom.h"
#include "dates/date.h"
#include "settings/shared_settings.h"
#include "toolkit/fieldedit.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

using namespace commission_screen;

enum class Kind { Date, Text, Flag, Money, Percent };

// What a money field checks beyond fitting its text.
enum class Limit { None, SalePrice, NotAboveSalePrice };

struct Field {
    Kind kind;
    int row, col;
    TextField textField{};
    const char* whenEmpty = nullptr;  // text fields: stored when nothing is entered
    Int32Field centsField{};
    Limit limit = Limit::None;
    Real64Field percentField{};
    double maxPercent = 0;
    const char* percentMessage = nullptr;
};

Field date(int row, int col, TextField field) { return {Kind::Date, row, col, field}; }
Field text(int row, int col, TextField field, const char* whenEmpty) {
    return {Kind::Text, row, col, field, whenEmpty};
}
Field money(int row, int col, Int32Field field, Limit limit = Limit::None) {
    Field f{Kind::Money, row, col};
    f.centsField = field;
    f.limit = limit;
    return f;
}
Field percent(int row, int col, Real64Field field, double max, const char* message) {
    Field f{Kind::Percent, row, col};
    f.percentField = field;
    f.maxPercent = max;
    f.percentMessage = message;
    return f;
}

// The fields in the order the form visits them.
const Field FIELDS[] = {
    date(3, DATE_COL, commission::SALE_DATE),
    text(4, DATE_COL, commission::SELLER, "Sellers Name"),
    text(5, DATE_COL, commission::BUYER, "Pending"),
    text(3, PROPERTY_COL, commission::PROPERTY_LINE1, "Pending"),
    text(4, PROPERTY_COL, commission::PROPERTY_LINE2, "Pending"),
    date(5, PROPERTY_COL, commission::CLOSING_DATE),
    money(7, LEFT_AMOUNT, commission::SALE_PRICE, Limit::SalePrice),
    percent(8, LEFT_PERCENT, commission::COMMISSION_RATE, 25, "Commission rate = 1 to 25%"),
    percent(11, LEFT_PERCENT, commission::COOP_PERCENTAGE, 100, "% of total commission = 1 to 100%"),
    money(12, LEFT_AMOUNT, commission::COOP_FEE_RECEIVED, Limit::NotAboveSalePrice),
    money(13, LEFT_AMOUNT, commission::COOP_FEE_PAID),
    money(18, LEFT_AMOUNT, commission::REFERRAL_FEES_PAID),
    percent(19, LEFT_PERCENT, commission::REFERRAL_PERCENTAGE, 100, "% of referral fee = 1 to 100%"),
    money(21, LEFT_AMOUNT, commission::IN_HOUSE_OTHER1),
    money(22, LEFT_AMOUNT, commission::IN_HOUSE_OTHER2),
    {Kind::Flag, 9, RIGHT_AMOUNT},
    percent(10, RIGHT_PERCENT, commission::COMMISSION_LEVEL, 50, "Commission % level = 1 to 50%"),
    money(14, RIGHT_AMOUNT, commission::E_AND_O),
    money(15, RIGHT_AMOUNT, commission::OTHER_AGENT_SHARE),
    money(16, RIGHT_AMOUNT, commission::AGENT_ADJUSTMENT),
    money(17, RIGHT_AMOUNT, commission::AGENT_OTHER1),
    money(18, RIGHT_AMOUNT, commission::AGENT_OTHER2),
    text(22, NOTE_TEXT, commission::NOTE1, ""),
    text(23, NOTE_TEXT, commission::NOTE2, ""),
};
constexpr int FIELD_COUNT = static_cast<int>(std::size(FIELDS));

constexpr int PERCENT_WIDTH = 7;

// The sale price's own limit, in whole dollars; every other amount only has
// to fit the ten characters of its text.
constexpr double MAX_SALE_PRICE_DOLLARS = 9'999'999;

// NUMIN's mark for an amount too long for its text: left as it is, the
// field keeps the stored amount rather than reading as nothing.
bool keptOverflow(const std::string& text, const std::string& start) {
    return text == start && start == std::string(AMOUNT_TEXT_WIDTH, '*');
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The field's start text, from the record (the co-op fee received takes its
// preset first).
std::string startText(const Field& f, CommissionRecord& r) {
    switch (f.kind) {
        case Kind::Date: {
            std::string d = get(r, f.textField);
            return TRIMBOTH(d).empty() ? lodexcom().today : d;
        }
        case Kind::Text: return get(r, f.textField);
        case Kind::Flag: return std::string(1, get(r, commission::LIST_OR_SELL));
        case Kind::Money:
            if (f.limit == Limit::NotAboveSalePrice)
                if (auto preset = coopFeePreset(r)) set(r, commission::COOP_FEE_RECEIVED, *preset);
            return NUMIN(get(r, f.centsField));
        case Kind::Percent: return percentEditText(get(r, f.percentField), PERCENT_WIDTH);
    }
    return {};
}

int editText(const Field& f, std::string& text) {
    int attr = shared().textColor;
    switch (f.kind) {
        case Kind::Date: return MASKEDIT(charsets().digits, text, DATE_MASK, f.row, f.col, attr, EXIT_KEY_COUNT);
        case Kind::Text:
        case Kind::Flag: return FIELDEDIT(charsets().text, text, f.row, f.col, attr, EXIT_KEY_COUNT);
        case Kind::Money:
        case Kind::Percent: return FIELDEDIT(charsets().decimal, text, f.row, f.col, attr, EXIT_KEY_COUNT);
    }
    return exitcode::Esc;
}

std::string checkMoney(const Field& f, const std::string& text, const std::string& start, const CommissionRecord& r) {
    if (keptOverflow(text, start)) return {};
    double dollars = enteredNumber(text);
    if (f.limit == Limit::SalePrice && dollars > MAX_SALE_PRICE_DOLLARS) return "Max $9,999,999";
    if (f.limit == Limit::NotAboveSalePrice && dollars > get(r, commission::SALE_PRICE) / 100.0)
        return "Invalid amount";
    if (!amountFits(dollars)) return "Max $9,999,999.99";
    return {};
}

// The message for a text that fails the field's check, or nothing.
std::string check(const Field& f, const std::string& text, const std::string& start, const CommissionRecord& r) {
    switch (f.kind) {
        case Kind::Date: {
            DateParts parts;
            return DATECHECK(text, parts) == 0 ? std::string() : "Invalid date";
        }
        case Kind::Text: return {};
        case Kind::Flag: {
            char c = text.empty() ? ' ' : text[0];
            bool listOrSell = c == 'L' || c == 'l' || c == 'S' || c == 's';
            return get(r, commission::SALE_PRICE) != 0 && !listOrSell ? "Enter L or S" : "";
        }
        case Kind::Money: return checkMoney(f, text, start, r);
        case Kind::Percent: {
            double v = enteredNumber(text);
            return v < 0 || v > f.maxPercent || beginsWithPoint(text) ? f.percentMessage : "";
        }
    }
    return {};
}

void store(const Field& f, const std::string& text, const std::string& start, CommissionRecord& r) {
    // An amount or percentage passed over keeps its stored value: its start
    // text may be cut to the field's width, or be NUMIN's mark of an amount
    // too long for its text.
    bool number = f.kind == Kind::Money || f.kind == Kind::Percent;
    if (number && text == start) return;
    switch (f.kind) {
        case Kind::Date: set(r, f.textField, text); break;
        case Kind::Text: set(r, f.textField, TRIMBOTH(text).empty() ? std::string(f.whenEmpty) : text); break;
        case Kind::Flag: set(r, commission::LIST_OR_SELL, upper(text.empty() ? ' ' : text[0])); break;
        case Kind::Money: set(r, f.centsField, enteredAmount(text)); break;
        case Kind::Percent: set(r, f.percentField, enteredNumber(text)); break;
    }
}

// An entry that would carry a derived amount beyond 32-bit cents is
// refused, and so is F10 on a record that holds one (from a file written
// before such entries were refused). Any other entry into such a record is
// taken, so that its amounts can be put right field by field.
std::string checkDerived(const Field& f, const std::string& text, const std::string& start, const CommissionRecord& r,
                         int code) {
    double fee = shared().serviceFee;
    CommissionRecord entered = r;
    store(f, text, start, entered);
    if (disbursementFits(entered, fee)) return {};
    return code == exitcode::F10 || disbursementFits(r, fee) ? AMOUNT_TOO_LARGE : "";
}

// Edits the field until its text passes the check, stores it and returns
// the exit code. Esc ends the form at once: the caller drops the whole
// record, so the text is neither judged nor stored, and a field holding an
// amount its check refuses cannot keep the user in the form.
int editField(const Field& f) {
    CommissionRecord& r = lodexcom().record;
    for (;;) {
        std::string start = startText(f, r);
        std::string text = start;
        int code = editText(f, text);
        if (code == exitcode::Esc) return code;
        std::string problem = check(f, text, start, r);
        if (problem.empty()) problem = checkDerived(f, text, start, r, code);
        if (problem.empty()) {
            store(f, text, start, r);
            return code;
        }
        MSGBOX(problem);
    }
}

}  // namespace

int runCommissionForm() {
    drawCommissionScreen();
    int field = 1;
    for (;;) {
        int code = editField(FIELDS[field - 1]);
        if (code == exitcode::Esc) return code;
        if (code == exitcode::F10) {
            applyDisbursement(lodexcom().record, shared().serviceFee);
            return code;
        }
        drawCommissionScreen();
        if (code == exitcode::Up) {
            if (field > 1) --field;
        } else if (field == FIELD_COUNT) {
            drawCommissionScreen();
            field = 1;
        } else {
            ++field;
        }
    }
}

}  // namespace lodex

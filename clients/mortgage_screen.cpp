// The mortgage data screen: the loan of one client, its payment worked out
// after every field, and the commands that save, delete, report or move on.

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "clients/client_screens.h"
#include "clients/delete_client.h"
#include "clients/fixed_width.h"
#include "clients/lodex.h"
#include "clients/mortgage.h"
#include "clients/reports.h"
#include "dates/date.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "primitives/pictures.h"
#include "settings/shared_settings.h"
#include "toolkit/data_claim.h"
#include "toolkit/fieldedit.h"
#include "toolkit/screen.h"
#include "toolkit/yes_no_box.h"

namespace lodex {

namespace {

using namespace client;

constexpr const char* DOWN_PAYMENT_HINT = "Enter 1-100 percent or actual amount";
constexpr const char* TAXES_HINT = "Annual real estate taxes";
constexpr const char* INSURANCE_HINT = "Annual home insurance";
constexpr int LABEL_COL = 4;
constexpr int HINT_COL = 42;

struct MortgageState {
    int recordCount;
    int code = exitcode::Enter;  // of the last field edit
    ClientScreen next = ClientScreen::Leave;
};

ClientRecord& record() { return lodex().current.record; }

int textColor() { return shared().textColor; }

// A record that has not reached the disk must not pass for saved: the
// reason is said and the screen stays, edits and all, so that the user can
// free some space and save again. False then. The file keeps only a client
// with a property (a new client has none until its field is passed): the
// user is told so and stays to enter it.
bool saveCurrent() {
    LodexState& st = lodex();
    if (propertyIsBlank(st.current.record)) {
        MSGBOX(MSG_NO_PROPERTY);
        return false;
    }
    if (!dataMayBeSaved(st.clients.file.readOnly())) return false;
    if (saveClient(st.clients, st.current)) return true;
    MSGBOX(cannotSaveText(CLIENT_FILE_NAME, st.clients.failure));
    return false;
}

void showValues();
void drawScreen();

// True when the screen is left: no save wanted, or the record saved.
bool saveQuestion() {
    KEYFLUSH();
    if (!askYesNo("Do you want to save? Y/N", 11, 26, 56, 0, "Exit") || saveCurrent()) return true;
    drawScreen();
    return false;
}

// False when the client was deleted; the deletion has then reopened the
// client file and rebuilt the client list. A deletion that failed has
// changed nothing on the disk: it is said and the client stays on the
// screen. Only a client file that cannot be opened again ends the program.
bool deleteQuestion() {
    LodexState& st = lodex();
    int number = st.current.number;
    int answer = deleteClient(st.clients, st.current);
    if (answer == 'Y') renumberAfterDeletion(st.whatIfs, number);
    if (answer != -1) return answer != 'Y';
    if (!st.clients.file.isOpen()) fatalFileError(st.clients.failurePath, st.clients.failure);
    MSGBOX("Cannot delete the client: " + st.clients.failure.text());
    return true;
}

// The command of the last exit code. True when the screen is left; the
// commands that come back here go on as if Enter had ended the field.
bool runCommand(MortgageState& m) {
    switch (m.code) {
        case exitcode::Esc:
            if (!saveQuestion()) break;
            m.next = ClientScreen::Leave;
            return true;
        case exitcode::PgDn: m.next = ClientScreen::Qualification; return true;
        case exitcode::F2:
            if (!deleteQuestion()) {
                m.next = ClientScreen::Leave;
                return true;
            }
            break;
        case exitcode::F4: amortizationCommand(); break;
        case exitcode::F6:
            whatIfScreen();
            drawScreen();
            break;
        case exitcode::F9: analysisCommand(); break;
        case exitcode::F10:
            if (!saveCurrent()) break;
            m.next = ClientScreen::Leave;
            return true;
        default: return false;
    }
    m.code = exitcode::Enter;
    return false;
}

// A number's acceptance: stores an accepted entry and gives an empty text,
// or gives the message that refuses it.
using Accept = std::string (*)(const NumberEntry& entry);

std::string acceptPurchasePrice(const NumberEntry& e) {
    std::string refused = purchasePriceRefusal(e.value);
    if (refused.empty()) set(record(), PURCHASE_PRICE, e.value);
    return refused;
}

std::string acceptDownPayment(const NumberEntry& e) {
    double price = get(record(), PURCHASE_PRICE);
    // The range is checked on the typed value, before it is read as a
    // percentage of the price. A down payment passed over is the amount
    // stored, whatever its size.
    std::string refused = downPaymentRefusal(e.value, price);
    if (refused.empty()) set(record(), DOWN_PAYMENT, e.typed ? downPaymentAmount(e.value, price) : e.value);
    return refused;
}

std::string acceptInterestRate(const NumberEntry& e) {
    std::string refused = interestRateRefusal(e.text);
    if (refused.empty()) set(record(), INTEREST_RATE, static_cast<float>(e.value));
    return refused;
}

std::string acceptTerm(const NumberEntry& e) {
    std::string refused = termRefusal(e.value);
    if (refused.empty()) set(record(), TERM, static_cast<float>(e.value));
    return refused;
}

// Real estate taxes and home insurance: any annual amount, its twelfth kept
// as the monthly one.
std::string acceptAnnual(Real64Field annual, Real64Field month, double value) {
    set(record(), annual, value);
    set(record(), month, monthly(value));
    return {};
}
std::string acceptTaxes(const NumberEntry& e) { return acceptAnnual(TAXES_ANNUAL, TAXES_MONTHLY, e.value); }
std::string acceptInsurance(const NumberEntry& e) { return acceptAnnual(INSURANCE_ANNUAL, INSURANCE_MONTHLY, e.value); }

// What a line shows: a figure just worked out, or a value the record holds.
using Shown = std::variant<double MortgageFigures::*, Real64Field, Real32Field>;

// When a hint goes: as soon as the edit ends, or once the command of its exit
// key has run and the values are shown again.
enum class HintGoes { BeforeRefresh, AfterRefresh };

// One line of the mortgage data: its label, the place and picture of its
// value, and for a line the user edits, the record field the edit starts
// from, the acceptance of an entry and the hint shown while the field is 0.
// The edit is as wide as the picture. A figure that cannot always be worked
// out has blanks in its place unless its flag is set.
struct Line {
    std::string_view label;
    int row, col;
    std::string_view picture;
    Shown shown;
    std::variant<std::monostate, Real64Field, Real32Field> edited = {};
    Accept accept = nullptr;
    std::string_view hint = {};
    HintGoes hintGoes = HintGoes::BeforeRefresh;
    bool MortgageFigures::*shownWhen = nullptr;
};

using M = MortgageFigures;

// The lines from top to bottom; the edited ones are visited in this order
// after the date, the client and the property.
const Line LINES[] = {
    {"Purchase price     :", 8, 25, PIC_MONEY, PURCHASE_PRICE, PURCHASE_PRICE, acceptPurchasePrice},
    {"Down payment       :", 10, 25, PIC_MONEY, DOWN_PAYMENT, DOWN_PAYMENT, acceptDownPayment, DOWN_PAYMENT_HINT},
    {"Mortgage amount    :", 11, 25, PIC_MONEY, &M::mortgageAmount},
    {"Interest rate     %:", 12, 33, PIC_RATE, INTEREST_RATE, INTEREST_RATE, acceptInterestRate},
    {"Term in years      :", 13, 34, PIC_TERM, TERM, TERM, acceptTerm},
    {.label = "Payment (P&I)      :",
     .row = 15,
     .col = 25,
     .picture = PIC_MONEY,
     .shown = &M::paymentPI,
     .shownWhen = &M::paymentShown},
    {"Real estate taxes  :", 17, 25, PIC_MONEY, &M::taxesMonthly, TAXES_ANNUAL, acceptTaxes, TAXES_HINT,
     HintGoes::AfterRefresh},
    {"Home insurance     :", 18, 25, PIC_MONEY, &M::insuranceMonthly, INSURANCE_ANNUAL, acceptInsurance, INSURANCE_HINT,
     HintGoes::AfterRefresh},
    {.label = "Payment (PITI)     :",
     .row = 20,
     .col = 25,
     .picture = PIC_MONEY,
     .shown = &M::paymentPITI,
     .shownWhen = &M::pitiShown},
};

bool edited(const Line& line) { return line.accept != nullptr; }

TplValue shownValue(const Shown& shown, const MortgageFigures& f) {
    return std::visit(
        [&f](auto s) -> TplValue {
            if constexpr (std::is_same_v<decltype(s), double M::*>)
                return f.*s;
            else
                return get(record(), s);
        },
        shown);
}

void showValues() {
    showClientHeader();
    MortgageFigures f = refreshMortgageData(record());
    for (const Line& line : LINES) {
        if (line.shownWhen && !(f.*line.shownWhen))
            showBlanks(static_cast<int>(line.picture.size()), line.row, line.col);
        else
            showValue(shownValue(line.shown, f), line.picture, line.row, line.col);
    }
}

// The command first, then every value worked out and shown again. True when
// the screen is left.
bool refresh(MortgageState& m) {
    if (runCommand(m)) return true;
    showValues();
    return false;
}

void drawScreen() {
    drawScreenTitle("Mortgage Data");
    drawClientLabels();
    drawRule(6, 30, " MORTGAGE DATA ", 30);
    for (const Line& line : LINES) drawLabel(line.label, line.row, LABEL_COL);
    // Eighty columns hold every key with its word, F9's and Esc's shortened.
    BOTMSG("<F2>=delete <F4>=amortize <F6>=what if <F9>=view <F10>=save <PgDn>=qualify <Esc>", shared().windowColor);
}

std::string editText(MortgageState& m, TextField f, int row, int col) {
    std::string text = paddedText(record(), f);
    m.code = FIELDEDIT(charsets().text, text, row, col, textColor(), EXIT_KEY_COUNT);
    return text;
}

bool analysisDateField(MortgageState& m) {
    for (;;) {
        std::string text = paddedText(record(), ANALYSIS_DATE);
        if (TRIMBOTH(text).empty()) text = lodex().today;
        m.code = MASKEDIT(charsets().digits, text, DATE_MASK, 3, 14, textColor(), EXIT_KEY_COUNT);
        DateParts parts;
        if (DATECHECK(text, parts) != 0) {
            MSGBOX(MSG_INVALID_DATE);
            continue;
        }
        set(record(), ANALYSIS_DATE, text);
        PRINTAT(dashedDate(text), 3, 14, textColor());
        return refresh(m);
    }
}

bool clientNameField(MortgageState& m) {
    std::string typed = editText(m, CLIENT_NAME, 5, 14);
    set(record(), CLIENT_NAME, clientNameEntry(typed, m.recordCount));
    return refresh(m);
}

bool propertyField(MortgageState& m) {
    std::string typed = editText(m, PROPERTY, 5, 52);
    set(record(), PROPERTY, propertyEntry(typed));
    if (refresh(m)) return true;
    if (m.code == exitcode::Up || !firstPaymentDateUnset(record())) return false;
    set(record(), FIRST_PAYMENT_DATE, undashedDate(ADDDAYS(dashedDate(lodex().today), 30)));
    return refresh(m);
}

double storedValue(const Line& line) {
    return std::visit(
        [](auto field) -> double {
            if constexpr (std::is_same_v<decltype(field), std::monostate>)
                return 0;
            else
                return get(record(), field);
        },
        line.edited);
}

// The text of the stored value the edit starts from: a single is written
// with the digits a single holds.
std::string storedText(const Line& line) {
    int width = static_cast<int>(line.picture.size());
    return std::visit(
        [width](auto field) -> std::string {
            if constexpr (std::is_same_v<decltype(field), std::monostate>)
                return {};
            else
                return fixedWidth(plainDecimal(get(record(), field)), width);
        },
        line.edited);
}

// An edited line, edited until an entry is accepted or a command leaves the
// screen. The refresh runs before the acceptance, so that a command acts on
// the values stored before this edit; a refused entry is reported and edited
// again from the stored value. True when the screen is left.
bool numberLine(MortgageState& m, const Line& line) {
    const int hintSize = static_cast<int>(line.hint.size());
    for (;;) {
        if (hintSize > 0 && storedValue(line) == 0) PRINTAT(line.hint, line.row, HINT_COL, textColor());
        NumberEntry entry = editNumber(charsets().decimal, storedValue(line), storedText(line), line.row, line.col,
                                       textColor(), EXIT_KEY_COUNT);
        m.code = entry.code;
        if (hintSize > 0 && line.hintGoes == HintGoes::BeforeRefresh) showBlanks(hintSize, line.row, HINT_COL);
        if (refresh(m)) return true;
        if (hintSize > 0 && line.hintGoes == HintGoes::AfterRefresh) showBlanks(hintSize, line.row, HINT_COL);
        std::string refused = line.accept(entry);
        if (refused.empty()) return refresh(m);
        MSGBOX(refused);
    }
}

constexpr int HEADER_FIELDS = 3;  // the date, the client and the property
const int FIELD_COUNT = HEADER_FIELDS + static_cast<int>(std::count_if(std::begin(LINES), std::end(LINES), edited));

// True when the screen is left.
bool runField(MortgageState& m, int field) {
    switch (field) {
        case 1: return analysisDateField(m);
        case 2: return clientNameField(m);
        case 3: return propertyField(m);
    }
    int n = field - HEADER_FIELDS;
    for (const Line& line : LINES)
        if (edited(line) && --n == 0) return numberLine(m, line);
    fatal("mortgage data: no field " + std::to_string(field));
}

int nextField(int field, int code) {
    if (code == exitcode::Up) return std::max(field - 1, 1);
    return field == FIELD_COUNT ? 1 : field + 1;
}

}  // namespace

ClientScreen mortgageDataScreen(int recordCount) {
    MortgageState m{recordCount};
    drawScreen();
    if (refresh(m)) return m.next;
    for (int field = 1;; field = nextField(field, m.code))
        if (runField(m, field)) return m.next;
}

}  // namespace lodex

// The mortgage data screen: the loan of one client, its payment worked out
// after every field, and the commands that save, delete, report or move on.

#include <algorithm>
#include <cctype>
#include <cstring>

#include "clients/client_screens.h"
#include "clients/delete_client.h"
#include "clients/fixed_width.h"
#include "clients/lodex.h"
#include "clients/mortgage.h"
#include "clients/reports.h"
#include "dates/date.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "toolkit/fieldedit.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

using namespace client;

constexpr int FIELD_COUNT = 9;
constexpr int MONEY_WIDTH = 15;
constexpr int ANSWER_ATTR = 240;

constexpr const char* DOWN_PAYMENT_HINT = "Enter 1-100 percent or actual amount";
constexpr const char* TAXES_HINT = "Annual real estate taxes";
constexpr const char* INSURANCE_HINT = "Annual home insurance";

struct MortgageState {
    int recordCount;
    int code = exitcode::Enter;  // of the last field edit
    ClientScreen next = ClientScreen::Leave;
};

ClientRecord& record() { return lodex().current.record; }

int textColor() { return shared().textColor; }

// A record that has not reached the disk must not pass for saved: the
// reason is said and the screen stays, edits and all, so that the user can
// free some space and save again. False then.
bool saveCurrent() {
    LodexState& st = lodex();
    if (saveClient(st.clients, st.current)) return true;
    MSGBOX(cannotSaveText(CLIENT_FILE_NAME, st.clients.error));
    return false;
}

void showValues();
void drawScreen();

// True when the screen is left: no save wanted, or the record saved.
bool saveQuestion() {
    SharedSettings& s = shared();
    BOXDRAW(10, 26, 12, 56, 1, s.windowColor, s.windowColor);
    PRINTAT("Exit", 10, 27, s.windowColor);
    CENTERTEXT(11, "Do you want to save? Y/N", s.windowColor);
    PRINTAT("N", 11, 54, ANSWER_ATTR);
    KEYFLUSH();
    if (std::toupper(WAITKEY()) != 'Y' || saveCurrent()) return true;
    drawScreen();
    return false;
}

// False when the client was deleted; the deletion has then reopened the
// client file and rebuilt the client list. A deletion that failed has
// changed nothing on the disk: it is said and the client stays on the
// screen. Only a client file that cannot be opened again ends the program.
bool deleteQuestion() {
    LodexState& st = lodex();
    int answer = deleteClient(st.clients, st.current);
    if (answer != -1) return answer != 'Y';
    if (!st.clients.file.isOpen()) fatalFileError(st.clients.errorPath, st.clients.error);
    MSGBOX(std::string("Cannot delete the client: ") + std::strerror(st.clients.error));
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
        case exitcode::PgDn:
            m.next = ClientScreen::Qualification;
            return true;
        case exitcode::F2:
            if (!deleteQuestion()) {
                m.next = ClientScreen::Leave;
                return true;
            }
            break;
        case exitcode::F4: amortizationCommand(); break;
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

void showValues() {
    const ClientRecord& r = record();
    showClientHeader();
    showValue(get(r, PURCHASE_PRICE), PIC_MONEY, 8, 25);
    showValue(get(r, DOWN_PAYMENT), PIC_MONEY, 10, 25);
    MortgageFigures f = refreshMortgageData(record());
    showValue(f.mortgageAmount, PIC_MONEY, 11, 25);
    showValue(get(r, INTEREST_RATE), PIC_RATE, 12, 33);
    showValue(get(r, TERM), PIC_TERM, 13, 34);
    if (f.paymentShown) showValue(f.paymentPI, PIC_MONEY, 15, 25);
    else showBlanks(MONEY_WIDTH, 15, 25);
    showValue(f.taxesMonthly, PIC_MONEY, 17, 25);
    showValue(f.insuranceMonthly, PIC_MONEY, 18, 25);
    if (f.pitiShown) showValue(f.paymentPITI, PIC_MONEY, 20, 25);
    else showBlanks(MONEY_WIDTH, 20, 25);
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
    drawLabel("Purchase price     :", 8, 4);
    drawLabel("Down payment       :", 10, 4);
    drawLabel("Mortgage amount    :", 11, 4);
    drawLabel("Interest rate     %:", 12, 4);
    drawLabel("Term in years      :", 13, 4);
    drawLabel("Payment (P&I)      :", 15, 4);
    drawLabel("Real estate taxes  :", 17, 4);
    drawLabel("Home insurance     :", 18, 4);
    drawLabel("Payment (PITI)     :", 20, 4);
    BOTMSG("<F2>=delete  <F4>=amortize  <F9>=preview  <F10>=save  <PgDn>=qualify  <Esc>=exit",
           shared().windowColor);
}

// A number field of the record, edited from its stored value.
template <typename Field>
NumberEntry editStored(MortgageState& m, Field f, int row, int col, int width) {
    auto stored = get(record(), f);
    NumberEntry e = editNumber(charsets().decimal, stored, fixedWidth(plainDecimal(stored), width), row, col,
                               textColor(), EXIT_KEY_COUNT);
    m.code = e.code;
    return e;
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

// A checked number's acceptance: stores an accepted entry and gives an empty
// text, or gives the message that refuses it.
using Accept = std::string (*)(const NumberEntry& entry);

// A checked number, edited until an entry is accepted or a command leaves
// the screen. The refresh runs before the check, so that a command acts on
// the values stored before this edit; a refused entry is reported and edited
// again from the stored value. A hint shows while the stored value is 0 and
// goes as soon as the edit ends. True when the screen is left.
template <typename Field>
bool checkedNumber(MortgageState& m, Field f, int row, int col, int width, Accept accept,
                   std::string_view hint = {}) {
    for (;;) {
        if (!hint.empty() && get(record(), f) == 0) PRINTAT(hint, row, 42, textColor());
        NumberEntry entry = editStored(m, f, row, col, width);
        if (!hint.empty()) showBlanks(static_cast<int>(hint.size()), row, 42);
        if (refresh(m)) return true;
        std::string refused = accept(entry);
        if (refused.empty()) return refresh(m);
        MSGBOX(refused);
    }
}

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
bool annualField(MortgageState& m, Real64Field annual, Real64Field month, int row, const std::string& hint) {
    if (get(record(), annual) == 0) PRINTAT(hint, row, 42, textColor());
    NumberEntry entry = editStored(m, annual, row, 25, MONEY_WIDTH);
    if (refresh(m)) return true;
    showBlanks(static_cast<int>(hint.size()), row, 42);
    set(record(), annual, entry.value);
    set(record(), month, monthly(entry.value));
    return refresh(m);
}

// True when the screen is left.
bool runField(MortgageState& m, int field) {
    switch (field) {
        case 1: return analysisDateField(m);
        case 2: return clientNameField(m);
        case 3: return propertyField(m);
        case 4: return checkedNumber(m, PURCHASE_PRICE, 8, 25, MONEY_WIDTH, acceptPurchasePrice);
        case 5: return checkedNumber(m, DOWN_PAYMENT, 10, 25, MONEY_WIDTH, acceptDownPayment, DOWN_PAYMENT_HINT);
        case 6: return checkedNumber(m, INTEREST_RATE, 12, 33, 7, acceptInterestRate);
        case 7: return checkedNumber(m, TERM, 13, 34, 6, acceptTerm);
        case 8: return annualField(m, TAXES_ANNUAL, TAXES_MONTHLY, 17, TAXES_HINT);
        default: return annualField(m, INSURANCE_ANNUAL, INSURANCE_MONTHLY, 18, INSURANCE_HINT);
    }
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

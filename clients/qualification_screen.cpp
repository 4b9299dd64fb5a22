// The qualification screen: the client's incomes and debts against the loan,
// and the two ratios lenders compare with their limits.

#include <algorithm>
#include <array>
#include <optional>

#include "clients/client_screens.h"
#include "clients/fixed_width.h"
#include "clients/lodex.h"
#include "clients/mortgage.h"
#include "toolkit/fieldedit.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

using namespace client;

constexpr int FIELD_WIDTH = 12;
constexpr std::string_view RATIO = "####.#%";

struct QualificationField {
    Real64Field value;
    int row, col;
    bool annual;  // shows the hint "Annual" right of the field while edited
};

constexpr std::array<QualificationField, 7> FIELDS{{
    {BORROWER_INCOME_ANNUAL, 7, 23, true},
    {COBORROWER_INCOME_ANNUAL, 8, 23, true},
    {ADDITIONAL_INCOME_ANNUAL, 7, 61, true},
    {DUES_ANNUAL, 16, 23, true},
    {MORTGAGE_INSURANCE_ANNUAL, 17, 23, true},
    {CARD_BALANCES, 13, 66, false},
    {OTHER_PAYMENTS, 16, 66, false},
}};

void drawScreen() {
    drawClientLabels();
    showClientHeader();
    drawRule(6, 30, " GROSS INCOME ", 30);
    drawLabel("Borrower income  :", 7, 4);
    drawLabel("Additional income:", 7, 42);
    drawLabel("CoBorrower income:", 8, 4);
    drawLabel("Total income     :", 8, 42);
    std::string lines = std::string(2, '\xC4') + " HOUSING EXPENSE " + std::string(16, '\xC4') +
                        " ADDITIONAL DEBT " + std::string(22, '\xC4');
    CENTERTEXT(10, lines, shared().textColor);
    drawLabel("Purchase Price   :", 11, 4);
    drawLabel("Desired mortgage :", 12, 4);
    drawLabel("Total of all credit    ", 12, 42);
    drawLabel("Payment (P&I)    :", 13, 4);
    drawLabel("card balances         :", 13, 42);
    drawLabel("Real estate taxes:", 14, 4);
    drawLabel("Home insurance   :", 15, 4);
    drawLabel("Total of all other     ", 15, 42);
    drawLabel("Dues (assoc)     :", 16, 4);
    drawLabel("monthly payments      :", 16, 42);
    drawLabel("Mort insurance   :", 17, 4);
    drawLabel("Total housing exp:", 18, 4);
    drawLabel("Total fixed debt      :", 18, 42);
    drawRule(20, 33, " RATIOS ", 33);
    drawLabel("Housing ratio    :", 21, 4);
    PRINTAT("Maximum 28% (FHA 29%) housing ratio", 21, 40, shared().textColor);
    drawLabel("Debt/income ratio:", 22, 4);
    PRINTAT("Maximum 36% (FHA 41%) debt/income ratio", 22, 40, shared().textColor);
    BOTMSG("<PgUp>=mortgage data   <PgDn>=advantages", shared().windowColor);
}

void showValues() {
    const ClientRecord& r = lodex().current.record;
    QualificationFigures f = refreshQualification(lodex().current.record);
    showValue(f.borrowerMonthly, PIC_MONEY_SHORT, 7, 23);
    showValue(f.coBorrowerMonthly, PIC_MONEY_SHORT, 8, 23);
    showValue(f.additionalMonthly, PIC_MONEY_SHORT, 7, 61);
    showValue(f.totalIncome, PIC_MONEY_SHORT, 8, 61);
    showValue(get(r, PURCHASE_PRICE), PIC_MONEY_SHORT, 11, 23);
    showValue(get(r, MORTGAGE_AMOUNT), PIC_MONEY_SHORT, 12, 23);
    showValue(get(r, PAYMENT_PI), PIC_MONEY_SHORT, 13, 23);
    showValue(f.taxesMonthly, PIC_MONEY_SHORT, 14, 23);
    showValue(f.insuranceMonthly, PIC_MONEY_SHORT, 15, 23);
    showValue(f.duesMonthly, PIC_MONEY_SHORT, 16, 23);
    showValue(f.mortgageInsuranceMonthly, PIC_MONEY_SHORT, 17, 23);
    showValue(f.housingExpense, PIC_MONEY_SHORT, 18, 23);
    // The card payments stand where the balances are typed.
    showValue(f.cardPayments, PIC_MONEY_SHORT, 13, 66);
    showValue(f.otherPayments, PIC_MONEY_SHORT, 16, 66);
    showValue(f.fixedDebt, PIC_MONEY_SHORT, 18, 66);
    showValue(f.housingRatio, RATIO, 21, 25);
    showValue(f.debtRatio, RATIO, 22, 25);
}

// The screen to go to for the exit code, if it leaves this one; otherwise
// every value worked out and shown again.
std::optional<ClientScreen> refresh(int code) {
    if (code == exitcode::Esc || code == exitcode::PgUp) return ClientScreen::MortgageData;
    if (code == exitcode::PgDn) return ClientScreen::Advantages;
    showValues();
    return std::nullopt;
}

// Edits one field and stores what was typed: no entry is refused here.
int editField(const QualificationField& f) {
    SharedSettings& s = shared();
    if (f.annual) PRINTAT("Annual", f.row, f.col + FIELD_WIDTH, s.textColor);
    double stored = get(lodex().current.record, f.value);
    NumberEntry e = editNumber(charsets().decimal, stored, fixedWidth(plainDecimal(stored), FIELD_WIDTH), f.row,
                               f.col, s.textColor, EXIT_KEY_COUNT);
    set(lodex().current.record, f.value, e.value);
    if (f.annual) showBlanks(6, f.row, f.col + FIELD_WIDTH);
    return e.code;
}

}  // namespace

ClientScreen qualificationScreen() {
    drawScreenTitle("Mortgage Qualification");
    if (get(lodex().current.record, PAYMENT_PI) == 0) {
        MSGBOX(MSG_NO_MORTGAGE_DATA);
        return ClientScreen::MortgageData;
    }
    drawScreen();
    showValues();
    const int last = static_cast<int>(FIELDS.size()) - 1;
    for (int field = 0;;) {
        int code = editField(FIELDS[static_cast<std::size_t>(field)]);
        if (auto next = refresh(code)) return *next;
        if (code == exitcode::Up) {
            field = std::max(field - 1, 0);
        } else if (field == last) {
            showValues();  // once more before the cycle starts again
            field = 0;
        } else {
            ++field;
        }
    }
}

}  // namespace lodex

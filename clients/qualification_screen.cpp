// The qualification screen: the client's incomes and debts against the loan,
// and the two ratios lenders compare with their limits.

#include <algorithm>
#include <iterator>
#include <optional>
#include <variant>

#include "clients/client_screens.h"
#include "clients/fixed_width.h"
#include "clients/lodex.h"
#include "clients/mortgage.h"
#include "primitives/pictures.h"
#include "settings/shared_settings.h"
#include "toolkit/fieldedit.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

using namespace client;

constexpr std::string_view RATIO = "####.#%";
constexpr int ANNUAL_WIDTH = 6;  // "Annual"

// What a line shows: a figure just worked out, or a value the record holds.
using Shown = std::variant<std::monostate, double QualificationFigures::*, Real64Field>;

// One line of the screen: its label, the place and picture of its value
// (none for the first line of a two-line label), and for a line the user
// edits, its place in the order the fields are visited (from 1) and the
// record field the edit starts from and stores. An annual field shows the
// hint "Annual" right of it while it is edited. The edit is as wide as the
// picture.
struct Line {
    std::string_view label;
    int row, labelCol;
    int col = 0;
    std::string_view picture = {};
    Shown shown = {};
    int visit = 0;
    Real64Field edited = {};
    bool annual = false;
};

using F = QualificationFigures;

// The lines in the order their values are shown.
const Line LINES[] = {
    {"Borrower income  :", 7, 4, 23, PIC_MONEY_SHORT, &F::borrowerMonthly, 1, BORROWER_INCOME_ANNUAL, true},
    {"CoBorrower income:", 8, 4, 23, PIC_MONEY_SHORT, &F::coBorrowerMonthly, 2, COBORROWER_INCOME_ANNUAL, true},
    {"Additional income:", 7, 42, 61, PIC_MONEY_SHORT, &F::additionalMonthly, 3, ADDITIONAL_INCOME_ANNUAL, true},
    {"Total income     :", 8, 42, 61, PIC_MONEY_SHORT, &F::totalIncome},
    {"Purchase Price   :", 11, 4, 23, PIC_MONEY_SHORT, PURCHASE_PRICE},
    {"Desired mortgage :", 12, 4, 23, PIC_MONEY_SHORT, MORTGAGE_AMOUNT},
    {"Payment (P&I)    :", 13, 4, 23, PIC_MONEY_SHORT, PAYMENT_PI},
    {"Real estate taxes:", 14, 4, 23, PIC_MONEY_SHORT, &F::taxesMonthly},
    {"Home insurance   :", 15, 4, 23, PIC_MONEY_SHORT, &F::insuranceMonthly},
    {"Dues (assoc)     :", 16, 4, 23, PIC_MONEY_SHORT, &F::duesMonthly, 4, DUES_ANNUAL, true},
    {"Mort insurance   :", 17, 4, 23, PIC_MONEY_SHORT, &F::mortgageInsuranceMonthly, 5, MORTGAGE_INSURANCE_ANNUAL,
     true},
    {"Total housing exp:", 18, 4, 23, PIC_MONEY_SHORT, &F::housingExpense},
    {"Total of all credit    ", 12, 42},
    // The card payments stand where the balances are typed.
    {"card balances         :", 13, 42, 66, PIC_MONEY_SHORT, &F::cardPayments, 6, CARD_BALANCES},
    {"Total of all other     ", 15, 42},
    {"monthly payments      :", 16, 42, 66, PIC_MONEY_SHORT, &F::otherPayments, 7, OTHER_PAYMENTS},
    {"Total fixed debt      :", 18, 42, 66, PIC_MONEY_SHORT, &F::fixedDebt},
    {"Housing ratio    :", 21, 4, 25, RATIO, &F::housingRatio},
    {"Debt/income ratio:", 22, 4, 25, RATIO, &F::debtRatio},
};

const int FIELD_COUNT = static_cast<int>(
    std::count_if(std::begin(LINES), std::end(LINES), [](const Line& line) { return line.visit > 0; }));

// The edited line visited at place n.
const Line& visited(int n) {
    return *std::find_if(std::begin(LINES), std::end(LINES), [n](const Line& line) { return line.visit == n; });
}

void drawScreen() {
    drawClientLabels();
    showClientHeader();
    drawRule(6, 30, " GROSS INCOME ", 30);
    std::string lines = std::string(2, '\xC4') + " HOUSING EXPENSE " + std::string(16, '\xC4') + " ADDITIONAL DEBT " +
                        std::string(22, '\xC4');
    CENTERTEXT(10, lines, shared().textColor);
    drawRule(20, 33, " RATIOS ", 33);
    for (const Line& line : LINES) drawLabel(line.label, line.row, line.labelCol);
    PRINTAT("Maximum 28% (FHA 29%) housing ratio", 21, 40, shared().textColor);
    PRINTAT("Maximum 36% (FHA 41%) debt/income ratio", 22, 40, shared().textColor);
    BOTMSG("<PgUp>=mortgage data   <PgDn>=advantages", shared().windowColor);
}

void showValues() {
    ClientRecord& r = lodex().current.record;
    QualificationFigures f = refreshQualification(r);
    for (const Line& line : LINES) {
        if (auto figure = std::get_if<double F::*>(&line.shown))
            showValue(f.**figure, line.picture, line.row, line.col);
        if (auto stored = std::get_if<Real64Field>(&line.shown))
            showValue(get(r, *stored), line.picture, line.row, line.col);
    }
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
int editField(const Line& line) {
    SharedSettings& s = shared();
    const int width = static_cast<int>(line.picture.size());
    if (line.annual) PRINTAT("Annual", line.row, line.col + width, s.textColor);
    double stored = get(lodex().current.record, line.edited);
    NumberEntry e = editNumber(charsets().decimal, stored, fixedWidth(plainDecimal(stored), width), line.row, line.col,
                               s.textColor, EXIT_KEY_COUNT);
    set(lodex().current.record, line.edited, e.value);
    if (line.annual) showBlanks(ANNUAL_WIDTH, line.row, line.col + width);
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
    for (int field = 1;;) {
        int code = editField(visited(field));
        if (auto next = refresh(code)) return *next;
        if (code == exitcode::Up) {
            field = std::max(field - 1, 1);
        } else if (field == FIELD_COUNT) {
            showValues();  // once more before the cycle starts again
            field = 1;
        } else {
            ++field;
        }
    }
}

}  // namespace lodex

// The advantages of ownership screen: what the first month costs once the
// tax saving on mortgage interest and real estate taxes is counted.

#include <algorithm>
#include <iterator>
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

constexpr std::string_view BRACKET = "###.##%";
constexpr int NOTE_COL = 42;

// What a line shows: a value the record holds, a monthly amount of the
// refresh, or one of its working figures.
using Shown = std::variant<Real64Field, double AdvantagesRefresh::*, double AdvantagesFigures::*>;

// One line of the screen: its label, the place and picture of its value and
// the note right of it. The tax bracket is the one line the user edits, as
// wide as its picture.
struct Line {
    std::string_view label;
    int row, col;
    std::string_view picture;
    Shown shown;
    std::string_view note = {};
    bool edited = false;
};

using A = AdvantagesRefresh;
using F = AdvantagesFigures;

const Line LINES[] = {
    {"Purchase Price     :", 7, 25, PIC_MONEY, PURCHASE_PRICE},
    {"Down Payment       :", 8, 25, PIC_MONEY, DOWN_PAYMENT},
    {"Mortgage Amount    :", 9, 25, PIC_MONEY, MORTGAGE_AMOUNT},
    {"Payment (P&I)      :", 10, 25, PIC_MONEY, PAYMENT_PI},
    {"Real Estate Taxes  :", 11, 25, PIC_MONEY, &A::taxesMonthly},
    {"Home Insurance     :", 12, 25, PIC_MONEY, &A::insuranceMonthly},
    {"Gross Payment(PITI):", 13, 25, PIC_MONEY, PAYMENT_PITI},
    {"1st Month Interest :", 15, 25, PIC_MONEY, &F::firstMonthInterest},
    {"Monthly RE Taxes   :", 16, 25, PIC_MONEY, &A::taxesMonthly},
    {"Total Deductions   :", 17, 25, PIC_MONEY, &F::totalDeductions},
    {"Tax Bracket        :", 19, 33, BRACKET, TAX_BRACKET, "Enter Tax Bracket (15% to 33%)", true},
    {"Gross Payment(PITI):", 20, 25, PIC_MONEY, PAYMENT_PITI, "Gross monthly cost before tax"},
    {"Monthly SAVINGS    :", 21, 25, PIC_MONEY, &F::monthlySavings, "Savings per month"},
    {"Net Cost after Tax :", 22, 25, PIC_MONEY, &F::netCost, "Net monthly cost after tax advantages"},
};

const Line& bracketLine() {
    return *std::find_if(std::begin(LINES), std::end(LINES), [](const Line& line) { return line.edited; });
}

void drawScreen() {
    drawClientLabels();
    showClientHeader();
    drawRule(6, 30, " MORTGAGE DATA ", 30);
    drawRule(14, 22, " EXPENSE ITEMS FOR INCOME TAX ", 22);
    drawRule(18, 31, " ADVANTAGES ", 31);
    for (const Line& line : LINES) {
        drawLabel(line.label, line.row, 4);
        if (!line.note.empty()) PRINTAT(line.note, line.row, NOTE_COL, shared().textColor);
    }
}

double shownValue(const Shown& shown, const ClientRecord& r, const AdvantagesRefresh& a) {
    if (auto stored = std::get_if<Real64Field>(&shown)) return get(r, *stored);
    if (auto monthly = std::get_if<double A::*>(&shown)) return a.**monthly;
    return a.figures.*std::get<double F::*>(shown);
}

// Works the figures out from those of the last refresh and shows them.
void refresh(AdvantagesFigures& figures) {
    ClientRecord& r = lodex().current.record;
    AdvantagesRefresh a = refreshAdvantages(r, figures);
    figures = a.figures;
    for (const Line& line : LINES) showValue(shownValue(line.shown, r, a), line.picture, line.row, line.col);
}

}  // namespace

ClientScreen advantagesScreen() {
    drawScreenTitle("Advantages of Ownership");
    ClientRecord& r = lodex().current.record;
    if (get(r, PAYMENT_PI) == 0) {
        MSGBOX(MSG_NO_MORTGAGE_DATA);
        return ClientScreen::MortgageData;
    }
    AdvantagesFigures figures{};
    drawScreen();
    refresh(figures);
    BOTMSG("<PgDn>=mortgage data    <PgUp>=qualification", shared().windowColor);
    for (;;) {
        const Line& line = bracketLine();
        double stored = get(r, TAX_BRACKET);
        NumberEntry e = editNumber(charsets().digits, stored,
                                   fixedWidth(plainDecimal(stored), static_cast<int>(line.picture.size())), line.row,
                                   line.col, shared().textColor, EXIT_KEY_COUNT);
        // No key is acted on until the bracket is one the check accepts,
        // but Esc: it always leaves, and a bracket the check refuses is then
        // dropped, the stored one kept. A new client's bracket of 0 must not
        // lock the user in.
        std::string refused = taxBracketRefusal(e.text);
        if (!refused.empty() && e.code == exitcode::Esc) return ClientScreen::Qualification;
        if (!refused.empty()) {
            MSGBOX(refused);
            continue;
        }
        set(r, TAX_BRACKET, e.value);
        refresh(figures);
        if (e.code == exitcode::Esc || e.code == exitcode::PgUp) return ClientScreen::Qualification;
        if (e.code == exitcode::PgDn) return ClientScreen::MortgageData;
    }
}

}  // namespace lodex

// The advantages of ownership screen: what the first month costs once the
// tax saving on mortgage interest and real estate taxes is counted.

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

constexpr std::string_view BRACKET = "###.##%";
constexpr int BRACKET_WIDTH = 7;

void drawScreen() {
    int text = shared().textColor;
    drawClientLabels();
    showClientHeader();
    drawRule(6, 30, " MORTGAGE DATA ", 30);
    drawLabel("Purchase Price     :", 7, 4);
    drawLabel("Down Payment       :", 8, 4);
    drawLabel("Mortgage Amount    :", 9, 4);
    drawLabel("Payment (P&I)      :", 10, 4);
    drawLabel("Real Estate Taxes  :", 11, 4);
    drawLabel("Home Insurance     :", 12, 4);
    drawLabel("Gross Payment(PITI):", 13, 4);
    drawRule(14, 22, " EXPENSE ITEMS FOR INCOME TAX ", 22);
    drawLabel("1st Month Interest :", 15, 4);
    drawLabel("Monthly RE Taxes   :", 16, 4);
    drawLabel("Total Deductions   :", 17, 4);
    drawRule(18, 31, " ADVANTAGES ", 31);
    drawLabel("Tax Bracket        :", 19, 4);
    PRINTAT("Enter Tax Bracket (15% to 33%)", 19, 42, text);
    drawLabel("Gross Payment(PITI):", 20, 4);
    PRINTAT("Gross monthly cost before tax", 20, 42, text);
    drawLabel("Monthly SAVINGS    :", 21, 4);
    PRINTAT("Savings per month", 21, 42, text);
    drawLabel("Net Cost after Tax :", 22, 4);
    PRINTAT("Net monthly cost after tax advantages", 22, 42, text);
}

// Works the figures out from those of the last refresh and shows them.
void refresh(AdvantagesFigures& figures) {
    ClientRecord& r = lodex().current.record;
    AdvantagesRefresh a = refreshAdvantages(r, figures);
    figures = a.figures;
    showValue(get(r, PURCHASE_PRICE), PIC_MONEY, 7, 25);
    showValue(get(r, DOWN_PAYMENT), PIC_MONEY, 8, 25);
    showValue(get(r, MORTGAGE_AMOUNT), PIC_MONEY, 9, 25);
    showValue(get(r, PAYMENT_PI), PIC_MONEY, 10, 25);
    showValue(a.taxesMonthly, PIC_MONEY, 11, 25);
    showValue(a.insuranceMonthly, PIC_MONEY, 12, 25);
    showValue(get(r, PAYMENT_PITI), PIC_MONEY, 13, 25);
    showValue(figures.firstMonthInterest, PIC_MONEY, 15, 25);
    showValue(a.taxesMonthly, PIC_MONEY, 16, 25);
    showValue(figures.totalDeductions, PIC_MONEY, 17, 25);
    showValue(get(r, TAX_BRACKET), BRACKET, 19, 33);
    showValue(get(r, PAYMENT_PITI), PIC_MONEY, 20, 25);
    showValue(figures.monthlySavings, PIC_MONEY, 21, 25);
    showValue(figures.netCost, PIC_MONEY, 22, 25);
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
        double stored = get(r, TAX_BRACKET);
        NumberEntry e = editNumber(charsets().digits, stored, fixedWidth(plainDecimal(stored), BRACKET_WIDTH), 19,
                                   33, shared().textColor, EXIT_KEY_COUNT);
        // No key is acted on until the bracket is one the check accepts.
        std::string refused = taxBracketRefusal(e.text);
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

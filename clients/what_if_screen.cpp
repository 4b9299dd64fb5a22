// The What if screen: the current client's loan with extra principal, a lump
// sum or biweekly payments against the plain loan, and up to three loans
// side by side on the client's price and down payment. The figures are
// worked out again after every field, as on the mortgage data screen; the
// entries are kept for the run by client number (LodexState::whatIfs).

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "clients/client_screens.h"
#include "clients/fixed_width.h"
#include "clients/lodex.h"
#include "clients/mortgage.h"
#include "clients/report_lines.h"
#include "clients/reports.h"
#include "clients/what_if.h"
#include "primitives/pictures.h"
#include "settings/shared_settings.h"
#include "toolkit/fieldedit.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

constexpr int LABEL_COL = 4;
constexpr int VALUE_COL = 25;
// Loan k's column is 25 + 18 × (k − 1): 25, 43 and 61; terms print 6 and rates 5 columns further
// right.
constexpr int LOAN_COL = 25;   // the first loan's column
constexpr int LOAN_STEP = 18;  // from one loan's column to the next
// The plain, what-if and saved figures take three 16-wide columns from VALUE_COL: 25, 41 and 57.
constexpr int RESULT_WIDTH = 16;
constexpr std::string_view PIC_PAYMENT_NUMBER = "###";
constexpr std::string_view PIC_COUNT = "####";

constexpr const char* MSG_EXTRA = "Extra principal = $0 to $99,999,999";
constexpr const char* MSG_LUMP = "Lump sum = $0 to $99,999,999";
constexpr const char* MSG_BIWEEKLY = "Biweekly = Y or N";
constexpr const char* MSG_NO_LOAN = "Please enter mortgage data";

int textColor() { return shared().textColor; }

// The client's entries are made on first use by the map's operator[], keyed by the current client
// number; a new entry gets 15 and 30 years at the client's rate and a third choice of term 0, so
// every entry made here holds three choices.
WhatIfEntries& entries() {
    LodexState& st = lodex();
    WhatIfEntries& e = st.whatIfs[st.current.number];
    if (e.loans.empty()) {
        e.loans = defaultLoanChoices(st.current.record);
        e.loans.push_back({0, get(st.current.record, client::INTEREST_RATE)});  // a third, until given a term
    }
    return e;
}

// The payments the client's loan makes in the chosen mode.
int clientPeriodCount() {
    // Depends on the biweekly choice, so the lump sum's payment number is checked against the mode
    // in force.
    return periodCount(paymentCount(get(lodex().current.record, client::TERM)), entries().prepayment.biweekly);
}

std::string paymentNumberRefusal(double typed) {
    int most = clientPeriodCount();
    // Accepts only whole numbers from 0 to the count: with a count of 360, 12.5 and 361 are
    // refused and 0 and 360 kept.
    if (typed >= 0 && typed <= most && typed == std::floor(typed)) return "";
    return "Payment number = 0 to " + std::to_string(most);
}

void showText(const std::string& text, int row, int col, int width) {
    PRINTAT(blanks(width - static_cast<int>(text.size())) + text, row, col, textColor());
}

// Indexes e.loans up to 2, relying on the three choices entries() makes.
void showLoans(const std::vector<ComparedLoan>& loans) {
    for (std::size_t i = 0; i < 3; ++i) {
        int col = LOAN_COL + static_cast<int>(i) * LOAN_STEP;
        const WhatIfEntries& e = entries();
        showValue(e.loans[i].years, PIC_TERM, 18, col + 6);
        showValue(e.loans[i].rate, PIC_RATE, 19, col + 5);
        // The figure rows are blanked first, so a loan given term 0 loses the figures of its last
        // draw.
        for (int row = 20; row <= 23; ++row) showBlanks(static_cast<int>(PIC_MONEY_SHORT.size()), row, col);
        // A loan without a term is left out: blanks in its place.
        if (i >= loans.size() || loans[i].payments == 0) continue;
        const ComparedLoan& l = loans[i];
        showValue(l.paymentPI, PIC_MONEY_SHORT, 20, col);
        showValue(l.paymentPITI, PIC_MONEY_SHORT, 21, col);
        showValue(l.totalInterest, PIC_MONEY_SHORT, 22, col);
        showValue(l.totalPayments, PIC_MONEY_SHORT, 23, col);
    }
}

void showFigures() {
    showClientHeader();
    const ClientRecord& r = lodex().current.record;
    WhatIfEntries& e = entries();
    showValue(e.prepayment.extraPrincipal, PIC_MONEY_SHORT, 8, VALUE_COL);
    showValue(e.prepayment.lumpSum, PIC_MONEY_SHORT, 9, VALUE_COL);
    showValue(e.prepayment.lumpAt, PIC_PAYMENT_NUMBER, 9, 55);
    PRINTAT(e.prepayment.biweekly ? "Y" : "N", 10, VALUE_COL, textColor());

    // Everything is worked out again from the record and the entries at each call; nothing is kept
    // between fields.
    WhatIfFigures f = whatIf(loanTerms(r), e.prepayment);
    const LoanOutcome* sides[] = {&f.plain, &f.whatIf};
    for (int side = 0; side < 2; ++side) {
        const LoanOutcome& o = *sides[side];
        int col = VALUE_COL + side * RESULT_WIDTH;
        showText(PICFMT(o.payments, PIC_COUNT), 13, col, RESULT_WIDTH);
        // An undated walk shows an empty date picture in place of a payoff.
        showText(o.payoffDate.empty() ? "  -  -    " : o.payoffDate, 14, col, RESULT_WIDTH);
        showText(PICFMT(o.totalInterest, PIC_MONEY_SHORT), 15, col, RESULT_WIDTH);
    }
    showText(PICFMT(f.interestSaved, PIC_MONEY_SHORT), 13, VALUE_COL + 2 * RESULT_WIDTH, RESULT_WIDTH);
    showText(yearsAndMonths(f.monthsSaved), 14, VALUE_COL + 2 * RESULT_WIDTH, RESULT_WIDTH);

    showLoans(compareLoans(r, e.loans));
}

void drawScreen() {
    drawScreenTitle("What If");
    drawClientLabels();
    drawRule(6, 33, " WHAT IF ", 33);
    drawLabel("Extra principal    :", 8, LABEL_COL);
    drawLabel("Lump sum           :", 9, LABEL_COL);
    drawLabel("with payment", 9, 42);
    drawLabel("Biweekly (Y/N)     :", 10, LABEL_COL);
    drawLabel("Plain loan", 12, VALUE_COL + RESULT_WIDTH - 10);
    drawLabel("What if", 12, VALUE_COL + 2 * RESULT_WIDTH - 7);
    drawLabel("Saved", 12, VALUE_COL + 3 * RESULT_WIDTH - 5);
    drawLabel("Payments / saved   :", 13, LABEL_COL);
    drawLabel("Payoff / time saved:", 14, LABEL_COL);
    drawLabel("Total interest     :", 15, LABEL_COL);
    drawRule(16, 28, " LOANS SIDE BY SIDE ", 27);
    for (int i = 0; i < 3; ++i) drawLabel("Loan " + std::to_string(i + 1), 17, LOAN_COL + i * LOAN_STEP + 6);
    drawLabel("Term in years      :", 18, LABEL_COL);
    drawLabel("Interest rate     %:", 19, LABEL_COL);
    drawLabel("Payment (P&I)      :", 20, LABEL_COL);
    drawLabel("Payment (PITI)     :", 21, LABEL_COL);
    drawLabel("Total interest     :", 22, LABEL_COL);
    drawLabel("Total of payments  :", 23, LABEL_COL);
    BOTMSG("<F4>=schedule  <F9>=preview  <Esc>=back to the mortgage data", shared().windowColor);
}

// One numeric field: where it is, its picture, the value it starts from and
// the acceptance of an entry (the refusal's message, or empty when stored).
struct Field {
    int row, col;
    std::string_view picture;
    // Plain function pointers: the lambdas in FIELDS capture nothing and reach the entries through
    // e() and loan() at each call, so they always follow the current client.
    double (*stored)();
    std::string (*accept)(const NumberEntry& e);
};

WhatIfEntries& e() { return entries(); }
LoanChoice& loan(std::size_t i) { return entries().loans[i]; }

std::string acceptTerm(LoanChoice& l, const NumberEntry& n) {
    // A term of 0 leaves the loan out of the comparison.
    if (n.value == 0) {
        l.years = 0;
        return "";
    }
    std::string refused = termRefusal(n.value);
    if (refused.empty()) l.years = static_cast<float>(n.value);
    return refused;
}

std::string acceptRate(LoanChoice& l, const NumberEntry& n) {
    // The rate is checked on the typed text, then stored from the parsed value.
    std::string refused = interestRateRefusal(n.text);
    if (refused.empty()) l.rate = static_cast<float>(n.value);
    return refused;
}

const Field FIELDS[] = {
    {8, VALUE_COL, PIC_MONEY_SHORT, [] { return e().prepayment.extraPrincipal; },
     [](const NumberEntry& n) -> std::string {
         // Both money fields share the purchase price bound.
         if (n.value < 0 || n.value > MAX_PURCHASE_PRICE) return MSG_EXTRA;
         e().prepayment.extraPrincipal = n.value;
         return "";
     }},
    {9, VALUE_COL, PIC_MONEY_SHORT, [] { return e().prepayment.lumpSum; },
     [](const NumberEntry& n) -> std::string {
         if (n.value < 0 || n.value > MAX_PURCHASE_PRICE) return MSG_LUMP;
         e().prepayment.lumpSum = n.value;
         return "";
     }},
    {9, 55, PIC_PAYMENT_NUMBER, [] { return static_cast<double>(e().prepayment.lumpAt); },
     [](const NumberEntry& n) -> std::string {
         // The count used is that of the current biweekly choice.
         std::string refused = paymentNumberRefusal(n.value);
         if (refused.empty()) e().prepayment.lumpAt = static_cast<int>(n.value);
         return refused;
     }},
    {18, LOAN_COL + 6, PIC_TERM, [] { return static_cast<double>(loan(0).years); },
     [](const NumberEntry& n) { return acceptTerm(loan(0), n); }},
    {19, LOAN_COL + 5, PIC_RATE, [] { return static_cast<double>(loan(0).rate); },
     [](const NumberEntry& n) { return acceptRate(loan(0), n); }},
    {18, LOAN_COL + LOAN_STEP + 6, PIC_TERM, [] { return static_cast<double>(loan(1).years); },
     [](const NumberEntry& n) { return acceptTerm(loan(1), n); }},
    {19, LOAN_COL + LOAN_STEP + 5, PIC_RATE, [] { return static_cast<double>(loan(1).rate); },
     [](const NumberEntry& n) { return acceptRate(loan(1), n); }},
    {18, LOAN_COL + 2 * LOAN_STEP + 6, PIC_TERM, [] { return static_cast<double>(loan(2).years); },
     [](const NumberEntry& n) { return acceptTerm(loan(2), n); }},
    {19, LOAN_COL + 2 * LOAN_STEP + 5, PIC_RATE, [] { return static_cast<double>(loan(2).rate); },
     [](const NumberEntry& n) { return acceptRate(loan(2), n); }},
};

constexpr int BIWEEKLY_FIELD = 3;  // after the lump sum's payment number
// Field numbers run 1 to 10: 1 to 3 the extra principal, lump sum and its payment number, 4 the
// biweekly flag, 5 to 10 the term and rate of each loan.
constexpr int FIELD_COUNT = static_cast<int>(std::size(FIELDS)) + 1;

// The command of an exit code: true when the screen is left.
bool command(int code) {
    if (code == exitcode::Esc) return true;
    // After F4 or F9 only the labels are redrawn here; the figures come back when the loop in
    // whatIfScreen calls showFigures, since command then returns false.
    if (code == exitcode::F4 || code == exitcode::F9) {
        if (code == exitcode::F4)
            whatIfScheduleCommand(entries().prepayment);
        else
            prepaymentAnalysisCommand(entries());
        drawScreen();
    }
    return false;
}

// Each field is edited until its entry is accepted; the figures follow.
// Returns the exit code of the edit.
int numberField(const Field& f) {
    for (;;) {
        double stored = f.stored();
        int width = static_cast<int>(f.picture.size());
        // The edit starts from the stored value written plainly and fitted to the picture's width.
        NumberEntry n = editNumber(charsets().decimal, stored, fixedWidth(plainDecimal(stored), width), f.row, f.col,
                                   textColor(), EXIT_KEY_COUNT);
        // Esc leaves the field with the stored value untouched; the typed text is never offered to
        // accept.
        if (n.code == exitcode::Esc) return n.code;
        std::string refused = f.accept(n);
        if (refused.empty()) return n.code;
        // A refused entry changes nothing, so the next pass starts again from the stored value.
        MSGBOX(refused);
    }
}

int biweeklyField() {
    for (;;) {
        std::string text = entries().prepayment.biweekly ? "Y" : "N";
        int code = FIELDEDIT(charsets().text, text, 10, VALUE_COL, textColor(), EXIT_KEY_COUNT);
        if (code == exitcode::Esc) return code;
        // Only the first character counts, in either case; an empty field becomes a blank and is
        // refused.
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text.empty() ? ' ' : text[0])));
        if (c == 'Y' || c == 'N') {
            // The flag is set first so that clientPeriodCount below counts in the new mode.
            entries().prepayment.biweekly = c == 'Y';
            // A lump sum's payment number beyond the new count is dropped.
            if (entries().prepayment.lumpAt > clientPeriodCount()) entries().prepayment.lumpAt = 0;
            return code;
        }
        MSGBOX(MSG_BIWEEKLY);
    }
}

int runField(int field) {
    if (field == BIWEEKLY_FIELD + 1) return biweeklyField();
    // Maps field numbers past the biweekly flag two back and the rest one back: field 3 is
    // FIELDS[2], field 5 FIELDS[3], field 10 FIELDS[8].
    std::size_t i = static_cast<std::size_t>(field > BIWEEKLY_FIELD + 1 ? field - 2 : field - 1);
    return numberField(FIELDS[i]);
}

}  // namespace

void whatIfScreen() {
    // The negated test also refuses a NaN payment; with no payment there is no loan to vary.
    if (!(get(lodex().current.record, client::PAYMENT_PI) > 0)) {
        MSGBOX(MSG_NO_LOAN);
        return;
    }
    drawScreen();
    showFigures();
    for (int field = 1;;) {
        int code = runField(field);
        // Only Esc leaves; every other exit code goes on to the next field.
        if (command(code)) return;
        // Figures follow each accepted field and each command run by F4 or F9.
        showFigures();
        // Up moves back and stops at field 1; any other key moves on, wrapping from 10 to 1.
        if (code == exitcode::Up)
            field = std::max(field - 1, 1);
        else
            field = field == FIELD_COUNT ? 1 : field + 1;
    }
}

}  // namespace lodex

/*
 * Builds the printed loan amortization schedule as report lines. scheduleLines first walks the
 * loan once through paymentSchedule (pass 1), then fills a Schedule in a fixed order: page header,
 * loan summary, column header, opening balance, one line per payment with year totals and page
 * breaks, and a closing page eject. Schedule::add stores each line at REPORT_WIDTH and cuts the
 * report at AMORTIZATION_MAX_LINES. The page count in linesOnPage is kept by the callers, not by
 * add. BUILDAMORT uses the record's own terms; whatIfSchedule adds a prepayment, and hasExtras
 * then switches every line to the layout with an extra principal column.
 */
#include "clients/amortization.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "clients/report_lines.h"
#include "primitives/pictures.h"
#include "toolkit/trim.h"

namespace lodex {

namespace {

// After a payment line brings linesOnPage to 60, paymentLines breaks the page. The blank and eject
// lines it adds there are not counted.
constexpr int PAGE_FULL = 60;
// The summary block is 15 lines but the page count takes 17 for it.
constexpr int SUMMARY_LINES_COUNTED = 17;

constexpr std::string_view PIC_SUMMARY_MONEY = "$$#####,###.##";
constexpr std::string_view PIC_PAYMENT = "$$###,###.##";
constexpr std::string_view PIC_COUNT = "####";
// The columns of the payment lines and the yearly totals.
constexpr std::string_view PIC_PAYMENT_COLUMN = "#####,###.##";
constexpr std::string_view PIC_PART_COLUMN = "######,###.##";  // interest, principal
constexpr std::string_view PIC_BALANCE_COLUMN = "########,###.##";
constexpr std::string_view PIC_ACCUMULATED = "#######,###.##";  // and the opening balance
// The columns of a schedule with extra principal, which takes its own column
// in the same 78.
constexpr std::string_view PIC_EXTRA_SMALL_COLUMN = "#####,###.##";   // payment, interest
constexpr std::string_view PIC_EXTRA_LARGE_COLUMN = "######,###.##";  // extra, principal, balance

// Pads on the left so the text ends at `width`. For example, "Extra" in 13 gets 8 blanks.
std::string rightAligned(std::string_view text, int width) {
    return blanks(width - static_cast<int>(text.size())) + std::string(text);
}

// The report being built, with its page bookkeeping.
struct Schedule {
    // Each stored line is exactly REPORT_WIDTH characters, padded with spaces or cut by add.
    std::vector<std::string> lines;
    // Set once the limit is reached. From then on add drops every line, including the final page
    // eject.
    bool full = false;
    std::int16_t page = 0;
    // add never changes this count. pageHeader counts 1, columnHeader 3, scheduleLines 17 for the
    // summary, paymentLines 1 per payment and 4 per year block.
    std::int16_t linesOnPage = 0;
    std::string today;
    bool extraColumn = false;  // the what-if schedule's layout

    void add(std::string text) {
        if (full) return;
        // With 999 lines stored, 999 + 1 reaches 1000, so a blank line becomes the 1000th and last
        // line.
        if (lines.size() + 1 >= AMORTIZATION_MAX_LINES) {
            // The line that reaches the limit is not stored: it stays empty.
            lines.push_back(reportLine(""));
            full = true;
            return;
        }
        text.resize(REPORT_WIDTH, ' ');
        lines.push_back(std::move(text));
    }

    // Resets the count before counting its own line, and numbers pages from 1. The counters still
    // change after the report is full.
    void pageHeader() {
        linesOnPage = 0;
        ++page;
        add(today + blanks(18) + "LOAN AMORTIZATION SCHEDULE" + blanks(17) + "Page " + std::to_string(page));
        ++linesOnPage;
    }

    void columnHeader() {
        std::string rule(REPORT_WIDTH, '=');
        add(rule);
        // The extra layout's titles are 16 + 11 + 13 + 12 + 13 + 13 = 78 characters wide.
        add(extraColumn ? "Pmt#     Date   " + rightAligned("Payment", 11) + rightAligned("Extra", 13) +
                              rightAligned("Interest", 12) + rightAligned("Principal", 13) + rightAligned("Balance", 13)
                        : "Pmt#      Date         Payment       Interest       Principal          Balance");
        add(rule);
        linesOnPage += 3;
    }
};

// A date of the schedule as printed: blank in a schedule without dates.
std::string shownDate(const std::string& dashed) { return dashed.empty() ? reportDate("") : dashed; }

std::string shownYear(const PaymentSchedule& t, const YearTotals& y) {
    // Four blanks keep the width of the four-character year picture in a schedule without dates.
    return t.dated ? PICFMT(y.calendarYear, PIC_COUNT) : blanks(4);
}

// Percent of the payments done. With n = 360 and h = 180: 180 / 359 * 100 = 50.14, printed as 50.
// At h = 359 it reaches 100.
void showProgress(const AmortizationProgress& progress, int h, int n) {
    if (!progress.step) return;
    progress.step(static_cast<int>(std::lround(static_cast<double>(h) / (n - 1) * 100)));
}

void startPass(const AmortizationProgress& progress, int pass) {
    if (progress.passStarts) progress.passStarts(pass);
}

// Adds 15 lines in the plain layout and 16 in the extra layout, which prints one more payment
// line. scheduleLines counts it as 17 either way.
void summary(Schedule& sch, const ClientRecord& r, const std::string& agentName, const LoanTerms& loan,
             const PaymentSchedule& t) {
    double amount = get(r, client::MORTGAGE_AMOUNT);
    const ScheduleSummary sum = scheduleSummary(t);
    sch.add(" ");
    sch.add(blanks(44) + "Agent: " + TRIMBOTH(agentName));
    sch.add("Prepared for: " + TRIMBOTH(get(r, client::CLIENT_NAME)));
    sch.add(" ");
    sch.add("Property....: " + TRIMBOTH(get(r, client::PROPERTY)));
    sch.add(" ");
    // 33 + 13 + 32 characters make the full 78.
    sch.add(std::string(33, '=') + " LOAN DETAIL " + std::string(32, '='));
    sch.add("Loan amount   " + PICFMT(amount, PIC_SUMMARY_MONEY) + blanks(19) + "Total principal  " +
            PICFMT(sum.principalPaid, PIC_SUMMARY_MONEY));
    sch.add("Interest rate%       " + PICFMT(get(r, client::INTEREST_RATE), PIC_RATE) + blanks(19) +
            "Total interest   " + PICFMT(t.totalInterest, PIC_SUMMARY_MONEY));
    sch.add("Term in years         " + PICFMT(get(r, client::TERM), PIC_TERM) + blanks(19) + "Balance          " +
            PICFMT(t.closingBalance, PIC_SUMMARY_MONEY));
    sch.add("Payments per year        " + PICFMT(periodsPerYear(loan), "###") + blanks(19) + "Loan Total       " +
            PICFMT(sum.loanTotal, PIC_SUMMARY_MONEY));
    std::string payment = "Payment         " + PICFMT(get(r, client::PAYMENT_PI), PIC_PAYMENT);
    if (sch.extraColumn) {
        // The terms that make this schedule differ from the plain one.
        if (loan.biweekly) payment += " a month; biweekly " + PICFMT(t.regularPayment, PIC_PAYMENT);
        sch.add(payment);
        // Without a lump sum (lumpAt not positive), both the lump amount and its payment number
        // print as 0.
        sch.add("Extra principal " + PICFMT(loan.extraPrincipal, PIC_PAYMENT) + " each payment; lump sum " +
                PICFMT(loan.lumpAt > 0 ? loan.lumpSum : 0, PIC_PAYMENT) + " with pmt " +
                PICFMT(loan.lumpAt > 0 ? loan.lumpAt : 0, PIC_COUNT));
    } else {
        sch.add(payment);
    }
    sch.add("First payment due " + shownDate(t.firstDate) + blanks(11) + PICFMT(sum.regularCount, PIC_COUNT) +
            " pmts @ " + PICFMT(t.regularPayment, PIC_PAYMENT) + " " + PICFMT(sum.regularTotal, PIC_SUMMARY_MONEY));
    sch.add("Last payment due  " + shownDate(t.lastDate) + blanks(12) + "plus a final payment of " +
            PICFMT(t.finalPayment, PIC_SUMMARY_MONEY));
    sch.add(blanks(47) + "Total" + blanks(12) + PICFMT(sum.paymentsTotal, PIC_SUMMARY_MONEY));
}

// Formats the payment column; the regular payment is the same on every line
// but the last, so its text is kept.
struct PaymentColumn {
    double value = 0;
    std::string text;
    // The empty-text test makes the first call format even a payment of 0, which equals the
    // initial value. The returned text is replaced on the next call with a different payment.
    const std::string& operator()(double payment) {
        if (text.empty() || payment != value) {
            value = payment;
            text = PICFMT(payment, PIC_PAYMENT_COLUMN);
        }
        return text;
    }
};

std::string extraPaymentLine(const ScheduledPayment& p) {
    return PICFMT(p.number, PIC_COUNT) + " " + shownDate(p.date) + PICFMT(p.payment, PIC_EXTRA_SMALL_COLUMN) +
           PICFMT(p.extra, PIC_EXTRA_LARGE_COLUMN) + PICFMT(p.interest, PIC_EXTRA_SMALL_COLUMN) +
           PICFMT(p.principal, PIC_EXTRA_LARGE_COLUMN) + PICFMT(p.balance, PIC_EXTRA_LARGE_COLUMN);
}

// Reserving REPORT_WIDTH lets the pieces be appended without growing the string.
std::string paymentLine(const ScheduledPayment& p, PaymentColumn& paymentText) {
    std::string line;
    line.reserve(REPORT_WIDTH);
    line += PICFMT(p.number, PIC_COUNT);
    line += "   ";
    line += shownDate(p.date);
    line += ' ';
    line += paymentText(p.payment);
    line += "  ";
    line += PICFMT(p.interest, PIC_PART_COLUMN);
    line += "   ";
    line += PICFMT(p.principal, PIC_PART_COLUMN);
    line += "  ";
    line += PICFMT(p.balance, PIC_BALANCE_COLUMN);
    return line;
}

// Adds four lines in either layout (blank, year total, accumulated, blank), which is why
// paymentLines adds 4. The balance shown is that of the year's last payment.
void yearBlock(Schedule& sch, const std::string& year, const ScheduledPayment& p, const YearTotals& y) {
    sch.add(" ");
    if (sch.extraColumn) {
        sch.add("Total for    " + year + blanks(23) + PICFMT(y.interest, PIC_EXTRA_SMALL_COLUMN) +
                PICFMT(y.principal, PIC_EXTRA_LARGE_COLUMN) + PICFMT(p.balance, PIC_EXTRA_LARGE_COLUMN));
        sch.add(blanks(15) + "Accumulated" + blanks(14) + PICFMT(p.totalInterest, PIC_EXTRA_SMALL_COLUMN) +
                PICFMT(p.totalPrincipal, PIC_EXTRA_LARGE_COLUMN));
        sch.add(" ");
        return;
    }
    sch.add("Total for    " + year + blanks(15) + PICFMT(y.interest, PIC_PART_COLUMN) + blanks(3) +
            PICFMT(y.principal, PIC_PART_COLUMN) + blanks(2) + PICFMT(p.balance, PIC_BALANCE_COLUMN));
    sch.add(blanks(15) + "Accumulated     " + PICFMT(p.totalInterest, PIC_ACCUMULATED) + blanks(2) +
            PICFMT(p.totalPrincipal, PIC_ACCUMULATED));
    sch.add(" ");
}

void paymentLines(Schedule& sch, const PaymentSchedule& t, int n, const AmortizationProgress& progress) {
    PaymentColumn paymentText;
    // For each payment: its line, then the page break check, then the year block. A year block can
    // therefore take a page past 60 lines until the next payment line triggers the break.
    for (const ScheduledPayment& p : t.payments) {
        if (sch.full) break;
        sch.add(sch.extraColumn ? extraPaymentLine(p) : paymentLine(p, paymentText));
        ++sch.linesOnPage;
        if (sch.linesOnPage >= PAGE_FULL) {
            sch.add(" ");
            // After the new headers linesOnPage is 4: 1 for the page header and 3 for the column
            // header.
            sch.add(pageEjectLine());
            sch.pageHeader();
            sch.columnHeader();
        }
        if (p.yearEnds) {
            yearBlock(sch, shownYear(t, *p.yearEnds), p, *p.yearEnds);
            sch.linesOnPage += 4;
        }
        // Stops at the first payment that leaves no balance above 0, before its progress step is
        // shown.
        if (!(p.balance > 0)) break;
        showProgress(progress, p.number, n);
    }
}

}  // namespace

ScheduleSummary scheduleSummary(const PaymentSchedule& t) {
    ScheduleSummary s;
    // Every payment but the last counts as regular. 360 payments give 359, and no payment gives
    // max(0, 1) - 1 = 0.
    s.regularCount = std::max(static_cast<int>(t.payments.size()), 1) - 1;
    s.regularTotal = s.regularCount * t.regularPayment;
    // Every schedule that has a payment ends with a balance of 0; one
    // without any payment has paid no principal, which "total principal -
    // closing balance" would show as minus the loan.
    s.principalPaid = t.payments.empty() ? 0 : t.totalPrincipal - t.closingBalance;
    // With extras the payments before the last paid more than the regular
    // one; without, this adds nothing.
    double extrasBefore = t.payments.empty() ? 0 : t.totalExtra - t.payments.back().extra;
    // For example, 359 regular payments, the final payment and any extras paid before the last
    // payment.
    s.paymentsTotal = s.regularTotal + t.finalPayment + extrasBefore;
    s.loanTotal = t.totalPaid();
    return s;
}

LoanTerms loanTerms(const ClientRecord& r) {
    LoanTerms loan;
    loan.amount = get(r, client::MORTGAGE_AMOUNT);
    loan.rate = decimalValue(get(r, client::INTEREST_RATE));
    loan.payments = paymentCount(get(r, client::TERM));
    loan.payment = get(r, client::PAYMENT_PI);
    loan.firstDate = paddedText(r, client::FIRST_PAYMENT_DATE);
    return loan;
}

namespace {

std::vector<std::string> scheduleLines(const ClientRecord& r, const LoanTerms& loan, const std::string& agentName,
                                       const std::string& today, const AmortizationProgress& progress) {
    int n = loan.payments;

    startPass(progress, 1);
    // Pass 1 reports its progress through the same percent step as pass 2.
    PaymentSchedule t = paymentSchedule(loan, [&](int h) { showProgress(progress, h, n); });

    Schedule sch;
    // The estimate allows one line per payment, 4 per year block, 6 per page break (blank, eject,
    // page header, 3 column header lines) taken as one per 50 payments, and 32 more. For n = 360:
    // 360 + 120 + 42 + 32 = 554.
    sch.lines.reserve(static_cast<std::size_t>(n + n / 12 * 4 + n / 50 * 6 + 32));
    sch.today = today;
    // Must be set before summary and columnHeader, which both read it.
    sch.extraColumn = hasExtras(loan);
    // Comes first: it starts page 1 and resets the count that the summary's 17 is added to.
    sch.pageHeader();
    summary(sch, r, agentName, loan, t);
    sch.linesOnPage += SUMMARY_LINES_COUNTED;
    startPass(progress, 2);
    sch.columnHeader();
    // The opening balance, right-aligned: 64 blanks and a 14-character picture make 78.
    sch.add(blanks(64) + PICFMT(get(r, client::MORTGAGE_AMOUNT), PIC_ACCUMULATED));
    ++sch.linesOnPage;
    paymentLines(sch, t, n, progress);
    sch.add(pageEjectLine());
    return std::move(sch.lines);
}

}  // namespace

std::vector<std::string> BUILDAMORT(const ClientRecord& r, const std::string& agentName, const std::string& today,
                                    const AmortizationProgress& progress) {
    return scheduleLines(r, loanTerms(r), agentName, today, progress);
}

std::vector<std::string> whatIfSchedule(const ClientRecord& r, const Prepayment& prepayment,
                                        const std::string& agentName, const std::string& today) {
    // The empty progress makes startPass and showProgress do nothing.
    return scheduleLines(r, withPrepayment(loanTerms(r), prepayment), agentName, today, {});
}

}  // namespace lodex

#include "clients/amortization.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "clients/report_lines.h"
#include "primitives/pictures.h"
#include "toolkit/trim.h"

namespace lodex {

namespace {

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

// The report being built, with its page bookkeeping.
struct Schedule {
    std::vector<std::string> lines;
    bool full = false;
    std::int16_t page = 0;
    std::int16_t linesOnPage = 0;
    std::string today;

    void add(std::string text) {
        if (full) return;
        if (lines.size() + 1 >= AMORTIZATION_MAX_LINES) {
            // The line that reaches the limit is not stored: it stays empty.
            lines.push_back(reportLine(""));
            full = true;
            return;
        }
        text.resize(REPORT_WIDTH, ' ');
        lines.push_back(std::move(text));
    }

    void pageHeader() {
        linesOnPage = 0;
        ++page;
        add(today + blanks(18) + "LOAN AMORTIZATION SCHEDULE" + blanks(17) + "Page " + std::to_string(page));
        ++linesOnPage;
    }

    void columnHeader() {
        std::string rule(REPORT_WIDTH, '=');
        add(rule);
        add("Pmt#      Date         Payment       Interest       Principal          Balance");
        add(rule);
        linesOnPage += 3;
    }
};

// A date of the schedule as printed: blank in a schedule without dates.
std::string shownDate(const std::string& dashed) { return dashed.empty() ? reportDate("") : dashed; }

std::string shownYear(const PaymentSchedule& t, const YearTotals& y) {
    return t.dated ? PICFMT(y.calendarYear, PIC_COUNT) : blanks(4);
}

void showProgress(const AmortizationProgress& progress, int h, int n) {
    if (!progress.step) return;
    progress.step(static_cast<int>(std::lround(static_cast<double>(h) / (n - 1) * 100)));
}

void startPass(const AmortizationProgress& progress, int pass) {
    if (progress.passStarts) progress.passStarts(pass);
}

void summary(Schedule& sch, const ClientRecord& r, const std::string& agentName, const PaymentSchedule& t) {
    double amount = get(r, client::MORTGAGE_AMOUNT);
    const ScheduleSummary sum = scheduleSummary(t);
    sch.add(" ");
    sch.add(blanks(44) + "Agent: " + TRIMBOTH(agentName));
    sch.add("Prepared for: " + TRIMBOTH(get(r, client::CLIENT_NAME)));
    sch.add(" ");
    sch.add("Property....: " + TRIMBOTH(get(r, client::PROPERTY)));
    sch.add(" ");
    sch.add(std::string(33, '=') + " LOAN DETAIL " + std::string(32, '='));
    sch.add("Loan amount   " + PICFMT(amount, PIC_SUMMARY_MONEY) + blanks(19) + "Total principal  " +
            PICFMT(sum.principalPaid, PIC_SUMMARY_MONEY));
    sch.add("Interest rate%       " + PICFMT(get(r, client::INTEREST_RATE), PIC_RATE) + blanks(19) +
            "Total interest   " + PICFMT(t.totalInterest, PIC_SUMMARY_MONEY));
    sch.add("Term in years         " + PICFMT(get(r, client::TERM), PIC_TERM) + blanks(19) + "Balance          " +
            PICFMT(t.closingBalance, PIC_SUMMARY_MONEY));
    sch.add("Payments per year        " + PICFMT(12, "###") + blanks(19) + "Loan Total       " +
            PICFMT(sum.loanTotal, PIC_SUMMARY_MONEY));
    sch.add("Payment         " + PICFMT(get(r, client::PAYMENT_PI), PIC_PAYMENT));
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
    const std::string& operator()(double payment) {
        if (text.empty() || payment != value) {
            value = payment;
            text = PICFMT(payment, PIC_PAYMENT_COLUMN);
        }
        return text;
    }
};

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

void yearBlock(Schedule& sch, const std::string& year, const ScheduledPayment& p, const YearTotals& y) {
    sch.add(" ");
    sch.add("Total for    " + year + blanks(15) + PICFMT(y.interest, PIC_PART_COLUMN) + blanks(3) +
            PICFMT(y.principal, PIC_PART_COLUMN) + blanks(2) + PICFMT(p.balance, PIC_BALANCE_COLUMN));
    sch.add(blanks(15) + "Accumulated     " + PICFMT(p.totalInterest, PIC_ACCUMULATED) + blanks(2) +
            PICFMT(p.totalPrincipal, PIC_ACCUMULATED));
    sch.add(" ");
}

void paymentLines(Schedule& sch, const PaymentSchedule& t, int n, const AmortizationProgress& progress) {
    PaymentColumn paymentText;
    for (const ScheduledPayment& p : t.payments) {
        if (sch.full) break;
        sch.add(paymentLine(p, paymentText));
        ++sch.linesOnPage;
        if (sch.linesOnPage >= PAGE_FULL) {
            sch.add(" ");
            sch.add(pageEjectLine());
            sch.pageHeader();
            sch.columnHeader();
        }
        if (p.yearEnds) {
            yearBlock(sch, shownYear(t, *p.yearEnds), p, *p.yearEnds);
            sch.linesOnPage += 4;
        }
        if (!(p.balance > 0)) break;
        showProgress(progress, p.number, n);
    }
}

}  // namespace

ScheduleSummary scheduleSummary(const PaymentSchedule& t) {
    ScheduleSummary s;
    s.regularCount = std::max(static_cast<int>(t.payments.size()), 1) - 1;
    s.regularTotal = s.regularCount * t.regularPayment;
    // Every schedule that has a payment ends with a balance of 0; one
    // without any payment has paid no principal, which "total principal -
    // closing balance" would show as minus the loan.
    s.principalPaid = t.payments.empty() ? 0 : t.totalPrincipal - t.closingBalance;
    s.paymentsTotal = s.regularTotal + t.finalPayment;
    s.loanTotal = t.totalPrincipal + t.totalInterest;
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

std::vector<std::string> BUILDAMORT(const ClientRecord& r, const std::string& agentName, const std::string& today,
                                    const AmortizationProgress& progress) {
    LoanTerms loan = loanTerms(r);
    int n = loan.payments;

    startPass(progress, 1);
    PaymentSchedule t = paymentSchedule(loan, [&](int h) { showProgress(progress, h, n); });

    Schedule sch;
    sch.lines.reserve(static_cast<std::size_t>(n + n / 12 * 4 + n / 50 * 6 + 32));
    sch.today = today;
    sch.pageHeader();
    summary(sch, r, agentName, t);
    sch.linesOnPage += SUMMARY_LINES_COUNTED;
    startPass(progress, 2);
    sch.columnHeader();
    sch.add(blanks(64) + PICFMT(get(r, client::MORTGAGE_AMOUNT), PIC_ACCUMULATED));
    ++sch.linesOnPage;
    paymentLines(sch, t, n, progress);
    sch.add(pageEjectLine());
    return std::move(sch.lines);
}

}  // namespace lodex

#include "clients/amortization.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "clients/report_lines.h"
#include "dates/date.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"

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

int yearOf(const std::string& dashed) { return std::atoi(dashed.c_str() + 6); }

// The payment dates, stepped a month at a time from the first. A first
// payment date that is no valid date (blank, or damaged in the file) gives a
// schedule without dates: every date prints blank, as the record's date does,
// rather than being stepped into such dates as 01-00-0000, and the years
// still close every twelve payments, without a number.
struct PaymentCalendar {
    bool dated = false;
    std::string date;  // dashed; without dates, a stand-in from a January

    explicit PaymentCalendar(std::string_view firstDate) {
        DateParts parts;
        dated = DATECHECK(firstDate, parts) == 0;
        date = dated ? dashedDate(firstDate) : "01-01-2000";
    }

    // A date or year of the calendar as the schedule prints it.
    std::string shown(const std::string& d) const { return dated ? d : reportDate(""); }
    std::string yearShown(int year) const { return dated ? PICFMT(year, PIC_COUNT) : blanks(4); }
};

void showProgress(const AmortizationProgress& progress, int h, int n) {
    if (!progress.step) return;
    progress.step(static_cast<int>(std::lround(static_cast<double>(h) / (n - 1) * 100)));
}

void startPass(const AmortizationProgress& progress, int pass) {
    if (progress.passStarts) progress.passStarts(pass);
}

AmortizationPass freshPass(const ClientRecord& r) {
    AmortizationPass s;
    s.balance = get(r, client::MORTGAGE_AMOUNT);
    s.payment = get(r, client::PAYMENT_PI);
    return s;
}

// What pass 1 finds for the summary.
struct PassOneResult {
    AmortizationPass totals;
    int lastPayment = 1;  // k
    bool paymentsMade = false;
    std::string lastDate;
};

// The date `count` monthly steps after `date`. A day above 28 is cut to the
// length of each month met and stays cut, so those steps are taken one at a
// time; once the day is 28 or less no month cuts it and the rest is one jump.
std::string monthsLater(std::string date, int count) {
    while (count > 0 && std::atoi(date.c_str() + 3) > 28) {
        date = ADDMONTHS(date, 1);
        --count;
    }
    return count > 0 ? ADDMONTHS(date, count) : date;
}

PassOneResult passOne(const ClientRecord& r, const PaymentCalendar& calendar, int n,
                      const AmortizationProgress& progress) {
    double rate = decimalValue(get(r, client::INTEREST_RATE));
    PassOneResult out;
    out.paymentsMade = n > 0;
    AmortizationPass s = freshPass(r);
    for (int h = 1; h <= n; ++h) {
        paymentStep(s, rate, h, n);
        if (!(s.balance > 0)) {
            out.lastPayment = h;
            break;
        }
        showProgress(progress, h, n);
    }
    s.closingBalance = s.balance;
    out.totals = s;
    // Only the date of the last payment is needed here.
    out.lastDate = calendar.shown(monthsLater(calendar.date, out.lastPayment - 1));
    return out;
}

void summary(Schedule& sch, const ClientRecord& r, const std::string& agentName, const PaymentCalendar& calendar,
             const PassOneResult& one) {
    const AmortizationPass& t = one.totals;
    double amount = get(r, client::MORTGAGE_AMOUNT);
    double regular = (one.lastPayment - 1) * t.payment;
    sch.add(" ");
    sch.add(blanks(44) + "Agent: " + TRIMBOTH(agentName));
    sch.add("Prepared for: " + TRIMBOTH(get(r, client::CLIENT_NAME)));
    sch.add(" ");
    sch.add("Property....: " + TRIMBOTH(get(r, client::PROPERTY)));
    sch.add(" ");
    sch.add(std::string(33, '=') + " LOAN DETAIL " + std::string(32, '='));
    // The principal paid. Every schedule that has a payment ends with a
    // balance of 0; one without any payment has paid no principal, which
    // "total principal - closing balance" would show as minus the loan.
    double principalPaid = one.paymentsMade ? t.totalPrincipal - t.closingBalance : 0;
    sch.add("Loan amount   " + PICFMT(amount, PIC_SUMMARY_MONEY) + blanks(19) + "Total principal  " +
            PICFMT(principalPaid, PIC_SUMMARY_MONEY));
    sch.add("Interest rate%       " + PICFMT(get(r, client::INTEREST_RATE), PIC_RATE) + blanks(19) +
            "Total interest   " + PICFMT(t.totalInterest, PIC_SUMMARY_MONEY));
    sch.add("Term in years         " + PICFMT(get(r, client::TERM), PIC_TERM) + blanks(19) + "Balance          " +
            PICFMT(t.closingBalance, PIC_SUMMARY_MONEY));
    sch.add("Payments per year        " + PICFMT(12, "###") + blanks(19) + "Loan Total       " +
            PICFMT(t.totalPrincipal + t.totalInterest, PIC_SUMMARY_MONEY));
    sch.add("Payment         " + PICFMT(get(r, client::PAYMENT_PI), PIC_PAYMENT));
    sch.add("First payment due " + calendar.shown(calendar.date) + blanks(11) + PICFMT(one.lastPayment - 1, PIC_COUNT) +
            " pmts @ " + PICFMT(t.payment, PIC_PAYMENT) + " " + PICFMT(regular, PIC_SUMMARY_MONEY));
    sch.add("Last payment due  " + one.lastDate + blanks(12) + "plus a final payment of " +
            PICFMT(t.finalPayment, PIC_SUMMARY_MONEY));
    sch.add(blanks(47) + "Total" + blanks(12) + PICFMT(regular + t.finalPayment, PIC_SUMMARY_MONEY));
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

std::string paymentLine(int h, const std::string& date, const AmortizationPass& s, PaymentColumn& paymentText) {
    std::string line;
    line.reserve(REPORT_WIDTH);
    line += PICFMT(h, PIC_COUNT);
    line += "   ";
    line += date;
    line += ' ';
    line += paymentText(s.payment);
    line += "  ";
    line += PICFMT(s.interest, PIC_PART_COLUMN);
    line += "   ";
    line += PICFMT(s.principal, PIC_PART_COLUMN);
    line += "  ";
    line += PICFMT(s.balance, PIC_BALANCE_COLUMN);
    return line;
}

void yearBlock(Schedule& sch, const std::string& year, const AmortizationPass& s) {
    sch.add(" ");
    sch.add("Total for    " + year + blanks(15) + PICFMT(s.yearInterest, PIC_PART_COLUMN) + blanks(3) +
            PICFMT(s.yearPrincipal, PIC_PART_COLUMN) + blanks(2) + PICFMT(s.balance, PIC_BALANCE_COLUMN));
    sch.add(blanks(15) + "Accumulated     " + PICFMT(s.totalInterest, PIC_ACCUMULATED) + blanks(2) +
            PICFMT(s.totalPrincipal, PIC_ACCUMULATED));
    sch.add(" ");
}

void passTwo(Schedule& sch, const ClientRecord& r, const PaymentCalendar& calendar, int n,
             const AmortizationProgress& progress) {
    double rate = decimalValue(get(r, client::INTEREST_RATE));
    AmortizationPass s = freshPass(r);
    std::string date = calendar.date;
    std::int16_t year = static_cast<std::int16_t>(yearOf(date));
    PaymentColumn paymentText;
    for (int h = 1; h <= n && !sch.full; ++h) {
        paymentStep(s, rate, h, n);
        if (s.finalPayment > 0) s.payment = s.finalPayment;
        sch.add(paymentLine(h, calendar.shown(date), s, paymentText));
        ++sch.linesOnPage;
        if (sch.linesOnPage >= PAGE_FULL) {
            sch.add(" ");
            sch.add(pageEjectLine());
            sch.pageHeader();
            sch.columnHeader();
        }
        date = ADDMONTHS(date, 1);
        if (yearOf(date) != year || s.balance == 0) {
            ++year;
            yearBlock(sch, calendar.yearShown(year - 1), s);
            sch.linesOnPage += 4;
            s.yearInterest = 0;
            s.yearPrincipal = 0;
        }
        if (!(s.balance > 0)) break;
        showProgress(progress, h, n);
    }
}

}  // namespace

void paymentStep(AmortizationPass& s, double rate, int h, int n) {
    // The product is held as a double before the cents are taken.
    double monthlyInterest = rate / 1200 * s.balance;
    s.interest = std::floor(monthlyInterest * 100 + 0.5) / 100;
    if (s.balance < s.payment || h == n) {
        s.principal = s.balance;
        s.closingBalance = s.balance;
        s.finalPayment = s.principal + s.interest;
    } else {
        s.principal = s.payment - s.interest;
    }
    s.balance -= s.principal;
    s.totalInterest += s.interest;
    s.yearInterest += s.interest;
    s.totalPrincipal += s.principal;
    s.yearPrincipal += s.principal;
}

int paymentCount(float term) {
    // Payments are counted in 16 bits; a record holding a term far beyond
    // any loan (or no number at all) must not overflow the count.
    double months = decimalValue(term) * 12;
    if (!(months > 0)) return 0;
    return static_cast<int>(std::lround(std::min(months, 32767.0)));
}

std::vector<std::string> BUILDAMORT(const ClientRecord& r, const std::string& agentName, const std::string& today,
                                    const AmortizationProgress& progress) {
    PaymentCalendar calendar(paddedText(r, client::FIRST_PAYMENT_DATE));
    int n = paymentCount(get(r, client::TERM));

    startPass(progress, 1);
    PassOneResult one = passOne(r, calendar, n, progress);

    Schedule sch;
    sch.lines.reserve(static_cast<std::size_t>(n + n / 12 * 4 + n / 50 * 6 + 32));
    sch.today = today;
    sch.pageHeader();
    summary(sch, r, agentName, calendar, one);
    sch.linesOnPage += SUMMARY_LINES_COUNTED;
    startPass(progress, 2);
    sch.columnHeader();
    sch.add(blanks(64) + PICFMT(get(r, client::MORTGAGE_AMOUNT), PIC_ACCUMULATED));
    ++sch.linesOnPage;
    passTwo(sch, r, calendar, n, progress);
    sch.add(pageEjectLine());
    return std::move(sch.lines);
}

}  // namespace lodex

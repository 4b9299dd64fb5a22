#include "loans/payment_schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dates/date.h"
#include "primitives/cents.h"
#include "primitives/pictures.h"

namespace lodex {

namespace {

// The running state of the walk.
struct Balance {
    double owed = 0;
    double payment = 0;       // the regular payment
    double finalPayment = 0;  // 0 until the last payment
    double totalInterest = 0;
    double totalPrincipal = 0;
    double yearInterest = 0;
    double yearPrincipal = 0;
    double totalExtra = 0;
};

// Payment h of n, with `extra` principal due with it. The product is held as
// a double before the cents are taken. Without extra principal this is the
// plain schedule's step, to the bit.
ScheduledPayment step(Balance& b, double periodRate, double extra, int h, int n) {
    ScheduledPayment p;
    p.number = h;
    double periodInterest = periodRate * b.owed;
    p.interest = toCents(periodInterest);
    double regularPrincipal = b.payment - p.interest;
    if (b.owed < b.payment + extra || h == n) {
        p.principal = b.owed;
        b.finalPayment = p.principal + p.interest;
        p.extra = std::clamp(p.principal - regularPrincipal, 0.0, extra);
    } else {
        p.principal = regularPrincipal + extra;
        p.extra = extra;
    }
    // The last line shows what the last payment pays beside its extra.
    p.payment = b.finalPayment > 0 ? b.finalPayment - p.extra : b.payment;
    b.owed -= p.principal;
    b.totalInterest += p.interest;
    b.yearInterest += p.interest;
    b.totalPrincipal += p.principal;
    b.yearPrincipal += p.principal;
    b.totalExtra += p.extra;
    p.balance = b.owed;
    p.totalInterest = b.totalInterest;
    p.totalPrincipal = b.totalPrincipal;
    return p;
}

int yearOf(const std::string& dashed) { return std::atoi(dashed.c_str() + 6); }

}  // namespace

bool hasExtras(const LoanTerms& loan) {
    return loan.extraPrincipal > 0 || (loan.lumpSum > 0 && loan.lumpAt > 0) || loan.biweekly;
}

int periodsPerYear(const LoanTerms& loan) { return loan.biweekly ? 26 : 12; }

int periodCount(int monthlyPayments, bool biweekly) {
    int months = std::max(monthlyPayments, 0);
    return biweekly ? (months * 26 + 11) / 12 : months;
}

int paymentCount(float term) {
    // Payments are counted in 16 bits; a record holding a term far beyond
    // any loan (or no number at all) must not overflow the count.
    double months = decimalValue(term) * 12;
    if (!(months > 0)) return 0;
    return static_cast<int>(std::lround(std::min(months, 32767.0)));
}

PaymentSchedule paymentSchedule(const LoanTerms& loan, const std::function<void(int number)>& paid) {
    PaymentSchedule s;
    DateParts parts;
    s.dated = DATECHECK(loan.firstDate, parts) == 0;
    // Without dates the years still close every twelve payments: the walk
    // steps a stand-in date from a January and shows none of it.
    std::string date = s.dated ? dashedDate(loan.firstDate) : "01-01-2000";
    if (s.dated) s.firstDate = s.lastDate = date;
    int perYear = periodsPerYear(loan);
    double periodRate = loan.rate / (100.0 * perYear);
    // A biweekly loan pays half the monthly payment, 26 times a year, for
    // at most the term.
    double payment = loan.biweekly ? toCents(loan.payment / 2) : loan.payment;
    int n = periodCount(loan.payments, loan.biweekly);
    s.regularPayment = payment;
    s.payments.reserve(static_cast<std::size_t>(std::max(n, 0)));

    Balance b;
    b.owed = loan.amount;
    b.payment = payment;
    int year = yearOf(date);
    int loanYear = 1;
    for (int h = 1; h <= n; ++h) {
        double extra = loan.extraPrincipal + (h == loan.lumpAt ? loan.lumpSum : 0);
        ScheduledPayment p = step(b, periodRate, extra, h, n);
        if (s.dated) p.date = date;
        date = loan.biweekly ? ADDDAYS(date, 14) : ADDMONTHS(date, 1);
        if (yearOf(date) != year || b.owed == 0) {
            p.yearEnds = YearTotals{loanYear, s.dated ? year : 0, b.yearInterest, b.yearPrincipal};
            year = yearOf(date);
            ++loanYear;
            b.yearInterest = 0;
            b.yearPrincipal = 0;
        }
        s.payments.push_back(std::move(p));
        if (!(b.owed > 0)) break;
        if (paid) paid(h);
    }
    if (!s.payments.empty() && s.dated) s.lastDate = s.payments.back().date;
    s.finalPayment = b.finalPayment;
    s.totalInterest = b.totalInterest;
    s.totalPrincipal = b.totalPrincipal;
    s.totalExtra = b.totalExtra;
    s.closingBalance = b.owed;
    return s;
}

}  // namespace lodex

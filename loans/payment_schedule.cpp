#include "loans/payment_schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dates/date.h"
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
};

// Payment h of n. The product is held as a double before the cents are
// taken. An extra payment of principal would be added here, in the one step
// every view reads.
ScheduledPayment step(Balance& b, double rate, int h, int n) {
    ScheduledPayment p;
    p.number = h;
    double monthlyInterest = rate / 1200 * b.owed;
    p.interest = std::floor(monthlyInterest * 100 + 0.5) / 100;
    if (b.owed < b.payment || h == n) {
        p.principal = b.owed;
        b.finalPayment = p.principal + p.interest;
    } else {
        p.principal = b.payment - p.interest;
    }
    // The last line shows what the last payment pays.
    p.payment = b.finalPayment > 0 ? b.finalPayment : b.payment;
    b.owed -= p.principal;
    b.totalInterest += p.interest;
    b.yearInterest += p.interest;
    b.totalPrincipal += p.principal;
    b.yearPrincipal += p.principal;
    p.balance = b.owed;
    p.totalInterest = b.totalInterest;
    p.totalPrincipal = b.totalPrincipal;
    return p;
}

int yearOf(const std::string& dashed) { return std::atoi(dashed.c_str() + 6); }

}  // namespace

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
    s.regularPayment = loan.payment;
    s.payments.reserve(static_cast<std::size_t>(std::max(loan.payments, 0)));

    Balance b;
    b.owed = loan.amount;
    b.payment = loan.payment;
    int year = yearOf(date);
    int loanYear = 1;
    for (int h = 1; h <= loan.payments; ++h) {
        ScheduledPayment p = step(b, loan.rate, h, loan.payments);
        if (s.dated) p.date = date;
        date = ADDMONTHS(date, 1);
        if (yearOf(date) != year || b.owed == 0) {
            p.yearEnds = YearTotals{loanYear, s.dated ? year : 0, b.yearInterest, b.yearPrincipal};
            ++year;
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
    s.closingBalance = b.owed;
    return s;
}

}  // namespace lodex

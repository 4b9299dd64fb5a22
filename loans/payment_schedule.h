#pragma once
// The payments of a loan, month by month (or every two weeks): the one walk
// over a loan that every view of its schedule reads (the printed schedule,
// the CSV, the what-if figures). Plain arithmetic on the loan's terms; it
// knows no record and draws nothing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lodex {

// The number of monthly payments of a term in years: the term (as its
// decimal value) times 12, rounded; 0 for a term that makes no payment.
int paymentCount(float term);

struct LoanTerms {
    double amount = 0;      // owed before the first payment
    double rate = 0;        // yearly, in percent, as the decimal number typed
    int payments = 0;       // how many monthly payments the term makes
    double payment = 0;     // the regular monthly payment of principal and interest
    std::string firstDate;  // MMDDYYYY; a text that is no date gives a schedule without dates
    // What the borrower pays beyond the regular payment; none by default,
    // which walks the plain schedule.
    double extraPrincipal = 0;  // with every payment from the first
    double lumpSum = 0;         // once, with payment `lumpAt`
    int lumpAt = 0;             // from 1; 0 for no lump sum
    // Accelerated biweekly: half the monthly payment (cents, halves up) every
    // 14 days from the first date, interest at the yearly rate / 26.
    bool biweekly = false;
};

// Whether the loan pays anything beyond its regular monthly payment.
bool hasExtras(const LoanTerms& loan);

// The number of periods a year: 12, or 26 when biweekly.
int periodsPerYear(const LoanTerms& loan);

// The most payments a loan of `monthlyPayments` makes: those, or when
// biweekly 26 for each 12 of the term, rounded up.
int periodCount(int monthlyPayments, bool biweekly);

// The totals of one year of the schedule: a calendar year when the schedule
// has dates, twelve payments from the first when it has none.
struct YearTotals {
    int loanYear = 0;      // from 1, in the order of the schedule
    int calendarYear = 0;  // 0 in a schedule without dates
    double interest = 0;
    double principal = 0;
};

struct ScheduledPayment {
    int number = 0;      // from 1
    std::string date;    // MM-DD-YYYY; empty in a schedule without dates
    double payment = 0;  // the regular payment, or on the last line the final payment
    double interest = 0;
    double principal = 0;  // the extra principal included
    double extra = 0;      // the extra principal and lump sum paid with this payment
    double balance = 0;    // owed after this payment
    double totalInterest = 0;
    double totalPrincipal = 0;
    std::optional<YearTotals> yearEnds;  // the year this payment closes, if it closes one
};

struct PaymentSchedule {
    bool dated = false;
    std::string firstDate;  // MM-DD-YYYY; empty without dates
    std::string lastDate;   // of the last payment, the first date when there is none; empty without dates
    std::vector<ScheduledPayment> payments;
    double regularPayment = 0;
    double finalPayment = 0;  // what the last payment paid; 0 when there was none
    double totalInterest = 0;
    double totalPrincipal = 0;
    double totalExtra = 0;
    double closingBalance = 0;  // owed after the last payment; the amount when there was none

    // All the payments paid together: principal (extras included) and interest.
    double totalPaid() const { return totalPrincipal + totalInterest; }
};

// Every payment of the loan: interest on the balance at the period's rate,
// rounded to cents with halves going up; the regular payment's principal,
// and any extra principal or lump sum due with it, until the balance is less
// than what the payment would pay or the last payment comes, which takes the
// whole balance: the last payment is cut to what is owed. The walk ends once
// nothing is owed. Dates step a month (or 14 days) at a time from the first;
// a year's totals close after the year's last payment and after the loan's
// last. A biweekly loan makes at most 26 payments for each 12 of the term.
// `paid(number)` is called after each payment that leaves something owed,
// for a progress display.
PaymentSchedule paymentSchedule(const LoanTerms& loan, const std::function<void(int number)>& paid = {});

}  // namespace lodex

#include "loans/payment_schedule.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lodex {
namespace {

long long cents(double value) { return std::llround(value * 100); }

// 80000 at 8 % for 30 years: 587.01 a month.
LoanTerms worked(const char* first = "01011994") { return {80000, 8, 360, 587.01, first}; }

TEST(PaymentSchedule, EveryPaymentOfTheWorkedLoan) {
    PaymentSchedule s = paymentSchedule(worked());
    ASSERT_EQ(s.payments.size(), 360u);
    const ScheduledPayment& first = s.payments.front();
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.date, "01-01-1994");
    EXPECT_EQ(cents(first.payment), 58701);
    EXPECT_EQ(cents(first.interest), 53333);
    EXPECT_EQ(cents(first.principal), 5368);
    EXPECT_EQ(cents(first.balance), 7994632);
    // The last payment takes the whole balance and shows what it pays.
    const ScheduledPayment& last = s.payments.back();
    EXPECT_EQ(last.number, 360);
    EXPECT_EQ(last.date, "12-01-2023");
    EXPECT_EQ(cents(last.payment), 58964);
    EXPECT_EQ(cents(last.interest), 390);
    EXPECT_EQ(cents(last.principal), 58574);
    EXPECT_EQ(last.balance, 0);
    EXPECT_EQ(cents(last.totalInterest), 13132623);
    EXPECT_EQ(cents(last.totalPrincipal), 8000000);

    EXPECT_TRUE(s.dated);
    EXPECT_EQ(s.firstDate, "01-01-1994");
    EXPECT_EQ(s.lastDate, "12-01-2023");
    EXPECT_EQ(cents(s.regularPayment), 58701);
    EXPECT_EQ(cents(s.finalPayment), 58964);
    EXPECT_EQ(cents(s.totalInterest), 13132623);
    EXPECT_EQ(s.closingBalance, 0);
}

// Years close after each December and after the last payment; their sums are
// the sums of their payments.
TEST(PaymentSchedule, YearsCloseAtTheEndOfEachCalendarYearAndOfTheLoan) {
    PaymentSchedule s = paymentSchedule(worked("12011994"));
    int loanYear = 0;
    double interest = 0, principal = 0;
    for (const ScheduledPayment& p : s.payments) {
        interest += p.interest;
        principal += p.principal;
        bool december = p.date.starts_with("12-");
        bool last = &p == &s.payments.back();
        ASSERT_EQ(p.yearEnds.has_value(), december || last) << p.date;
        if (!p.yearEnds) continue;
        EXPECT_EQ(p.yearEnds->loanYear, ++loanYear);
        EXPECT_EQ(p.yearEnds->calendarYear, std::stoi(p.date.substr(6)));
        EXPECT_EQ(cents(p.yearEnds->interest), cents(interest)) << p.date;
        EXPECT_EQ(cents(p.yearEnds->principal), cents(principal)) << p.date;
        interest = principal = 0;
    }
    // December 1994 alone, 29 whole years, then January to November 2024.
    EXPECT_EQ(loanYear, 31);
}

TEST(PaymentSchedule, DatesKeepADayCutByAShortMonthAndKnowCenturyYears) {
    const struct {
        const char* first;
        std::vector<std::string> dates;
    } cases[] = {
        {"01311994", {"01-31-1994", "02-28-1994", "03-28-1994"}},
        {"01302096", {"01-30-2096", "02-29-2096", "03-29-2096"}},
        {"01312100", {"01-31-2100", "02-28-2100", "03-28-2100"}},
        {"12292099", {"12-29-2099", "01-29-2100", "02-28-2100"}},
        {"01312000", {"01-31-2000", "02-29-2000", "03-29-2000"}},
    };
    for (const auto& c : cases) {
        PaymentSchedule s = paymentSchedule(worked(c.first));
        for (std::size_t i = 0; i < c.dates.size(); ++i) EXPECT_EQ(s.payments[i].date, c.dates[i]) << c.first;
    }
}

// A first date that is no date gives no dates; the years still close every
// twelve payments, numbered from the first.
TEST(PaymentSchedule, WithoutAFirstDateYearsAreTwelvePaymentsEach) {
    for (const char* none : {"        ", "00000000", "13329999", "02292100"}) {
        PaymentSchedule s = paymentSchedule(worked(none));
        EXPECT_FALSE(s.dated) << none;
        EXPECT_EQ(s.firstDate, "");
        EXPECT_EQ(s.lastDate, "");
        int years = 0;
        for (const ScheduledPayment& p : s.payments) {
            EXPECT_EQ(p.date, "");
            if (!p.yearEnds) continue;
            ++years;
            EXPECT_EQ(p.number, 12 * years) << none;
            EXPECT_EQ(p.yearEnds->loanYear, years);
            EXPECT_EQ(p.yearEnds->calendarYear, 0);
        }
        EXPECT_EQ(years, 30) << none;
    }
}

TEST(PaymentSchedule, ALoanPaidOffEarlyOrNeverPaid) {
    // 1000 at 12 % over 12 months paid at 600: the second payment finds 410
    // owing, less than 600, and takes it all.
    PaymentSchedule early = paymentSchedule({1000, 12, 12, 600, "01311994"});
    ASSERT_EQ(early.payments.size(), 2u);
    EXPECT_EQ(cents(early.payments[1].payment), 41410);
    EXPECT_EQ(cents(early.finalPayment), 41410);
    EXPECT_EQ(early.lastDate, "02-28-1994");
    ASSERT_TRUE(early.payments[1].yearEnds.has_value());
    EXPECT_EQ(cents(early.payments[1].yearEnds->interest), 1410);

    PaymentSchedule none = paymentSchedule({80000, 8, 0, 587.01, "01011994"});
    EXPECT_TRUE(none.payments.empty());
    EXPECT_EQ(none.closingBalance, 80000);
    EXPECT_EQ(none.finalPayment, 0);
    EXPECT_EQ(none.lastDate, "01-01-1994");
}

// The interest is on the rate given, the decimal number typed: on the single
// held for 9.35 the first month of 100,002.35 would be 779.19.
TEST(PaymentSchedule, InterestIsOnTheRateGiven) {
    EXPECT_EQ(cents(paymentSchedule({100002.35, 9.35, 360, 830, "01011994"}).payments[0].interest), 77918);
    EXPECT_EQ(cents(paymentSchedule({100002.35, 9.3500003814697266, 360, 830, "01011994"}).payments[0].interest),
              77919);
}

TEST(PaymentSchedule, ProgressAfterEachPaymentThatLeavesSomethingOwed) {
    std::vector<int> paid;
    paymentSchedule(worked(), [&](int h) { paid.push_back(h); });
    ASSERT_EQ(paid.size(), 359u);
    EXPECT_EQ(paid.front(), 1);
    EXPECT_EQ(paid.back(), 359);
}

TEST(PaymentCount, TwelveATermYearRoundedAndBounded) {
    EXPECT_EQ(paymentCount(30), 360);
    EXPECT_EQ(paymentCount(0.04f), 0);
    EXPECT_EQ(paymentCount(2.5f), 30);
    EXPECT_EQ(paymentCount(0), 0);
    EXPECT_EQ(paymentCount(-1), 0);
    EXPECT_EQ(paymentCount(1e9f), 32767);
    EXPECT_EQ(paymentCount(std::nanf("")), 0);
}

}  // namespace
}  // namespace lodex

namespace lodex {
namespace {

// Payments of an annuity of `paid` a period at the period rate r on `amount`
// until nothing is owed: n = -ln(1 - r·P/paid) / ln(1+r), rounded up.
int closedFormPayments(double amount, double r, double paid) {
    return static_cast<int>(std::ceil(-std::log(1 - r * amount / paid) / std::log(1 + r)));
}

// The interest of that annuity: every payment but the last in full, the last
// the balance left grown by a period's interest.
double closedFormInterest(double amount, double r, double paid, int n) {
    double growth = std::pow(1 + r, n - 1);
    double owedBeforeLast = amount * growth - paid * (growth - 1) / r;
    return (n - 1) * paid + owedBeforeLast * (1 + r) - amount;
}

LoanTerms withExtras(LoanTerms loan, double extra, double lump = 0, int lumpAt = 0, bool biweekly = false) {
    loan.extraPrincipal = extra;
    loan.lumpSum = lump;
    loan.lumpAt = lumpAt;
    loan.biweekly = biweekly;
    return loan;
}

struct ExtraCase {
    double amount, rate;
    int payments;
    double payment, extra;
};

// The payoff and the interest of a loan with extra principal every month
// against the annuity's closed form; the interest saved against the plain
// schedule's.
TEST(WhatIfSchedule, ExtraPrincipalPaysOffWhenTheClosedFormSays) {
    const ExtraCase cases[] = {
        {80000, 8, 360, 587.01, 200},   {80000, 8, 360, 587.01, 50},        {250000, 6.5, 360, 1580.17, 300},
        {150000, 7, 180, 1348.24, 100}, {400000, 5.25, 360, 2208.81, 1000}, {120000, 9.75, 240, 1138.23, 25},
    };
    for (const ExtraCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " at " << c.rate << " + " << c.extra);
        double r = c.rate / 1200;
        int n = closedFormPayments(c.amount, r, c.payment + c.extra);
        LoanTerms plain{c.amount, c.rate, c.payments, c.payment, "01011994"};
        PaymentSchedule s = paymentSchedule(withExtras(plain, c.extra));
        ASSERT_EQ(static_cast<int>(s.payments.size()), n);
        EXPECT_EQ(s.closingBalance, 0);
        EXPECT_EQ(cents(s.totalPrincipal), cents(c.amount));
        // Cents taken from each month's interest stay within half a cent a payment.
        EXPECT_NEAR(s.totalInterest, closedFormInterest(c.amount, r, c.payment + c.extra, n), 0.005 * n + 0.01);
        double plainInterest = paymentSchedule(plain).totalInterest;
        double savedClosedForm = closedFormInterest(c.amount, r, c.payment, c.payments) -
                                 closedFormInterest(c.amount, r, c.payment + c.extra, n);
        EXPECT_NEAR(plainInterest - s.totalInterest, savedClosedForm, 0.005 * (n + c.payments) + 0.05);
        // Every payment but the last pays the extra on top of the regular one.
        for (std::size_t i = 0; i + 1 < s.payments.size(); ++i) {
            const ScheduledPayment& p = s.payments[i];
            ASSERT_EQ(cents(p.extra), cents(c.extra));
            ASSERT_EQ(cents(p.interest + p.principal), cents(c.payment + c.extra));
        }
        EXPECT_EQ(cents(s.totalExtra), cents(c.extra * (n - 1) + s.payments.back().extra));
    }
}

// Accelerated biweekly: half the monthly payment every 14 days at the yearly
// rate / 26, against the closed form.
TEST(WhatIfSchedule, BiweeklyPaysHalfEveryFourteenDays) {
    const ExtraCase cases[] = {
        {80000, 8, 360, 587.01, 0},
        {250000, 6.5, 360, 1580.17, 0},
        {150000, 7, 180, 1348.25, 0},
        {150000, 7, 180, 1348.25, 40},
    };
    for (const ExtraCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " at " << c.rate << " + " << c.extra);
        double half = std::floor(c.payment / 2 * 100 + 0.5) / 100;
        double r = c.rate / 2600;
        PaymentSchedule s =
            paymentSchedule(withExtras({c.amount, c.rate, c.payments, c.payment, "01051994"}, c.extra, 0, 0, true));
        ASSERT_EQ(static_cast<int>(s.payments.size()), closedFormPayments(c.amount, r, half + c.extra));
        EXPECT_EQ(cents(s.regularPayment), cents(half));
        EXPECT_EQ(cents(s.payments[0].interest), cents(std::floor(c.amount * r * 100 + 0.5) / 100));
        EXPECT_EQ(s.payments[1].date, "01-19-1994");
        EXPECT_EQ(s.payments[26].date, "01-04-1995");  // 26 payments a year, 364 days
        EXPECT_EQ(s.closingBalance, 0);
        // Sooner than the monthly loan, by more than a year.
        EXPECT_LT(s.payments.size() * 12, static_cast<std::size_t>(c.payments - 12) * 26);
    }
}

TEST(WhatIfSchedule, ALumpSumIsPaidWithItsPaymentAndMayEndTheLoan) {
    PaymentSchedule plain = paymentSchedule(worked());
    // 10,000 with payment 24: the balance drops by it once, the loan ends sooner.
    PaymentSchedule s = paymentSchedule(withExtras(worked(), 0, 10000, 24));
    EXPECT_EQ(cents(s.payments[22].balance), cents(plain.payments[22].balance));
    EXPECT_EQ(cents(s.payments[23].extra), 1000000);
    EXPECT_EQ(cents(s.payments[23].balance), cents(plain.payments[23].balance - 10000));
    EXPECT_LT(s.payments.size(), plain.payments.size());
    EXPECT_EQ(cents(s.totalExtra), 1000000);

    // A lump sum beyond the balance pays it off at once: the payment is cut
    // to what is owed.
    for (double lump : {plain.payments[10].balance, 100000.0}) {
        PaymentSchedule off = paymentSchedule(withExtras(worked(), 0, lump, 12));
        ASSERT_EQ(off.payments.size(), 12u) << lump;
        const ScheduledPayment& last = off.payments.back();
        EXPECT_EQ(last.balance, 0);
        EXPECT_EQ(cents(last.principal), cents(plain.payments[10].balance));
        EXPECT_EQ(cents(off.finalPayment), cents(plain.payments[10].balance + last.interest));
        EXPECT_EQ(cents(last.payment + last.extra), cents(off.finalPayment));
        EXPECT_EQ(cents(off.totalPrincipal), 8000000);
    }
}

TEST(WhatIfSchedule, ExtraPrincipalBeyondTheBalanceEndsWithTheFirstPayment) {
    PaymentSchedule s = paymentSchedule(withExtras(worked(), 250000));
    ASSERT_EQ(s.payments.size(), 1u);
    const ScheduledPayment& p = s.payments.front();
    EXPECT_EQ(cents(p.interest), 53333);
    EXPECT_EQ(cents(p.principal), 8000000);
    EXPECT_EQ(cents(p.extra), 8000000 - (58701 - 53333));
    EXPECT_EQ(cents(p.payment), 58701);
    EXPECT_EQ(p.balance, 0);
    EXPECT_EQ(cents(s.finalPayment), 8053333);
    ASSERT_TRUE(p.yearEnds.has_value());
}

// No extra, no lump sum (even with its payment number given): the plain
// schedule, to the bit.
TEST(WhatIfSchedule, ZeroExtrasAreThePlainSchedule) {
    for (const char* first : {"01011994", "12311999", ""}) {
        PaymentSchedule plain = paymentSchedule(worked(first));
        PaymentSchedule s = paymentSchedule(withExtras(worked(first), 0, 0, 24));
        ASSERT_EQ(s.payments.size(), plain.payments.size());
        for (std::size_t i = 0; i < s.payments.size(); ++i) {
            const ScheduledPayment &a = s.payments[i], &b = plain.payments[i];
            ASSERT_EQ(a.date, b.date);
            ASSERT_EQ(a.payment, b.payment);
            ASSERT_EQ(a.interest, b.interest);
            ASSERT_EQ(a.principal, b.principal);
            ASSERT_EQ(a.balance, b.balance);
            ASSERT_EQ(a.extra, 0);
            ASSERT_EQ(a.yearEnds.has_value(), b.yearEnds.has_value());
        }
        EXPECT_EQ(s.totalInterest, plain.totalInterest);
        EXPECT_EQ(s.finalPayment, plain.finalPayment);
        EXPECT_EQ(s.totalExtra, 0);
    }
}

}  // namespace
}  // namespace lodex

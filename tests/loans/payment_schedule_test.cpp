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

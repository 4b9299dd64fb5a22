#include "clients/what_if.h"

#include <gtest/gtest.h>

#include <cmath>

#include "clients/amortization.h"
#include "clients/mortgage.h"
#include "clients/what_if_document.h"

namespace lodex {
namespace {

long long cents(double value) { return std::llround(value * 100); }

// 100,000 with 20,000 down at 8 % for 30 years, 1,200 of taxes and 600 of
// insurance a year; refreshed as the mortgage data screen leaves it.
ClientRecord client() {
    ClientRecord r;
    set(r, client::PURCHASE_PRICE, 100000.0);
    set(r, client::DOWN_PAYMENT, 20000.0);
    set(r, client::INTEREST_RATE, 8.0f);
    set(r, client::TERM, 30.0f);
    set(r, client::TAXES_ANNUAL, 1200.0);
    set(r, client::INSURANCE_ANNUAL, 600.0);
    set(r, client::FIRST_PAYMENT_DATE, "01011994");
    refreshMortgageData(r);
    return r;
}

struct WhatIfCase {
    Prepayment prepayment;
    int payments, months;
    const char* payoff;
    const char* saved;
};

// The worked loan (587.01 a month, 360 payments to 12-01-2023, 131,326.23
// of interest) with each question a buyer asks.
TEST(WhatIf, PayoffInterestAndTimeSavedAgainstThePlainLoan) {
    LoanTerms plain = loanTerms(client());
    const WhatIfCase cases[] = {
        {{}, 360, 360, "12-01-2023", "0 yrs 0 mos"},
        {{200, 0, 0, false}, 171, 171, "03-01-2008", "15 yrs 9 mos"},
        {{0, 10000, 24, false}, 252, 252, "12-01-2014", "9 yrs 0 mos"},
        {{0, 0, 0, true}, 594, 275, "09-24-2016", "7 yrs 1 mos"},
    };
    // Interest of each, from a walk in cents outside the program.
    const long long interest[] = {13132623, 5410130, 7752520, 9428091};
    std::size_t i = 0;
    for (const WhatIfCase& c : cases) {
        SCOPED_TRACE(c.saved);
        EXPECT_EQ(cents(whatIf(plain, c.prepayment).whatIf.totalInterest), interest[i++]);
        WhatIfFigures f = whatIf(plain, c.prepayment);
        EXPECT_EQ(f.plain.payments, 360);
        EXPECT_EQ(f.plain.payoffDate, "12-01-2023");
        EXPECT_EQ(cents(f.plain.totalInterest), 13132623);
        EXPECT_EQ(f.whatIf.payments, c.payments);
        EXPECT_EQ(f.whatIf.months, c.months);
        EXPECT_EQ(f.whatIf.payoffDate, c.payoff);
        EXPECT_EQ(yearsAndMonths(f.monthsSaved), c.saved);
        EXPECT_EQ(cents(f.interestSaved), cents(f.plain.totalInterest - f.whatIf.totalInterest));
        EXPECT_EQ(cents(f.whatIf.totalPaid), cents(80000 + f.whatIf.totalInterest));
    }
}

TEST(WhatIf, LoansSideBySideOnTheClientsPriceAndDownPayment) {
    ClientRecord r = client();
    std::vector<LoanChoice> choices = defaultLoanChoices(r);
    ASSERT_EQ(choices.size(), 2u);
    choices.push_back({30, 6.5f});
    choices.push_back({10, 6.5f});  // a fourth is left out
    std::vector<ComparedLoan> loans = compareLoans(r, choices);
    ASSERT_EQ(loans.size(), 3u);
    const long long pi[] = {76452, 58701, 50565};
    const int payments[] = {180, 360, 360};
    for (std::size_t i = 0; i < loans.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cents(loans[i].paymentPI), pi[i]);
        EXPECT_EQ(cents(loans[i].paymentPITI), pi[i] + 15000);  // 100 of taxes, 50 of insurance a month
        EXPECT_EQ(loans[i].payments, payments[i]);
        EXPECT_EQ(cents(loans[i].totalPayments), cents(80000 + loans[i].totalInterest));
    }
    EXPECT_EQ(cents(loans[1].totalInterest), 13132623);
    // The client's own record is left as it was.
    EXPECT_EQ(get(r, client::TERM), 30.0f);
    EXPECT_EQ(cents(get(r, client::PAYMENT_PI)), 58701);
}

// Deleting client 2 of 4: its entries go, those of 3 and 4 become 2 and 3.
TEST(WhatIf, EntriesFollowTheirClientsWhenOneIsDeleted) {
    std::map<int, WhatIfEntries> kept;
    for (int n : {1, 2, 3, 4}) kept[n].prepayment.extraPrincipal = n * 100;
    renumberAfterDeletion(kept, 2);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.at(1).prepayment.extraPrincipal, 100);
    EXPECT_EQ(kept.at(2).prepayment.extraPrincipal, 300);
    EXPECT_EQ(kept.at(3).prepayment.extraPrincipal, 400);
}

TEST(WhatIf, TimeSavedInYearsAndMonths) {
    EXPECT_EQ(yearsAndMonths(0), "0 yrs 0 mos");
    EXPECT_EQ(yearsAndMonths(143), "11 yrs 11 mos");
    EXPECT_EQ(yearsAndMonths(12), "1 yrs 0 mos");
    EXPECT_EQ(yearsAndMonths(-5), "-0 yrs 5 mos");
}

// The designed page's chart: a balance at each year's end, the plain loan's
// to its last year and the what-if loan's below it to the year it is paid
// off, where it comes to nothing.
TEST(WhatIf, TheDesignedPageChartsBothBalancesYearByYear) {
    Prepayment extra, biweekly, lump;
    extra.extraPrincipal = 200;
    biweekly.biweekly = true;
    lump.lumpSum = 90000;  // more than is owed: paid off with payment 1
    lump.lumpAt = 1;
    for (const Prepayment& p : {extra, biweekly, lump}) {
        DesignedDocument doc = prepaymentAnalysisDocument(client(), p, defaultLoanChoices(client()), "", "", "");
        const DocChart* chart = nullptr;
        for (const DocBlock& b : doc.blocks)
            if (const auto* c = std::get_if<DocChart>(&b)) chart = c;
        ASSERT_NE(chart, nullptr);
        ASSERT_EQ(chart->series.size(), 2u);
        const std::vector<double>&plain = chart->series[0].values, &changed = chart->series[1].values;
        ASSERT_EQ(chart->labels.size(), 30u);
        EXPECT_EQ(chart->labels.front(), "1994");
        EXPECT_EQ(chart->labels.back(), "2023");
        EXPECT_EQ(plain.size(), 30u);
        EXPECT_EQ(plain.back(), 0);
        const std::string payoff = whatIf(loanTerms(client()), p).whatIf.payoffDate;
        ASSERT_FALSE(changed.empty());
        EXPECT_EQ(chart->labels[changed.size() - 1], payoff.substr(6)) << payoff;
        EXPECT_EQ(changed.back(), 0);
        for (std::size_t i = 0; i < changed.size(); ++i) EXPECT_LT(changed[i], plain[i]) << chart->labels[i];
    }
}

}  // namespace
}  // namespace lodex

/*
 * Tests the mortgage arithmetic apart from any screen: payments rounded to cents, down payments
 * read as a percentage or an amount, the range checks and their messages, the defaults for blank
 * entries, and the refresh functions. Cases build a ClientRecord with set and read it back with
 * get. Each refresh both returns its figures and writes them into the record, so a later refresh
 * can read what an earlier one stored. That is why refreshAdvantages is only called after
 * refreshMortgageData.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "clients/mortgage.h"

namespace lodex {
namespace {

// Rate and term are floats, as the record holds them; payment is the expected figure, already
// rounded to cents.
struct PaymentCase {
    double amount;
    float rate, term;
    double payment;
};

// A zero or negative amount, a zero rate or a zero term each give a payment of 0 rather than a
// division by zero.
TEST(Payment, RoundedToCentsFromTheRateAndTermAsTyped) {
    const PaymentCase cases[] = {
        {80000, 8, 30, 587.01},      // 587.0117 rounds down
        {80000, 8, 0.5f, 13646.17},  // 6 payments; 13646.167 rounds up
        // The singles held for 7.1 and 9.35 are a little above them: worked
        // from the held values these would be 2960.41 and 7143.75.
        {440517, 7.1f, 30, 2960.42},
        {827500, 9.35f, 25, 7143.74},
        {0, 8, 30, 0},
        {80000, 0, 30, 0},
        {80000, 8, 0, 0},
        {-5000, 8, 30, 0},
    };
    // The comparison is exact, so the rounded payment must be the very double the literal gives.
    for (const auto& c : cases)
        EXPECT_EQ(paymentPI(c.amount, c.rate, c.term), c.payment) << c.amount << " at " << c.rate << " for " << c.term;
}

// The closed formula in double precision, M i / (1 - (1 + i)^-12n) with
// i = r / 1200, over the rates 1 % to 25 % as typed to the hundredth.
TEST(Payment, AgreesWithTheClosedFormulaOfTheTypedRate) {
    // This steps the rate from 1.00 to 25.00 in 0.05 steps, 481 rates. With five amounts and three
    // terms that makes 7215 checks.
    for (int hundredths = 100; hundredths <= 2500; hundredths += 5) {
        // Integer hundredths divided by 100.0 give each typed rate exactly as a double would hold
        // it, with no error built up from repeated adding.
        double typed = hundredths / 100.0;
        for (double amount : {100000.0, 250000.0, 440517.0, 827500.0, 1234567.0})
            for (int years : {15, 25, 30}) {
                // For example, 8 % gives i = 0.0066667, and 100000 over 30 years gives 733.7646.
                // That rounds to 733.76.
                double i = typed / 1200;
                double closed = amount * i / (1 - std::pow(1 + i, -12.0 * years));
                // The rate goes in as a float but must match the formula worked on the typed
                // double. paymentPI therefore cannot just widen the float it is given.
                EXPECT_EQ(paymentPI(amount, static_cast<float>(typed), static_cast<float>(years)),
                          std::floor(closed * 100 + 0.5) / 100)
                    << amount << " at " << typed << " for " << years;
            }
    }
}

// Values 0 to 100 inclusive are percentages of the price, so 20 of 150000 gives 30000. Anything
// above 100, even 100.5, is taken as dollars.
TEST(DownPayment, ATypedValueUpTo100IsAPercentageOfThePrice) {
    EXPECT_EQ(downPaymentAmount(20, 150000), 30000);
    EXPECT_EQ(downPaymentAmount(100, 150000), 150000);
    EXPECT_EQ(downPaymentAmount(0, 150000), 0);
    EXPECT_EQ(downPaymentAmount(100.5, 150000), 100.5);
    EXPECT_EQ(downPaymentAmount(25000, 150000), 25000);
}

// Each refusal function returns the field's message, or an empty string when the entry is
// accepted.
struct RefusalCase {
    const char* what;
    std::string refusal;
    std::string expected;  // empty: accepted
};

// Both bounds are taken: price 1 and 99,999,999, and a down payment equal to the price. The down
// payment message prints the price as a plain number, cents included. Rate and bracket are checked
// as 7-character field text: ".5" and a blank rate are refused while "0.5" is taken.
TEST(RangeChecks, RefuseWithTheFieldsMessage) {
    const std::string price = "Purchase price = $1 to $99,999,999";
    const std::string rate = "Interest rate = 1 to 25 %";
    const std::string term = "Term = 1 to 30 years";
    const std::string bracket = "Tax Bracket = 1 to 40%";
    const RefusalCase cases[] = {
        {"price 0", purchasePriceRefusal(0), price},
        {"price 1", purchasePriceRefusal(1), ""},
        {"price max", purchasePriceRefusal(99999999), ""},
        {"price over", purchasePriceRefusal(100000000), price},
        {"down 0", downPaymentRefusal(0, 150000), ""},
        {"down = price", downPaymentRefusal(150000, 150000), ""},
        {"down over", downPaymentRefusal(150001, 150000), "Down payment = $0 to $150000"},
        {"down on a price with cents", downPaymentRefusal(99999, 95000.5), "Down payment = $0 to $95000.5"},
        {"down on no price", downPaymentRefusal(20, 0), "Down payment = $0 to $0"},
        {"rate 25", interestRateRefusal("25     "), ""},
        {"rate 25.001", interestRateRefusal("25.001 "), rate},
        {"rate .5", interestRateRefusal(".5     "), rate},
        {"rate 0.5", interestRateRefusal("0.5    "), ""},
        {"rate blank", interestRateRefusal("       "), rate},
        {"term 30", termRefusal(30), ""},
        {"term 30.01", termRefusal(30.01), term},
        {"term 0.5", termRefusal(0.5), ""},
        {"term 0", termRefusal(0), term},
        {"bracket 1", taxBracketRefusal("1      "), ""},
        {"bracket 40", taxBracketRefusal("40     "), ""},
        {"bracket 41", taxBracketRefusal("41     "), bracket},
        {"bracket 0", taxBracketRefusal("0      "), bracket},
    };
    for (const auto& c : cases) EXPECT_EQ(c.refusal, c.expected) << c.what;
}

// A name of all spaces or all NUL bytes becomes "New client" followed by the second argument plus
// one, so 11 gives 12. Typed text is trimmed of surrounding spaces.
TEST(Entries, BlankNameAndPropertyTakeTheirDefaults) {
    EXPECT_EQ(clientNameEntry(std::string(20, ' '), 11), "New client 12");
    EXPECT_EQ(clientNameEntry(std::string(20, '\0'), 0), "New client 1");
    EXPECT_EQ(clientNameEntry("  Smith             ", 11), "Smith");
    EXPECT_EQ(propertyEntry(std::string(20, ' ')), "Pending");
    EXPECT_EQ(propertyEntry("12 Elm St           "), "12 Elm St");
}

// The date counts as unset when its eight bytes are NUL, spaces or zeros.
TEST(Entries, FirstPaymentDateIsUnsetWhileItsValueIsZero) {
    ClientRecord r;
    EXPECT_TRUE(firstPaymentDateUnset(r));  // NUL bytes
    for (const char* text : {"        ", "00000000"}) {
        set(r, client::FIRST_PAYMENT_DATE, text);
        EXPECT_TRUE(firstPaymentDateUnset(r)) << text;
    }
    set(r, client::FIRST_PAYMENT_DATE, "08031993");
    EXPECT_FALSE(firstPaymentDateUnset(r));
}

// Only the six typed inputs are set; every derived field keeps the default of ClientRecord.
ClientRecord loan(double price, double down, float rate, float term, double taxes, double insurance) {
    ClientRecord r;
    set(r, client::PURCHASE_PRICE, price);
    set(r, client::DOWN_PAYMENT, down);
    set(r, client::INTEREST_RATE, rate);
    set(r, client::TERM, term);
    set(r, client::TAXES_ANNUAL, taxes);
    set(r, client::INSURANCE_ANNUAL, insurance);
    return r;
}

// 80000 at 8 % for 30 years gives 587.01. Taxes of 2400 make 200 a month and insurance of 600
// makes 50, so the PITI is 837.01.
TEST(MortgageDataRefresh, StoresAmountPaymentMonthlyFiguresAndPiti) {
    ClientRecord r = loan(100000, 20000, 8, 30, 2400, 600);
    MortgageFigures f = refreshMortgageData(r);
    EXPECT_EQ(f.mortgageAmount, 80000);
    EXPECT_EQ(f.paymentPI, 587.01);
    EXPECT_EQ(f.paymentPITI, 587.01 + 200 + 50);
    EXPECT_TRUE(f.paymentShown);
    EXPECT_TRUE(f.pitiShown);
    EXPECT_EQ(get(r, client::MORTGAGE_AMOUNT), 80000);
    EXPECT_EQ(get(r, client::PAYMENT_PI), 587.01);
    EXPECT_EQ(get(r, client::TAXES_MONTHLY), 200);
    EXPECT_EQ(get(r, client::INSURANCE_MONTHLY), 50);
    EXPECT_EQ(get(r, client::PAYMENT_PITI), f.paymentPITI);
}

// PAYMENT_PITI is stored even when it is not shown: with no insurance it still holds 787.01. When
// there is no loan to pay, PAYMENT_PI is stored as 0.
TEST(MortgageDataRefresh, BlankPaymentAndPitiWhenTheyCannotBeShown) {
    struct Case {
        const char* what;
        ClientRecord r;
        bool paymentShown, pitiShown;
        double piti;
    };
    Case cases[] = {
        {"no insurance", loan(100000, 20000, 8, 30, 2400, 0), true, false, 587.01 + 200},
        {"down equals price", loan(100000, 100000, 8, 30, 2400, 600), false, true, 250},
        {"price below the down payment", loan(10000, 20000, 8, 30, 0, 0), false, false, 0},
        {"empty record", ClientRecord{}, false, false, 0},
    };
    for (auto& c : cases) {
        MortgageFigures f = refreshMortgageData(c.r);
        EXPECT_EQ(f.paymentShown, c.paymentShown) << c.what;
        EXPECT_EQ(f.pitiShown, c.pitiShown) << c.what;
        EXPECT_EQ(get(c.r, client::PAYMENT_PITI), c.piti) << c.what;
        if (!c.paymentShown) {
            EXPECT_EQ(get(c.r, client::PAYMENT_PI), 0) << c.what;
        }
    }
}

// An income of 60000 is 5000 a month. Housing expense is 1000 + 200 + 100 + 50 + 50 = 1400, which
// is 28 % of income. Adding the 300 of other payments gives 1700, which is 34 %.
TEST(QualificationRefresh, TotalsAndRatiosOfTheWorkedExample) {
    ClientRecord r;
    set(r, client::BORROWER_INCOME_ANNUAL, 60000.0);
    set(r, client::PAYMENT_PI, 1000.0);
    set(r, client::TAXES_ANNUAL, 2400.0);
    set(r, client::INSURANCE_ANNUAL, 1200.0);
    set(r, client::DUES_ANNUAL, 600.0);
    set(r, client::MORTGAGE_INSURANCE_ANNUAL, 600.0);
    set(r, client::OTHER_PAYMENTS, 300.0);
    QualificationFigures f = refreshQualification(r);
    EXPECT_EQ(f.totalIncome, 5000);
    EXPECT_EQ(f.housingExpense, 1400);
    EXPECT_EQ(f.fixedDebt, 300);
    EXPECT_DOUBLE_EQ(f.housingRatio, 28.0);
    EXPECT_DOUBLE_EQ(f.debtRatio, 34.0);
    EXPECT_EQ(get(r, client::TOTAL_MONTHLY_INCOME), 5000);
    EXPECT_EQ(get(r, client::BORROWER_INCOME_MONTHLY), 5000);
    EXPECT_EQ(get(r, client::DUES_MONTHLY), 50);
    EXPECT_EQ(get(r, client::MORTGAGE_INSURANCE_MONTHLY), 50);
    EXPECT_EQ(get(r, client::TOTAL_HOUSING_EXPENSE), 1400);
    EXPECT_EQ(get(r, client::TOTAL_FIXED_DEBT), 300);
    EXPECT_DOUBLE_EQ(get(r, client::HOUSING_RATIO), 28.0);
    EXPECT_DOUBLE_EQ(get(r, client::DEBT_RATIO), 34.0);
}

// Card payments are 5 % of the balances and are added to the other payments to make the fixed
// debt.
TEST(QualificationRefresh, CardPaymentsAreFivePercentInSinglePrecision) {
    ClientRecord r;
    set(r, client::CARD_BALANCES, 10000.0);
    set(r, client::OTHER_PAYMENTS, 100.0);
    QualificationFigures f = refreshQualification(r);
    // 10000 x 0.0500000007450580596923828125, not exactly 500.
    EXPECT_DOUBLE_EQ(f.cardPayments, 500.0000074505806);
    EXPECT_DOUBLE_EQ(get(r, client::TOTAL_FIXED_DEBT), 600.0000074505806);
    EXPECT_EQ(get(r, client::CARD_BALANCES), 10000);  // the balance itself is kept
}

// With no income, the ratios stored from an earlier refresh are overwritten with 0, not left
// stale.
TEST(QualificationRefresh, WithoutIncomeTheRatiosAreZero) {
    ClientRecord r;
    set(r, client::PAYMENT_PI, 900.0);
    set(r, client::HOUSING_RATIO, 31.5);  // worked out from an income since cleared
    set(r, client::DEBT_RATIO, 40.25);
    QualificationFigures f = refreshQualification(r);
    EXPECT_EQ(f.housingRatio, 0);
    EXPECT_EQ(f.debtRatio, 0);
    EXPECT_EQ(get(r, client::HOUSING_RATIO), 0);
    EXPECT_EQ(get(r, client::DEBT_RATIO), 0);
}

// The first month's interest is 80000 × 8 / 100 / 12 = 533.33. Adding the 200 of monthly taxes
// gives deductions of 733.33. At a 28 % bracket the savings are 205.33, and the net cost is the
// PITI less that.
TEST(AdvantagesRefresh, InterestDeductionsSavingsAndNetCost) {
    ClientRecord r = loan(100000, 20000, 8, 30, 2400, 600);
    refreshMortgageData(r);
    set(r, client::TAX_BRACKET, 28.0);
    AdvantagesRefresh a = refreshAdvantages(r, {});
    EXPECT_NEAR(a.figures.firstMonthInterest, 533.33, 0.005);
    EXPECT_NEAR(a.figures.totalDeductions, 733.33, 0.005);
    EXPECT_NEAR(a.figures.monthlySavings, 205.33, 0.005);
    EXPECT_DOUBLE_EQ(a.figures.netCost, 837.01 - a.figures.monthlySavings);
    EXPECT_EQ(a.taxesMonthly, 200);
    EXPECT_EQ(get(r, client::INSURANCE_MONTHLY), 50);
}

// The expected value uses 9.35 as a double, so advantagesFigures must work from the typed rate,
// not the widened float.
TEST(AdvantagesRefresh, TheFirstMonthsInterestIsOnTheRateAsTyped) {
    ClientRecord r;
    set(r, client::INTEREST_RATE, 9.35f);
    set(r, client::MORTGAGE_AMOUNT, 100002.35);
    // 779.18498 shows 779.18; on the held single it would be 779.18501.
    EXPECT_EQ(advantagesFigures(r, 0, 0).firstMonthInterest, 9.35 / 100 * 100002.35 / 12);
}

// With the bracket left at 0, the savings are 0 and the net cost equals the stored PITI. A nonzero
// saving in the figures passed in is returned unchanged.
TEST(AdvantagesRefresh, WithoutABracketTheSavingsAreNotWorkedOut) {
    ClientRecord r = loan(100000, 20000, 8, 30, 2400, 600);
    refreshMortgageData(r);
    AdvantagesRefresh a = refreshAdvantages(r, {});
    EXPECT_EQ(a.figures.monthlySavings, 0);
    EXPECT_EQ(a.figures.netCost, get(r, client::PAYMENT_PITI));
    AdvantagesFigures last;
    last.monthlySavings = 12.5;
    EXPECT_EQ(refreshAdvantages(r, last).figures.monthlySavings, 12.5);
}

}  // namespace
}  // namespace lodex

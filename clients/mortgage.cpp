/*
 * Does the arithmetic behind the mortgage, qualification and advantages screens on one client
 * record. Each refresh function reads annual fields, stores their twelfths as the monthly fields,
 * totals them and writes the derived values back into the record. It also returns them for
 * display. refreshQualification reads PAYMENT_PI, and advantagesFigures reads MORTGAGE_AMOUNT and
 * PAYMENT_PITI, straight from the record. Those fields hold what refreshMortgageData last stored.
 * The refusal checks return an empty string to accept an entry, or the message to show.
 */
#include "clients/mortgage.h"

#include <cmath>

#include "primitives/cents.h"
#include "primitives/pictures.h"
#include "toolkit/trim.h"

namespace lodex {

namespace {

bool beginsWithPoint(std::string_view text) { return !text.empty() && text.front() == '.'; }

// The monthly value is both returned through `out` and written into the record, so the caller's
// figures and the record agree.
void storeMonthly(ClientRecord& r, Real64Field annual, Real64Field month, double& out) {
    out = monthly(get(r, annual));
    set(r, month, out);
}

}  // namespace

double paymentPI(double mortgageAmount, float rate, float term) {
    double r = decimalValue(rate), n = decimalValue(term), m = mortgageAmount;
    // The negated test also turns a NaN amount, rate or term into a 0 payment.
    if (!(m > 0 && r > 0 && n > 0)) return 0;
    double growth = std::pow(1 + r / 1200, 12 * n);
    // This is the annuity formula m·(r/1200)/(1−(1+r/1200)^−12n). For example, 100000 at 6 % over
    // 30 years gives growth ≈ 6.0226 and a payment of 599.55.
    double payment = (r / 100) / ((1 - 1 / growth) * 12) * m;
    return toCents(payment);
}

double monthly(double annual) { return annual / 12; }

double cardPayments(const ClientRecord& r) { return get(r, client::CARD_BALANCES) * CARD_PAYMENT_FACTOR; }

// Typing 20 with a price of 200000 gives 40000. Typing 150 means 150, and typing 0 means 0.
double downPaymentAmount(double typed, double price) { return typed > 0 && typed <= 100 ? price * typed / 100 : typed; }

std::string purchasePriceRefusal(double typed) {
    return typed > 0 && typed <= MAX_PURCHASE_PRICE ? "" : MSG_PURCHASE_PRICE;
}

std::string downPaymentRefusal(double typed, double price) {
    // The message ends with the price, so the user sees the upper limit.
    return typed >= 0 && typed <= price ? "" : MSG_DOWN_PAYMENT + plainDecimal(price);
}

std::string interestRateRefusal(std::string_view typedText) {
    double v = readDecimal(typedText);
    // ".5" is refused even though its value 0.5 is in range.
    return v > 0 && v <= MAX_INTEREST_RATE && !beginsWithPoint(typedText) ? "" : MSG_INTEREST_RATE;
}

std::string termRefusal(double typed) { return typed > 0 && typed <= MAX_TERM ? "" : MSG_TERM; }

std::string taxBracketRefusal(std::string_view typedText) {
    double v = readDecimal(typedText);
    return v >= MIN_TAX_BRACKET && v <= MAX_TAX_BRACKET && !beginsWithPoint(typedText) ? "" : MSG_TAX_BRACKET;
}

std::string clientNameEntry(std::string_view typed, int recordCount) {
    std::string name = TRIMBOTH(typed);
    // With 7 records, a blank name becomes "New client 8".
    return name.empty() ? "New client " + std::to_string(recordCount + 1) : name;
}

std::string propertyEntry(std::string_view typed) {
    std::string property = TRIMBOTH(typed);
    return property.empty() ? "Pending" : property;
}

bool firstPaymentDateUnset(const ClientRecord& r) {
    // Blank text, zeros or text that reads as 0 all count as unset.
    return readDecimal(TRIMBOTH(get(r, client::FIRST_PAYMENT_DATE))) == 0;
}

MortgageFigures refreshMortgageData(ClientRecord& r) {
    MortgageFigures f;
    // A down payment above the price gives a negative amount. Then paymentShown is false and
    // paymentPI is 0.
    f.mortgageAmount = get(r, client::PURCHASE_PRICE) - get(r, client::DOWN_PAYMENT);
    set(r, client::MORTGAGE_AMOUNT, f.mortgageAmount);
    float rate = get(r, client::INTEREST_RATE), term = get(r, client::TERM);
    f.paymentShown = f.mortgageAmount > 0 && rate > 0 && term > 0;
    f.paymentPI = paymentPI(f.mortgageAmount, rate, term);
    set(r, client::PAYMENT_PI, f.paymentPI);
    storeMonthly(r, client::TAXES_ANNUAL, client::TAXES_MONTHLY, f.taxesMonthly);
    storeMonthly(r, client::INSURANCE_ANNUAL, client::INSURANCE_MONTHLY, f.insuranceMonthly);
    f.paymentPITI = f.paymentPI + f.taxesMonthly + f.insuranceMonthly;
    set(r, client::PAYMENT_PITI, f.paymentPITI);
    // PITI is stored even when it is hidden.
    f.pitiShown = f.taxesMonthly > 0 && f.insuranceMonthly > 0;
    return f;
}

QualificationFigures refreshQualification(ClientRecord& r) {
    using namespace client;
    QualificationFigures f;
    storeMonthly(r, BORROWER_INCOME_ANNUAL, BORROWER_INCOME_MONTHLY, f.borrowerMonthly);
    storeMonthly(r, COBORROWER_INCOME_ANNUAL, COBORROWER_INCOME_MONTHLY, f.coBorrowerMonthly);
    storeMonthly(r, ADDITIONAL_INCOME_ANNUAL, ADDITIONAL_INCOME_MONTHLY, f.additionalMonthly);
    f.totalIncome = f.borrowerMonthly + f.coBorrowerMonthly + f.additionalMonthly;
    set(r, TOTAL_MONTHLY_INCOME, f.totalIncome);

    storeMonthly(r, TAXES_ANNUAL, TAXES_MONTHLY, f.taxesMonthly);
    storeMonthly(r, INSURANCE_ANNUAL, INSURANCE_MONTHLY, f.insuranceMonthly);
    storeMonthly(r, DUES_ANNUAL, DUES_MONTHLY, f.duesMonthly);
    storeMonthly(r, MORTGAGE_INSURANCE_ANNUAL, MORTGAGE_INSURANCE_MONTHLY, f.mortgageInsuranceMonthly);
    f.housingExpense =
        get(r, PAYMENT_PI) + f.taxesMonthly + f.insuranceMonthly + f.duesMonthly + f.mortgageInsuranceMonthly;
    set(r, TOTAL_HOUSING_EXPENSE, f.housingExpense);

    // A balance of 2000 counts as a little over 100 a month, because the factor is the widened
    // single-precision value.
    f.cardPayments = cardPayments(r);
    f.otherPayments = get(r, OTHER_PAYMENTS);
    f.fixedDebt = f.cardPayments + f.otherPayments;
    set(r, TOTAL_FIXED_DEBT, f.fixedDebt);

    // Without income there is nothing to compare the expenses with: ratios
    // kept from an earlier income would be saved and printed as the client's.
    if (f.totalIncome != 0) {
        // For example, a housing expense of 1500 on an income of 5000 gives 30. Adding 500 of
        // fixed debt gives a debt ratio of 40.
        f.housingRatio = f.housingExpense * 100 / f.totalIncome;
        f.debtRatio = (f.housingExpense + f.fixedDebt) * 100 / f.totalIncome;
    }
    set(r, HOUSING_RATIO, f.housingRatio);
    set(r, DEBT_RATIO, f.debtRatio);
    return f;
}

AdvantagesFigures advantagesFigures(const ClientRecord& r, double taxesMonthly, double savingsWithoutBracket) {
    using namespace client;
    AdvantagesFigures f;
    double rate = decimalValue(get(r, INTEREST_RATE));
    // At 6 % on 100000 this is 500. With monthly taxes of 250 the deductions are 750, and at a
    // bracket of 28 the savings are 210.
    f.firstMonthInterest = rate / 100 * get(r, MORTGAGE_AMOUNT) / 12;
    f.totalDeductions = f.firstMonthInterest + taxesMonthly;
    double bracket = get(r, TAX_BRACKET);
    // Without a bracket the previous savings are carried over, so the savings stay where they were
    // until a bracket is entered.
    f.monthlySavings = bracket != 0 ? f.totalDeductions * bracket / 100 : savingsWithoutBracket;
    f.netCost = get(r, PAYMENT_PITI) - f.monthlySavings;
    return f;
}

AdvantagesRefresh refreshAdvantages(ClientRecord& r, const AdvantagesFigures& last) {
    using namespace client;
    AdvantagesRefresh a;
    storeMonthly(r, TAXES_ANNUAL, TAXES_MONTHLY, a.taxesMonthly);
    storeMonthly(r, INSURANCE_ANNUAL, INSURANCE_MONTHLY, a.insuranceMonthly);
    // The previous refresh's savings are passed through for the case with no bracket.
    a.figures = advantagesFigures(r, a.taxesMonthly, last.monthlySavings);
    return a;
}

}  // namespace lodex

#pragma once
// The arithmetic of the mortgage data, qualification and advantages screens:
// each refresh works out the derived values of the current record, stores
// those the record keeps, and returns what the screen shows. No drawing.

#include <string>
#include <string_view>

#include "clients/client_record.h"

namespace lodex {

inline constexpr double MAX_PURCHASE_PRICE = 99999999;
inline constexpr double MAX_INTEREST_RATE = 25;
inline constexpr double MAX_TERM = 30;
inline constexpr double MIN_TAX_BRACKET = 1;
inline constexpr double MAX_TAX_BRACKET = 40;
// 5 % of the card balances count as a monthly payment; the factor is the
// single-precision 0.05, widened.
inline constexpr double CARD_PAYMENT_FACTOR = static_cast<double>(0.05f);

inline constexpr const char* MSG_INVALID_DATE = "Invalid date";
inline constexpr const char* MSG_PURCHASE_PRICE = "Purchase price = $1 to $99,999,999";
inline constexpr const char* MSG_DOWN_PAYMENT = "Down payment = $0 to $";  // + the price
inline constexpr const char* MSG_INTEREST_RATE = "Interest rate = 1 to 25 %";
inline constexpr const char* MSG_TERM = "Term = 1 to 30 years";
inline constexpr const char* MSG_TAX_BRACKET = "Tax Bracket = 1 to 40%";
inline constexpr const char* MSG_NO_MORTGAGE_DATA = "Please enter mortgage data";
inline constexpr const char* MSG_NO_PROPERTY = "Please enter the property";

// The monthly payment of principal and interest, rounded to cents with halves
// going up; 0 unless the amount, rate and term are all above 0. The rate and
// the term are the record's singles, worked with as the decimal numbers their
// texts show (decimalValue): the payment of the rate the user typed.
double paymentPI(double mortgageAmount, float rate, float term);

double monthly(double annual);

// The monthly payment the record's credit card balances count as.
double cardPayments(const ClientRecord& r);

// The down payment a typed value stands for: above 0 and at most 100 it is a
// percentage of the price, otherwise an amount.
double downPaymentAmount(double typed, double price);

// Checks of a typed entry: the message the screen shows when the entry is
// refused, or an empty text when it is accepted. The rate and the bracket are
// checked on the typed text, which must not begin with a point.
std::string purchasePriceRefusal(double typed);
std::string downPaymentRefusal(double typed, double price);
std::string interestRateRefusal(std::string_view typedText);
std::string termRefusal(double typed);
std::string taxBracketRefusal(std::string_view typedText);

// The stored name or property for a typed one: a blank client name becomes
// "New client" and the next record number, a blank property "Pending".
std::string clientNameEntry(std::string_view typed, int recordCount);
std::string propertyEntry(std::string_view typed);

// Whether the first payment date is still to be set (its value is 0: blank,
// NUL bytes or zeros).
bool firstPaymentDateUnset(const ClientRecord& r);

struct MortgageFigures {
    double mortgageAmount = 0;
    double paymentPI = 0;
    double taxesMonthly = 0;
    double insuranceMonthly = 0;
    double paymentPITI = 0;
    bool paymentShown = false;  // blank in its place when the payment cannot be worked out
    bool pitiShown = false;     // blank unless both monthly taxes and insurance are above 0
};

// Mortgage amount, payment (P&I), monthly taxes and insurance and PITI,
// stored into the record.
MortgageFigures refreshMortgageData(ClientRecord& r);

struct QualificationFigures {
    double borrowerMonthly = 0;
    double coBorrowerMonthly = 0;
    double additionalMonthly = 0;
    double totalIncome = 0;
    double taxesMonthly = 0;
    double insuranceMonthly = 0;
    double duesMonthly = 0;
    double mortgageInsuranceMonthly = 0;
    double housingExpense = 0;
    double cardPayments = 0;  // not kept in the record
    double otherPayments = 0;
    double fixedDebt = 0;
    double housingRatio = 0;
    double debtRatio = 0;
};

// The monthly incomes and expenses, totals and ratios, stored into the
// record. With a total income of 0 both ratios are 0.
QualificationFigures refreshQualification(ClientRecord& r);

// The advantages screen's working values; all 0 when the screen is entered.
struct AdvantagesFigures {
    double firstMonthInterest = 0;
    double totalDeductions = 0;
    double monthlySavings = 0;
    double netCost = 0;
};

struct AdvantagesRefresh {
    double taxesMonthly = 0;
    double insuranceMonthly = 0;
    AdvantagesFigures figures;
};

// The working values of the record's loan with these monthly taxes: the
// first month's interest on the rate (as its decimal value), the deductions, the
// savings at the record's tax bracket and the net cost after tax. Without a
// bracket the savings are `savingsWithoutBracket`.
AdvantagesFigures advantagesFigures(const ClientRecord& r, double taxesMonthly, double savingsWithoutBracket);

// Monthly taxes and insurance (stored into the record) and the working values
// from those of the last refresh: the savings are only worked out once there
// is a tax bracket.
AdvantagesRefresh refreshAdvantages(ClientRecord& r, const AdvantagesFigures& last);

}  // namespace lodex

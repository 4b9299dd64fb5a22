/*
 * Turns one client record into a two-column CSV of item and value, a header row first, then one
 * row per item in the fixed order of the list below. Stored fields pass through csvText, csvDate
 * or csvNumber. First-month interest, total deductions, monthly savings and net cost come from
 * advantagesFigures rather than from stored fields.
 */
#include "analysis_csv.h"

#include <utility>
#include <vector>

#include "clients/mortgage.h"
#include "csv.h"

namespace lodex {

// The texts choice reaches only the text and date cells; every number goes through csvNumber,
// which does not take it.
std::string analysisCsv(const ClientRecord& r, CsvTexts texts) {
    using namespace client;
    // Given the record's stored monthly taxes, the same figure the real_estate_taxes_monthly row
    // prints, so the advantages rows are worked from the value shown beside them.
    AdvantagesFigures a = advantagesFigures(r, get(r, TAXES_MONTHLY), 0);
    // A vector of pairs rather than a map, so the rows come out in this order;
    // credit_card_payments is the one row taken from cardPayments rather than read from a field.
    const std::vector<std::pair<const char*, std::string>> items = {
        {"client_name", csvText(get(r, CLIENT_NAME), texts)},
        {"property", csvText(get(r, PROPERTY), texts)},
        {"analysis_date", csvDate(get(r, ANALYSIS_DATE), texts)},
        {"purchase_price", csvNumber(get(r, PURCHASE_PRICE))},
        {"down_payment", csvNumber(get(r, DOWN_PAYMENT))},
        {"mortgage_amount", csvNumber(get(r, MORTGAGE_AMOUNT))},
        {"interest_rate_percent", csvNumber(get(r, INTEREST_RATE))},
        {"term_years", csvNumber(get(r, TERM))},
        {"payment_pi", csvNumber(get(r, PAYMENT_PI))},
        {"payment_piti", csvNumber(get(r, PAYMENT_PITI))},
        {"real_estate_taxes_monthly", csvNumber(get(r, TAXES_MONTHLY))},
        {"home_insurance_monthly", csvNumber(get(r, INSURANCE_MONTHLY))},
        {"borrower_income_monthly", csvNumber(get(r, BORROWER_INCOME_MONTHLY))},
        {"coborrower_income_monthly", csvNumber(get(r, COBORROWER_INCOME_MONTHLY))},
        {"additional_income_monthly", csvNumber(get(r, ADDITIONAL_INCOME_MONTHLY))},
        {"total_monthly_income", csvNumber(get(r, TOTAL_MONTHLY_INCOME))},
        {"association_dues_monthly", csvNumber(get(r, DUES_MONTHLY))},
        {"mortgage_insurance_monthly", csvNumber(get(r, MORTGAGE_INSURANCE_MONTHLY))},
        {"total_housing_expense_monthly", csvNumber(get(r, TOTAL_HOUSING_EXPENSE))},
        {"credit_card_payments", csvNumber(cardPayments(r))},
        {"other_monthly_payments", csvNumber(get(r, OTHER_PAYMENTS))},
        {"total_fixed_debt_monthly", csvNumber(get(r, TOTAL_FIXED_DEBT))},
        {"housing_ratio_percent", csvNumber(get(r, HOUSING_RATIO))},
        {"debt_income_ratio_percent", csvNumber(get(r, DEBT_RATIO))},
        {"first_month_interest", csvNumber(a.firstMonthInterest)},
        {"total_deductions", csvNumber(a.totalDeductions)},
        {"tax_bracket_percent", csvNumber(get(r, TAX_BRACKET))},
        {"monthly_savings", csvNumber(a.monthlySavings)},
        {"net_cost_after_tax", csvNumber(a.netCost)},
    };
    std::string out = csvRow({"item", "value"});
    // Every row, header included, is built by csvRow, so all rows are quoted and ended the same
    // way.
    for (const auto& [item, value] : items) out += csvRow({item, value});
    return out;
}

}  // namespace lodex

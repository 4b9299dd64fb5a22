/*
 * Exports client records as CSV through recordsCsv, driven by a fixed table of columns. Each
 * column pairs a header name with a typed field. cell dispatches on the field's kind with
 * std::visit: text and date fields read the raw bytes of the record at the field's offset and
 * width, and number fields are read with get. The texts choice is carried through to the text and
 * date cells only.
 */
#include "client_export.h"

#include <variant>

#include "csv.h"

namespace lodex {

namespace {

// Wraps a TextField so that the variant can tell a date from plain text of the same layout: both
// read the same bytes, but a date goes through csvDate.
struct DateField {
    TextField text;
};

struct Column {
    const char* name;
    // The alternative is chosen by the type of the client:: constant each entry is built from;
    // only dates are named explicitly.
    std::variant<TextField, DateField, Real64Field, Real32Field> field;
};

// Every field of the record, in record order.
const Column COLUMNS[] = {
    {"client_name", client::CLIENT_NAME},
    {"property", client::PROPERTY},
    {"analysis_date", DateField{client::ANALYSIS_DATE}},
    {"borrower_income_annual", client::BORROWER_INCOME_ANNUAL},
    {"borrower_income_monthly", client::BORROWER_INCOME_MONTHLY},
    {"coborrower_income_annual", client::COBORROWER_INCOME_ANNUAL},
    {"coborrower_income_monthly", client::COBORROWER_INCOME_MONTHLY},
    {"additional_income_annual", client::ADDITIONAL_INCOME_ANNUAL},
    {"additional_income_monthly", client::ADDITIONAL_INCOME_MONTHLY},
    {"total_monthly_income", client::TOTAL_MONTHLY_INCOME},
    {"real_estate_taxes_annual", client::TAXES_ANNUAL},
    {"real_estate_taxes_monthly", client::TAXES_MONTHLY},
    {"home_insurance_annual", client::INSURANCE_ANNUAL},
    {"home_insurance_monthly", client::INSURANCE_MONTHLY},
    {"association_dues_annual", client::DUES_ANNUAL},
    {"association_dues_monthly", client::DUES_MONTHLY},
    {"mortgage_insurance_annual", client::MORTGAGE_INSURANCE_ANNUAL},
    {"mortgage_insurance_monthly", client::MORTGAGE_INSURANCE_MONTHLY},
    {"total_housing_expense_monthly", client::TOTAL_HOUSING_EXPENSE},
    {"credit_card_balances", client::CARD_BALANCES},
    {"other_monthly_payments", client::OTHER_PAYMENTS},
    {"total_fixed_debt_monthly", client::TOTAL_FIXED_DEBT},
    {"housing_ratio_percent", client::HOUSING_RATIO},
    {"debt_income_ratio_percent", client::DEBT_RATIO},
    {"tax_bracket_percent", client::TAX_BRACKET},
    {"first_payment_date", DateField{client::FIRST_PAYMENT_DATE}},
    {"purchase_price", client::PURCHASE_PRICE},
    {"down_payment", client::DOWN_PAYMENT},
    {"mortgage_amount", client::MORTGAGE_AMOUNT},
    {"interest_rate_percent", client::INTEREST_RATE},
    {"term_years", client::TERM},
    {"payment_pi", client::PAYMENT_PI},
    {"payment_piti", client::PAYMENT_PITI},
};

// The field's raw bytes, padding included.
std::string rawText(const ClientRecord& r, TextField f) {
    // Copies width bytes from the field's offset, so offset plus width must lie within the
    // record's bytes. Padding is left to csvText or csvDate.
    return std::string(reinterpret_cast<const char*>(r.bytes.data()) + f.offset, static_cast<std::size_t>(f.width));
}

std::string cell(const ClientRecord& r, const Column& c, CsvTexts texts) {
    // The visitor holds a reference to the record and lives only for this call, so the reference
    // never outlives it.
    struct {
        const ClientRecord& r;
        CsvTexts texts;
        std::string operator()(TextField f) const { return csvText(rawText(r, f), texts); }
        std::string operator()(DateField f) const { return csvDate(rawText(r, f.text), texts); }
        std::string operator()(Real64Field f) const { return csvNumber(get(r, f)); }
        std::string operator()(Real32Field f) const { return csvNumber(get(r, f)); }
    } visit{r, texts};
    return std::visit(visit, c.field);
}

}  // namespace

std::string clientsCsv(const std::vector<ClientRecord>& clients, CsvTexts texts) {
    // The lambda captures texts by value, and recordsCsv asks it for each record and column in
    // turn.
    return recordsCsv(clients, std::span<const Column>(COLUMNS),
                      [texts](const ClientRecord& r, const Column& c) { return cell(r, c, texts); });
}

}  // namespace lodex

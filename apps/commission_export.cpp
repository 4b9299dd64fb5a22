#include "commission_export.h"

#include <variant>

#include "csv.h"

namespace lodex {

namespace {

// A text field that holds a date, MMDDYYYY.
struct DateField {
    // Wrapping a TextField gives a date column its own alternative in the variant. Without the
    // wrapper, the date would go out as raw MMDDYYYY text.
    TextField text;
};

struct Column {
    const char* name;
    // The alternative held decides which operator of cell runs. A plain field constant converts to
    // its own alternative.
    std::variant<TextField, DateField, Int32Field, Real64Field, CharField> field;
};

// Every field of the record, in record order.
const Column COLUMNS[] = {
    {"sale_date", DateField{commission::SALE_DATE}},
    {"seller", commission::SELLER},
    {"property_line_1", commission::PROPERTY_LINE1},
    {"property_line_2", commission::PROPERTY_LINE2},
    {"buyer", commission::BUYER},
    {"closing_date", DateField{commission::CLOSING_DATE}},
    {"sale_price", commission::SALE_PRICE},
    {"commission_rate_percent", commission::COMMISSION_RATE},
    {"gross_commission", commission::GROSS_COMMISSION},
    {"coop_percent", commission::COOP_PERCENTAGE},
    {"coop_fee_received", commission::COOP_FEE_RECEIVED},
    {"coop_fee_paid", commission::COOP_FEE_PAID},
    {"gross_in_house_commission", commission::GROSS_IN_HOUSE},
    {"service_fee", commission::SERVICE_FEE},
    {"referral_fees_paid", commission::REFERRAL_FEES_PAID},
    {"referral_percent", commission::REFERRAL_PERCENTAGE},
    {"referral_amount", commission::REFERRAL_AMOUNT},
    {"in_house_other_1", commission::IN_HOUSE_OTHER1},
    {"in_house_other_2", commission::IN_HOUSE_OTHER2},
    {"net_in_house_commission", commission::NET_IN_HOUSE},
    {"list_or_sell", commission::LIST_OR_SELL},
    {"commission_level_percent", commission::COMMISSION_LEVEL},
    {"agent_gross_commission", commission::AGENT_GROSS},
    {"e_and_o", commission::E_AND_O},
    {"other_agent_share", commission::OTHER_AGENT_SHARE},
    {"agent_adjustment", commission::AGENT_ADJUSTMENT},
    {"agent_other_1", commission::AGENT_OTHER1},
    {"agent_other_2", commission::AGENT_OTHER2},
    {"net_commission_to_agent", commission::NET_TO_AGENT},
    {"note_line_1", commission::NOTE1},
    {"note_line_2", commission::NOTE2},
};

// A local struct with one call operator per alternative serves as the visitor, holding the record
// by reference and the text mode by value. Adding an alternative to the variant without an
// operator here fails to compile.
std::string cell(const CommissionRecord& r, const Column& c, CsvTexts texts) {
    struct {
        const CommissionRecord& r;
        CsvTexts texts;
        std::string operator()(TextField f) const { return csvText(get(r, f), texts); }
        std::string operator()(DateField f) const { return csvDate(get(r, f.text), texts); }
        // Whole-number fields are read as cents, so a stored 1234567 goes out as 12345.67.
        std::string operator()(Int32Field f) const { return csvCents(get(r, f)); }
        std::string operator()(Real64Field f) const { return csvNumber(get(r, f)); }
        // The single character becomes a one-character text, so it is trimmed and guarded like any
        // other text; a blank or NUL comes out empty.
        std::string operator()(CharField f) const { return csvText(std::string(1, get(r, f)), texts); }
    } visit{r, texts};
    return std::visit(visit, c.field);
}

}  // namespace

std::string commissionsCsv(const std::vector<CommissionRecord>& sales, CsvTexts texts) {
    // The span covers the whole COLUMNS array, so the header and every row carry one cell per
    // entry, in array order.
    return recordsCsv(sales, std::span<const Column>(COLUMNS),
                      [texts](const CommissionRecord& r, const Column& c) { return cell(r, c, texts); });
}

}  // namespace lodex

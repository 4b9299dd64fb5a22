#include "commission_export.h"

#include <variant>

#include "csv.h"

namespace lodex {

namespace {

struct DateGetter {
    TextGetter text;
};
using FlagGetter = char (CommissionRecord::*)() const;

struct Column {
    const char* name;
    std::variant<TextGetter, DateGetter, CentsGetter, PercentGetter, FlagGetter> field;
};

// Every field of the record, in record order.
const Column COLUMNS[] = {
    {"sale_date", DateGetter{&CommissionRecord::saleDate}},
    {"seller", &CommissionRecord::seller},
    {"property_line_1", &CommissionRecord::propertyLine1},
    {"property_line_2", &CommissionRecord::propertyLine2},
    {"buyer", &CommissionRecord::buyer},
    {"closing_date", DateGetter{&CommissionRecord::closingDate}},
    {"sale_price", &CommissionRecord::salePrice},
    {"commission_rate_percent", &CommissionRecord::commissionRate},
    {"gross_commission", &CommissionRecord::grossCommission},
    {"coop_percent", &CommissionRecord::coopPercentage},
    {"coop_fee_received", &CommissionRecord::coopFeeReceived},
    {"coop_fee_paid", &CommissionRecord::coopFeePaid},
    {"gross_in_house_commission", &CommissionRecord::grossInHouse},
    {"service_fee", &CommissionRecord::serviceFee},
    {"referral_fees_paid", &CommissionRecord::referralFeesPaid},
    {"referral_percent", &CommissionRecord::referralPercentage},
    {"referral_amount", &CommissionRecord::referralAmount},
    {"in_house_other_1", &CommissionRecord::inHouseOther1},
    {"in_house_other_2", &CommissionRecord::inHouseOther2},
    {"net_in_house_commission", &CommissionRecord::netInHouse},
    {"list_or_sell", &CommissionRecord::listOrSell},
    {"commission_level_percent", &CommissionRecord::commissionLevel},
    {"agent_gross_commission", &CommissionRecord::agentGross},
    {"e_and_o", &CommissionRecord::eAndO},
    {"other_agent_share", &CommissionRecord::otherAgentShare},
    {"agent_adjustment", &CommissionRecord::agentAdjustment},
    {"agent_other_1", &CommissionRecord::agentOther1},
    {"agent_other_2", &CommissionRecord::agentOther2},
    {"net_commission_to_agent", &CommissionRecord::netToAgent},
    {"note_line_1", &CommissionRecord::note1},
    {"note_line_2", &CommissionRecord::note2},
};

std::string cell(const CommissionRecord& r, const Column& c) {
    struct {
        const CommissionRecord& r;
        std::string operator()(TextGetter f) const { return csvText((r.*f)()); }
        std::string operator()(DateGetter f) const { return csvDate((r.*f.text)()); }
        std::string operator()(CentsGetter f) const { return csvCents((r.*f)()); }
        std::string operator()(PercentGetter f) const { return csvNumber((r.*f)()); }
        std::string operator()(FlagGetter f) const { return csvText(std::string(1, (r.*f)())); }
    } visit{r};
    return std::visit(visit, c.field);
}

}  // namespace

std::string commissionsCsv(const std::vector<CommissionRecord>& sales) {
    return recordsCsv(sales, std::span<const Column>(COLUMNS), cell);
}

}  // namespace lodex

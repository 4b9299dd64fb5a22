#include "commissions/commission_record.h"

#include <algorithm>
#include <bit>

#include "primitives/little_endian.h"

namespace lodex {

namespace {

using Bytes = std::array<std::uint8_t, COMMISSION_RECORD_LENGTH>;
namespace f = commission_field;

std::int32_t readInt32(const Bytes& b, int offset) {
    return static_cast<std::int32_t>(loadLittle<std::uint32_t>(b.data() + offset));
}

void writeInt32(Bytes& b, int offset, std::int32_t v) {
    storeLittle(b.data() + offset, static_cast<std::uint32_t>(v));
}

double readDouble(const Bytes& b, int offset) { return std::bit_cast<double>(loadLittle<std::uint64_t>(b.data() + offset)); }

void writeDouble(Bytes& b, int offset, double v) { storeLittle(b.data() + offset, std::bit_cast<std::uint64_t>(v)); }

// A field never written holds NULs; every reader takes them for blanks.
std::string readText(const Bytes& b, int offset, int width) {
    std::string s(b.begin() + offset, b.begin() + offset + width);
    std::replace(s.begin(), s.end(), '\0', ' ');
    return s;
}

void writeText(Bytes& b, int offset, int width, std::string_view text) {
    for (int k = 0; k < width; ++k)
        b[static_cast<std::size_t>(offset + k)] =
            k < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(k)])
                                              : static_cast<std::uint8_t>(' ');
}

}  // namespace

#define LODEX_TEXT_FIELD(getter, setter, offset, width)                                \
    std::string CommissionRecord::getter() const { return readText(bytes, offset, width); } \
    void CommissionRecord::setter(std::string_view text) { writeText(bytes, offset, width, text); }

#define LODEX_CENTS_FIELD(getter, setter, offset)                                          \
    std::int32_t CommissionRecord::getter() const { return readInt32(bytes, offset); } \
    void CommissionRecord::setter(std::int32_t cents) { writeInt32(bytes, offset, cents); }

#define LODEX_PERCENT_FIELD(getter, setter, offset)                                    \
    double CommissionRecord::getter() const { return readDouble(bytes, offset); } \
    void CommissionRecord::setter(double percent) { writeDouble(bytes, offset, percent); }

LODEX_TEXT_FIELD(saleDate, setSaleDate, f::SALE_DATE, f::DATE_WIDTH)
LODEX_TEXT_FIELD(seller, setSeller, f::SELLER, f::NAME_WIDTH)
LODEX_TEXT_FIELD(propertyLine1, setPropertyLine1, f::PROPERTY_LINE1, f::NAME_WIDTH)
LODEX_TEXT_FIELD(propertyLine2, setPropertyLine2, f::PROPERTY_LINE2, f::NAME_WIDTH)
LODEX_TEXT_FIELD(buyer, setBuyer, f::BUYER, f::NAME_WIDTH)
LODEX_TEXT_FIELD(closingDate, setClosingDate, f::CLOSING_DATE, f::DATE_WIDTH)
LODEX_TEXT_FIELD(note1, setNote1, f::NOTE1, f::NOTE_WIDTH)
LODEX_TEXT_FIELD(note2, setNote2, f::NOTE2, f::NOTE_WIDTH)

LODEX_CENTS_FIELD(salePrice, setSalePrice, f::SALE_PRICE)
LODEX_CENTS_FIELD(grossCommission, setGrossCommission, f::GROSS_COMMISSION)
LODEX_CENTS_FIELD(coopFeeReceived, setCoopFeeReceived, f::COOP_FEE_RECEIVED)
LODEX_CENTS_FIELD(coopFeePaid, setCoopFeePaid, f::COOP_FEE_PAID)
LODEX_CENTS_FIELD(grossInHouse, setGrossInHouse, f::GROSS_IN_HOUSE)
LODEX_CENTS_FIELD(serviceFee, setServiceFee, f::SERVICE_FEE)
LODEX_CENTS_FIELD(referralFeesPaid, setReferralFeesPaid, f::REFERRAL_FEES_PAID)
LODEX_CENTS_FIELD(referralAmount, setReferralAmount, f::REFERRAL_AMOUNT)
LODEX_CENTS_FIELD(inHouseOther1, setInHouseOther1, f::IN_HOUSE_OTHER1)
LODEX_CENTS_FIELD(inHouseOther2, setInHouseOther2, f::IN_HOUSE_OTHER2)
LODEX_CENTS_FIELD(netInHouse, setNetInHouse, f::NET_IN_HOUSE)
LODEX_CENTS_FIELD(agentGross, setAgentGross, f::AGENT_GROSS)
LODEX_CENTS_FIELD(eAndO, setEAndO, f::E_AND_O)
LODEX_CENTS_FIELD(otherAgentShare, setOtherAgentShare, f::OTHER_AGENT_SHARE)
LODEX_CENTS_FIELD(agentAdjustment, setAgentAdjustment, f::AGENT_ADJUSTMENT)
LODEX_CENTS_FIELD(agentOther1, setAgentOther1, f::AGENT_OTHER1)
LODEX_CENTS_FIELD(agentOther2, setAgentOther2, f::AGENT_OTHER2)
LODEX_CENTS_FIELD(netToAgent, setNetToAgent, f::NET_TO_AGENT)

LODEX_PERCENT_FIELD(commissionRate, setCommissionRate, f::COMMISSION_RATE)
LODEX_PERCENT_FIELD(coopPercentage, setCoopPercentage, f::COOP_PERCENTAGE)
LODEX_PERCENT_FIELD(referralPercentage, setReferralPercentage, f::REFERRAL_PERCENTAGE)
LODEX_PERCENT_FIELD(commissionLevel, setCommissionLevel, f::COMMISSION_LEVEL)

#undef LODEX_TEXT_FIELD
#undef LODEX_CENTS_FIELD
#undef LODEX_PERCENT_FIELD

char CommissionRecord::listOrSell() const { return readText(bytes, f::LIST_OR_SELL, 1)[0]; }

void CommissionRecord::setListOrSell(char flag) { bytes[f::LIST_OR_SELL] = static_cast<std::uint8_t>(flag); }

}  // namespace lodex

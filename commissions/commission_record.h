#pragma once
// The commission record: one sale as the 267 bytes it occupies in the
// commission file. The bytes are the record; the accessors read and write the
// fields at their fixed offsets (little-endian), so that bytes the program
// never changes are written back exactly as they were read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lodex {

inline constexpr int COMMISSION_RECORD_LENGTH = 267;

struct CommissionRecord {
    // An empty record: every byte zero.
    std::array<std::uint8_t, COMMISSION_RECORD_LENGTH> bytes{};

    // Texts come back at their full width with NUL bytes read as blanks;
    // stored texts are cut at the width or padded with blanks.
    std::string saleDate() const;  // MMDDYYYY
    std::string seller() const;
    std::string propertyLine1() const;
    std::string propertyLine2() const;
    std::string buyer() const;
    std::string closingDate() const;  // MMDDYYYY
    void setSaleDate(std::string_view text);
    void setSeller(std::string_view text);
    void setPropertyLine1(std::string_view text);
    void setPropertyLine2(std::string_view text);
    void setBuyer(std::string_view text);
    void setClosingDate(std::string_view text);

    // Money in cents, percentages in percent (6 is 6 %).
    std::int32_t salePrice() const;
    double commissionRate() const;
    std::int32_t grossCommission() const;
    double coopPercentage() const;
    std::int32_t coopFeeReceived() const;
    std::int32_t coopFeePaid() const;
    std::int32_t grossInHouse() const;
    std::int32_t serviceFee() const;
    std::int32_t referralFeesPaid() const;
    double referralPercentage() const;
    std::int32_t referralAmount() const;
    std::int32_t inHouseOther1() const;
    std::int32_t inHouseOther2() const;
    std::int32_t netInHouse() const;
    void setSalePrice(std::int32_t cents);
    void setCommissionRate(double percent);
    void setGrossCommission(std::int32_t cents);
    void setCoopPercentage(double percent);
    void setCoopFeeReceived(std::int32_t cents);
    void setCoopFeePaid(std::int32_t cents);
    void setGrossInHouse(std::int32_t cents);
    void setServiceFee(std::int32_t cents);
    void setReferralFeesPaid(std::int32_t cents);
    void setReferralPercentage(double percent);
    void setReferralAmount(std::int32_t cents);
    void setInHouseOther1(std::int32_t cents);
    void setInHouseOther2(std::int32_t cents);
    void setNetInHouse(std::int32_t cents);

    // 'L' (list) or 'S' (sell); a record without a sale price may hold any
    // byte here. A NUL reads as a blank.
    char listOrSell() const;
    void setListOrSell(char flag);

    double commissionLevel() const;  // at the unaligned offset 165
    std::int32_t agentGross() const;
    std::int32_t eAndO() const;
    std::int32_t otherAgentShare() const;
    std::int32_t agentAdjustment() const;
    std::int32_t agentOther1() const;
    std::int32_t agentOther2() const;
    std::int32_t netToAgent() const;
    void setCommissionLevel(double percent);
    void setAgentGross(std::int32_t cents);
    void setEAndO(std::int32_t cents);
    void setOtherAgentShare(std::int32_t cents);
    void setAgentAdjustment(std::int32_t cents);
    void setAgentOther1(std::int32_t cents);
    void setAgentOther2(std::int32_t cents);
    void setNetToAgent(std::int32_t cents);

    std::string note1() const;
    std::string note2() const;
    void setNote1(std::string_view text);
    void setNote2(std::string_view text);
};

// The accessors as values, for the tables that list fields.
using TextGetter = std::string (CommissionRecord::*)() const;
using TextSetter = void (CommissionRecord::*)(std::string_view);
using CentsGetter = std::int32_t (CommissionRecord::*)() const;
using CentsSetter = void (CommissionRecord::*)(std::int32_t);
using PercentGetter = double (CommissionRecord::*)() const;
using PercentSetter = void (CommissionRecord::*)(double);

// Field offsets and widths, for the code that checks the layout.
namespace commission_field {
inline constexpr int SALE_DATE = 0, SELLER = 8, PROPERTY_LINE1 = 28, PROPERTY_LINE2 = 48,
                     BUYER = 68, CLOSING_DATE = 88;
inline constexpr int SALE_PRICE = 96, COMMISSION_RATE = 100, GROSS_COMMISSION = 108,
                     COOP_PERCENTAGE = 112, COOP_FEE_RECEIVED = 120, COOP_FEE_PAID = 124,
                     GROSS_IN_HOUSE = 128, SERVICE_FEE = 132, REFERRAL_FEES_PAID = 136,
                     REFERRAL_PERCENTAGE = 140, REFERRAL_AMOUNT = 148, IN_HOUSE_OTHER1 = 152,
                     IN_HOUSE_OTHER2 = 156, NET_IN_HOUSE = 160;
inline constexpr int LIST_OR_SELL = 164, COMMISSION_LEVEL = 165, AGENT_GROSS = 173, E_AND_O = 177,
                     OTHER_AGENT_SHARE = 181, AGENT_ADJUSTMENT = 185, AGENT_OTHER1 = 189,
                     AGENT_OTHER2 = 193, NET_TO_AGENT = 197, NOTE1 = 201, NOTE2 = 234;
inline constexpr int DATE_WIDTH = 8, NAME_WIDTH = 20, NOTE_WIDTH = 33;
}  // namespace commission_field

}  // namespace lodex

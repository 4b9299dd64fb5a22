#include "commissions/disbursement.h"

#include "commissions/amount_text.h"

namespace lodex {

namespace {

// amount x percent / 100, rounded to the cent.
std::int32_t percentOf(std::int32_t cents, double percent) {
    return clampToCents(roundHalfEven(static_cast<double>(cents) * percent / 100));
}

// Exact in 64 bits, then held to the 32-bit range.
std::int32_t saturate(std::int64_t cents) { return clampToCents(static_cast<double>(cents)); }

}  // namespace

Disbursement calculateDisbursement(const CommissionRecord& r, double serviceFeePercent) {
    Disbursement d;
    d.grossCommission = r.salePrice() > 0 && r.commissionRate() > 0 ? percentOf(r.salePrice(), r.commissionRate())
                                                                    : r.grossCommission();
    d.grossInHouse = saturate(std::int64_t{r.coopFeePaid()} + d.grossCommission);
    d.serviceFee = serviceFeePercent != 0 ? percentOf(d.grossInHouse, serviceFeePercent) : r.serviceFee();
    d.referralAmount = r.referralFeesPaid() > 0 && r.referralPercentage() > 0
                           ? percentOf(r.referralFeesPaid(), r.referralPercentage())
                           : 0;
    d.netInHouse = saturate(std::int64_t{d.grossInHouse} - r.inHouseOther2() - r.inHouseOther1() -
                            d.referralAmount - d.serviceFee);
    d.agentGross = r.commissionLevel() != 0 ? percentOf(d.netInHouse, r.commissionLevel()) : r.agentGross();
    d.netToAgent = saturate(std::int64_t{d.agentGross} - r.agentOther2() - r.agentOther1() - r.agentAdjustment() -
                            r.otherAgentShare() - r.eAndO());
    return d;
}

void applyDisbursement(CommissionRecord& r, double serviceFeePercent) {
    Disbursement d = calculateDisbursement(r, serviceFeePercent);
    r.setGrossCommission(d.grossCommission);
    r.setGrossInHouse(d.grossInHouse);
    r.setServiceFee(d.serviceFee);
    r.setReferralAmount(d.referralAmount);
    r.setNetInHouse(d.netInHouse);
    r.setAgentGross(d.agentGross);
    r.setNetToAgent(d.netToAgent);
}

std::optional<std::int32_t> coopFeePreset(const CommissionRecord& r) {
    if (r.coopPercentage() > 0 && r.grossCommission() > 0) return percentOf(r.grossCommission(), r.coopPercentage());
    return std::nullopt;
}

}  // namespace lodex

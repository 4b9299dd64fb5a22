#include "commissions/disbursement.h"

#include "commissions/amount_text.h"

namespace lodex {

namespace {

// amount x percent / 100, rounded to the cent.
double percentOf(std::int32_t cents, double percent) {
    return roundHalfEven(static_cast<double>(cents) * percent / 100);
}

// Holds each derived amount to the 32-bit range of cents and notes whether
// any had to be held: such an amount is no real figure. Sums come exact in
// 64 bits.
struct Holder {
    bool held = false;

    std::int32_t operator()(double cents) {
        std::int32_t c = clampToCents(cents);
        if (static_cast<double>(c) != cents) held = true;
        return c;
    }
    std::int32_t operator()(std::int64_t cents) { return (*this)(static_cast<double>(cents)); }
};

Disbursement workOut(const CommissionRecord& r, double serviceFeePercent, Holder& hold) {
    Disbursement d;
    d.grossCommission = r.salePrice() > 0 && r.commissionRate() > 0 ? hold(percentOf(r.salePrice(), r.commissionRate()))
                                                                    : r.grossCommission();
    d.grossInHouse = hold(std::int64_t{r.coopFeePaid()} + d.grossCommission);
    d.serviceFee = serviceFeePercent != 0 ? hold(percentOf(d.grossInHouse, serviceFeePercent)) : r.serviceFee();
    d.referralAmount = r.referralFeesPaid() > 0 && r.referralPercentage() > 0
                           ? hold(percentOf(r.referralFeesPaid(), r.referralPercentage()))
                           : 0;
    d.netInHouse = hold(std::int64_t{d.grossInHouse} - r.inHouseOther2() - r.inHouseOther1() - d.referralAmount -
                        d.serviceFee);
    d.agentGross = r.commissionLevel() != 0 ? hold(percentOf(d.netInHouse, r.commissionLevel())) : r.agentGross();
    d.netToAgent = hold(std::int64_t{d.agentGross} - r.agentOther2() - r.agentOther1() - r.agentAdjustment() -
                        r.otherAgentShare() - r.eAndO());
    return d;
}

}  // namespace

Disbursement calculateDisbursement(const CommissionRecord& r, double serviceFeePercent) {
    Holder hold;
    return workOut(r, serviceFeePercent, hold);
}

bool disbursementFits(const CommissionRecord& r, double serviceFeePercent) {
    Holder hold;
    workOut(r, serviceFeePercent, hold);
    return !hold.held;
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
    if (r.coopPercentage() > 0 && r.grossCommission() > 0)
        return clampToCents(percentOf(r.grossCommission(), r.coopPercentage()));
    return std::nullopt;
}

}  // namespace lodex

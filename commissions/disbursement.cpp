/*
 * Works out a sale's commission disbursement step by step, each amount feeding the next: gross
 * commission, gross in-house, service fee, referral amount, net in-house, agent gross and net to
 * agent. One routine does the arithmetic with a Holder that stops each result at the 32-bit range
 * of cents and remembers whether any was stopped. calculateDisbursement keeps the amounts,
 * disbursementFits keeps only that flag, and applyDisbursement writes the amounts back into the
 * record.
 */
#include "commissions/disbursement.h"

#include "commissions/amount_text.h"

namespace lodex {

namespace {

// amount x percent / 100, rounded to the cent.
double percentOf(std::int32_t cents, double percent) {
    // Example: 25000000 cents at 6 percent gives 1500000 cents, rounded once after the division.
    return roundHalfEven(static_cast<double>(cents) * percent / 100);
}

// Holds each derived amount to the 32-bit range of cents and notes whether
// any had to be held: such an amount is no real figure. Sums come exact in
// 64 bits.
struct Holder {
    bool held = false;

    std::int32_t operator()(double cents) {
        std::int32_t c = clampToCents(cents);
        // The comparison is in double, so a fraction would count as held too; the callers pass
        // only whole cents.
        if (static_cast<double>(c) != cents) held = true;
        return c;
    }
    // Up to six 32-bit terms stay far below 2^53, so the exact 64-bit sum converts to double
    // without loss.
    std::int32_t operator()(std::int64_t cents) { return (*this)(static_cast<double>(cents)); }
};

Disbursement workOut(const CommissionRecord& r, double serviceFeePercent, Holder& hold) {
    using namespace commission;
    Disbursement d;
    const std::int32_t salePrice = get(r, SALE_PRICE);
    const double rate = get(r, COMMISSION_RATE);
    d.grossCommission = salePrice > 0 && rate > 0 ? hold(percentOf(salePrice, rate)) : get(r, GROSS_COMMISSION);
    // Each step reads the held value of the step before, so one held amount sets the flag and
    // carries its stopped figure into every later step.
    d.grossInHouse = hold(std::int64_t{get(r, COOP_FEE_PAID)} + d.grossCommission);
    d.serviceFee = serviceFeePercent != 0 ? hold(percentOf(d.grossInHouse, serviceFeePercent)) : get(r, SERVICE_FEE);
    const std::int32_t referralFees = get(r, REFERRAL_FEES_PAID);
    const double referralPercent = get(r, REFERRAL_PERCENTAGE);
    d.referralAmount = referralFees > 0 && referralPercent > 0 ? hold(percentOf(referralFees, referralPercent)) : 0;
    d.netInHouse = hold(std::int64_t{d.grossInHouse} - get(r, IN_HOUSE_OTHER2) - get(r, IN_HOUSE_OTHER1) -
                        d.referralAmount - d.serviceFee);
    const double level = get(r, COMMISSION_LEVEL);
    d.agentGross = level != 0 ? hold(percentOf(d.netInHouse, level)) : get(r, AGENT_GROSS);
    d.netToAgent = hold(std::int64_t{d.agentGross} - get(r, AGENT_OTHER2) - get(r, AGENT_OTHER1) -
                        get(r, AGENT_ADJUSTMENT) - get(r, OTHER_AGENT_SHARE) - get(r, E_AND_O));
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
    set(r, commission::GROSS_COMMISSION, d.grossCommission);
    set(r, commission::GROSS_IN_HOUSE, d.grossInHouse);
    set(r, commission::SERVICE_FEE, d.serviceFee);
    set(r, commission::REFERRAL_AMOUNT, d.referralAmount);
    set(r, commission::NET_IN_HOUSE, d.netInHouse);
    set(r, commission::AGENT_GROSS, d.agentGross);
    set(r, commission::NET_TO_AGENT, d.netToAgent);
}

std::optional<std::int32_t> coopFeePreset(const CommissionRecord& r) {
    if (get(r, commission::COOP_PERCENTAGE) > 0 && get(r, commission::GROSS_COMMISSION) > 0)
        return clampToCents(percentOf(get(r, commission::GROSS_COMMISSION), get(r, commission::COOP_PERCENTAGE)));
    return std::nullopt;
}

}  // namespace lodex

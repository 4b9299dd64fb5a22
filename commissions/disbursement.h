#pragma once
// The commission disbursement of a sale: from the gross commission through
// the office's in-house share and expenses to the net commission paid to the
// agent, worked out from a record and the service fee percentage.

#include <cstdint>
#include <optional>

#include "commissions/commission_record.h"

namespace lodex {

// The derived amounts of a record, in cents.
struct Disbursement {
    std::int32_t grossCommission = 0;
    std::int32_t grossInHouse = 0;
    std::int32_t serviceFee = 0;
    std::int32_t referralAmount = 0;
    std::int32_t netInHouse = 0;
    std::int32_t agentGross = 0;
    std::int32_t netToAgent = 0;
};

// Works the amounts out in their order. Each product is formed in floating
// point from cents and percent, divided by 100 and rounded to the cent, an
// exact half to the even cent. A percentage that is 0 (or, for the gross
// commission, a sale price or rate that is not positive) keeps the record's
// stored amount instead, except the referral amount, which is then 0.
// Sums and differences are exact in cents; one that leaves the 32-bit range
// stops at its nearest end, whose text shows as overflow, never wrapping
// round to a plausible wrong amount.
Disbursement calculateDisbursement(const CommissionRecord& r, double serviceFeePercent);

// Whether every derived amount fits 32-bit cents as it is worked out, none
// stopped at an end of the range. The form and the settings box refuse an
// entry that would make it false, so that no such figure is stored, printed
// or totalled as if it were real.
bool disbursementFits(const CommissionRecord& r, double serviceFeePercent);

// What the user is told when an entry is refused for that.
inline constexpr const char* AMOUNT_TOO_LARGE = "Amount too large";

// Stores the derived amounts in the record, as drawing its screen does.
void applyDisbursement(CommissionRecord& r, double serviceFeePercent);

// The co-op fee received offered when its field is entered: the stored gross
// commission times the co-op percentage, rounded, when both are positive.
std::optional<std::int32_t> coopFeePreset(const CommissionRecord& r);

}  // namespace lodex

// The commission disbursement over any record and any service fee.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "commissions/commission_record.h"
#include "commissions/disbursement.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    double fee = in.ConsumeFloatingPoint<double>();
    lodex::CommissionRecord r;
    std::vector<std::uint8_t> bytes = in.ConsumeBytes<std::uint8_t>(r.bytes.size());
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin());

    lodex::calculateDisbursement(r, fee);
    lodex::coopFeePreset(r);
    lodex::CommissionRecord applied = r;
    lodex::applyDisbursement(applied, fee);
    // Worked out again from its own results, the record does not change.
    lodex::CommissionRecord twice = applied;
    lodex::applyDisbursement(twice, fee);
    FUZZ_CHECK(twice.bytes == applied.bytes);
    return 0;
}

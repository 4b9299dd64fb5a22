// The texts numbers are entered and shown as: plain decimals, the value of
// an edited field, amounts in cents and percentages of the commission program.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>

#include "commissions/amount_text.h"
#include "fuzz_check.h"
#include "primitives/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    double d = in.ConsumeFloatingPoint<double>();
    std::int32_t cents = in.ConsumeIntegral<std::int32_t>();
    int width = in.ConsumeIntegralInRange<int>(0, 20);
    std::string text = in.ConsumeRemainingBytesAsString();

    lodex::readDecimal(text);
    lodex::enteredNumber(text);
    lodex::enteredAmount(text);

    // A plain decimal reads back as the number it was made from.
    if (std::isfinite(d) && std::fabs(d) < 1e15) {
        std::string plain = lodex::plainDecimal(d);
        FUZZ_CHECK(plain.find_first_of("eE") == std::string::npos);
        double back = lodex::readDecimal(plain);
        FUZZ_CHECK(std::fabs(back - d) <= std::fabs(d) * 1e-15);
    }
    lodex::plainDecimal(static_cast<float>(d));

    // Amounts are ten characters whatever the cents.
    FUZZ_CHECK(lodex::NUM2STR(cents).size() == 10);
    FUZZ_CHECK(lodex::NUMIN(cents).size() == 10);
    lodex::percentEditText(d, width);
    lodex::amountFits(d);
    lodex::clampToCents(d);
    lodex::roundHalfEven(d);
    return 0;
}

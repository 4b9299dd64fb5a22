// The configuration file reader over any text: what it gives, written out,
// reads back to the same settings. The file keeps numbers to 16 significant
// digits, so a fee that needs 17 (only a file made by hand can hold one) may
// come back one unit away in the 16th.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>

#include "fuzz_check.h"
#include "settings/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    lodex::SharedSettings s;
    lodex::parseConfig(text, s);
    std::string written = lodex::formatConfig(s);
    lodex::SharedSettings again;
    FUZZ_CHECK(lodex::parseConfig(written, again));
    FUZZ_CHECK(again.textColor == s.textColor && again.windowColor == s.windowColor &&
               again.messageColor == s.messageColor);
    FUZZ_CHECK(again.companyName == s.companyName && again.agentName == s.agentName);
    FUZZ_CHECK(std::fabs(again.serviceFee - s.serviceFee) <= std::fabs(s.serviceFee) * 1e-15);

    double v = 0;
    lodex::readConfigNumber(text, v);
    lodex::configNumber(v);
    return 0;
}

// The configuration file reader over any text: what it accepts, written out
// again, is read back to the same settings.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.h"
#include "settings/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    lodex::SharedSettings s;
    lodex::parseConfig(text, s);
    std::string written = lodex::formatConfig(s);
    lodex::SharedSettings again;
    FUZZ_CHECK(lodex::parseConfig(written, again));
    FUZZ_CHECK(lodex::formatConfig(again) == written);

    double v = 0;
    lodex::readConfigNumber(text, v);
    lodex::configNumber(v);
    return 0;
}

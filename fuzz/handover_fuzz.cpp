// The hand-over decoder over any bytes: what it accepts is packed again to
// the same bytes.

#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "settings/handover.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    lodex::SharedSettings s;
    lodex::Failure why;
    if (!lodex::unpackSettings(bytes, s, &why)) {
        FUZZ_CHECK(!why.reason.empty());
        return 0;
    }
    FUZZ_CHECK(lodex::packSettings(s) == bytes);
    return 0;
}

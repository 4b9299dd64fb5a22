// Numeric pictures and output templates over any picture, template and value.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.h"
#include "primitives/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    double d = in.ConsumeFloatingPoint<double>();
    float f = in.ConsumeFloatingPoint<float>();
    long long i = in.ConsumeIntegral<long long>();
    std::string picture = in.ConsumeRandomLengthString(40);
    std::string text = in.ConsumeRandomLengthString(40);
    std::string tpl = in.ConsumeRemainingBytesAsString();

    // A report value is exactly as wide as its picture, whatever the number.
    FUZZ_CHECK(lodex::PICFMT(d, picture).size() == picture.size());
    FUZZ_CHECK(lodex::PICFMT(f, picture).size() == picture.size());
    FUZZ_CHECK(lodex::PICFMT(i, picture).size() == picture.size());

    lodex::TPLFORMAT(tpl, {d, f, i, text, d, i});
    lodex::TPLFORMAT(tpl, {});
    lodex::TPLFORMAT(tpl, {text});
    return 0;
}

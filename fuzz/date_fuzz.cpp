// The date check over any text, and the day arithmetic over any dashed text
// (a damaged record's date reaches it too).

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "dates/date.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::int32_t days = in.ConsumeIntegralInRange<std::int32_t>(-1000000, 1000000);
    std::int32_t months = in.ConsumeIntegralInRange<std::int32_t>(-10000, 10000);
    std::string text = in.ConsumeRemainingBytesAsString();

    std::string dashed = lodex::dashedDate(text);
    lodex::undashedDate(text);
    for (const std::string& d : {text, dashed}) {
        lodex::NUMDATE(lodex::DAYNUM(d));
        lodex::ADDDAYS(d, days);
        lodex::ADDMONTHS(d, months);
    }

    lodex::DateParts parts;
    if (lodex::DATECHECK(text, parts) != 0) return 0;
    FUZZ_CHECK(parts.weekday >= 0 && parts.weekday <= 6);
    FUZZ_CHECK(!parts.longDate.empty());
    // The date field admits digits only (blanks where nothing was typed):
    // such a text that passes is a real day.
    auto typed = [](char c) { return (c >= '0' && c <= '9') || c == ' '; };
    if (!std::all_of(text.begin(), text.end(), typed)) return 0;
    FUZZ_CHECK(parts.month >= 1 && parts.month <= 12 && parts.day >= 1 && parts.day <= 31);
    // All eight typed, it goes through its day number and back unchanged.
    if (text.find(' ') == std::string::npos) FUZZ_CHECK(lodex::NUMDATE(lodex::DAYNUM(dashed)) == dashed);
    return 0;
}

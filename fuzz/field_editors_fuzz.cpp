// The field editors over any key sequence: any starting text, any allowed
// set, with and without the date mask, with every exit-key count.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "fuzz_check.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "platform/scripted_console.h"
#include "settings/shared_settings.h"
#include "toolkit/fieldedit.h"
#include "toolkit/screen.h"

namespace {

// A key: a character code, or one of the extended keys (minus a scan code).
int keyFrom(FuzzedDataProvider& in) {
    int b = in.ConsumeIntegral<std::uint8_t>();
    if (b < 200) return b;
    return -in.ConsumeIntegralInRange<int>(1, 140);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    lodex::screen() = lodex::Screen{};
    lodex::ScriptedConsole con;
    con.keepScreensAtKeys(false);
    lodex::setConsole(&con);

    const lodex::CharSets& sets = lodex::charsets();
    const std::string* choices[] = {&sets.digits, &sets.decimal, &sets.letters, &sets.name, &sets.text};
    std::string set = *choices[in.ConsumeIntegralInRange<int>(0, 4)];
    bool masked = in.ConsumeBool();
    int exitKeys = in.ConsumeIntegralInRange<int>(0, 40);
    int row = in.ConsumeIntegralInRange<int>(1, 25);
    int col = in.ConsumeIntegralInRange<int>(1, 80);
    // A date field holds one character for each blank of its mask, whatever
    // a damaged record put there; a plain field is from 1 to 80 wide.
    std::string text = in.ConsumeBytesAsString(masked ? 8 : in.ConsumeIntegralInRange<std::size_t>(1, 80));
    text.resize(masked ? 8 : std::max<std::size_t>(text.size(), 1), ' ');
    for (int k = 0; k < 200 && in.remaining_bytes() > 0; ++k) con.key(keyFrom(in));

    std::size_t width = text.size();
    try {
        // Each edit ends on an exit key, or where the keys run out.
        for (int edits = 0; edits < 200; ++edits) {
            int code = masked ? lodex::MASKEDIT(set, text, lodex::DATE_MASK, row, col, 7, exitKeys)
                              : lodex::FIELDEDIT(set, text, row, col, 7, exitKeys);
            FUZZ_CHECK(code >= 0);
            // The field keeps its width.
            FUZZ_CHECK(text.size() == width);
        }
    } catch (const lodex::ScriptEnded&) {}
    FUZZ_CHECK(text.size() == width);
    lodex::setConsole(nullptr);
    return 0;
}

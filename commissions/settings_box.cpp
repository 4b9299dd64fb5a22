// The settings box of the commission program: the service fee percentage,
// in force at once and, with F10, kept in LODEX.CFG.

#include <string>

#include "commissions/amount_text.h"
#include "commissions/lodexcom.h"
#include "settings/config_file.h"
#include "toolkit/fieldedit.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

constexpr int FEE_ROW = 11;
constexpr int FEE_COL = 33;
constexpr int FEE_WIDTH = 5;

void showFee(double fee) {
    const SharedSettings& s = shared();
    COLOR(s.windowPair);
    LOCATE(FEE_ROW, FEE_COL);
    TPLPRINT("##.##", {fee});
}

// The whole file is written with the new percentage and the other five
// values as this program received them. A failure leaves the percentage in
// force all the same.
void saveSettings() {
    std::string failure = saveConfiguration(shared());
    if (!failure.empty()) MSGBOX(failure);
}

}  // namespace

void settingsBox() {
    SharedSettings& s = shared();
    ScreenBuffer under{};
    saveScreen(under);

    BOXDRAW(10, 6, 12, 74, 1, s.windowColor, s.windowColor);
    COLOR(s.windowPair);
    LOCATE(FEE_ROW, 8);
    TPLPRINT("Commission service fee%: ##.##", {s.serviceFee});
    BOTMSG("<F10=save>   <Esc>=exit", s.windowColor);

    for (;;) {
        const std::string start = percentEditText(s.serviceFee, FEE_WIDTH);
        std::string text = start;
        int code = FIELDEDIT(charsets().decimal, text, FEE_ROW, FEE_COL, s.windowColor, EXIT_KEY_COUNT);
        if (text.front() == '.') {
            MSGBOX("Enter as 0.00");
            continue;
        }
        // Passed over, the percentage stays as it is, not as its text cut
        // to the field's width reads.
        if (text != start) s.serviceFee = enteredNumber(text);
        showFee(s.serviceFee);
        if (code == exitcode::Esc) break;
        if (code == exitcode::F10) {
            saveSettings();
            break;
        }
    }
    restoreScreen(under);
}

}  // namespace lodex

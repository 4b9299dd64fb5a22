// The settings box of the commission program: the service fee percentage,
// in force at once and, with F10, kept in LODEX.CFG.

#include <string>

#include "commissions/amount_text.h"
#include "commissions/disbursement.h"
#include "commissions/lodexcom.h"
#include "platform/files.h"
#include "settings/config_file.h"
#include "toolkit/fieldedit.h"
#include "toolkit/pictures.h"
#include "toolkit/save_notices.h"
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

// Whether the percentage would carry a derived amount of a filed sale
// beyond 32-bit cents where the one in force does not. Every sale is worked
// out with the percentage in force whenever it is shown.
bool feeTooLarge(double fee) {
    CommissionFile& cf = lodexcom().file;
    const double inForce = shared().serviceFee;
    for (int p = 1; p <= recordCount(cf); ++p) {
        CommissionRecord r;
        if (!readAtPosition(cf, p, r)) commissionFileFailed();
        if (disbursementFits(r, inForce) && !disbursementFits(r, fee)) return true;
    }
    return false;
}

// The message for a text that is refused, or nothing.
std::string feeProblem(const std::string& text) {
    if (beginsWithPoint(text)) return "Enter as 0.00";
    if (feeTooLarge(enteredNumber(text))) return AMOUNT_TOO_LARGE;
    return {};
}

// The whole file is written with the new percentage and the other five
// values as this program received them. A failure leaves the percentage in
// force all the same.
void saveSettings() {
    Failure why;
    backUpBeforeSave();
    Kept kept = Kept::Everything;
    bool saved = saveConfiguration(shared(), &kept, &why);
    sayHowSettingsWereSaved(saved, kept, why);
}

}  // namespace

void settingsBox() {
    SharedSettings& s = shared();
    ScreenUnder under;

    BOXDRAW(10, 6, 12, 74, 1, s.windowColor, s.windowColor);
    COLOR(s.windowPair);
    LOCATE(FEE_ROW, 8);
    TPLPRINT("Commission service fee%: ##.##", {s.serviceFee});
    BOTMSG("<F10=save>   <Esc>=exit", s.windowColor);

    for (;;) {
        const std::string start = percentEditText(s.serviceFee, FEE_WIDTH);
        std::string text = start;
        int code = FIELDEDIT(charsets().decimal, text, FEE_ROW, FEE_COL, s.windowColor, EXIT_KEY_COUNT);
        if (std::string problem = feeProblem(text); !problem.empty()) {
            // Esc always leaves: a refused text is dropped and the
            // percentage in force stays as it was.
            if (code == exitcode::Esc) break;
            MSGBOX(problem);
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
}

}  // namespace lodex

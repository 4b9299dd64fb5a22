/*
 * Draws the company bar, the framed work area and the blank message line in the shared colours,
 * then saves the result as the background buffer.
 */
#include "toolkit/desktop.h"

#include "settings/shared_settings.h"
#include "toolkit/screen.h"

namespace lodex {

void drawDesktop() {
    SharedSettings& s = shared();
    PRINTAT(QSPACE(80), 1, 1, s.windowColor);
    CENTER(1, s.companyName, s.windowColor);
    FRAMEFILL(2, 1, 24, 80, 1, s.windowColor);
    for (int row = 3; row <= 23; ++row) PRINTAT(QSPACE(78), row, 2, s.textColor);
    BOTMSG("", s.windowColor);
    saveScreen(s.background);
}

}  // namespace lodex

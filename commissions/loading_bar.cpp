/*
 * Supplies the index load's two callbacks: one draws the empty bar, the other redraws the
 * percentage and the fill.
 */
#include "commissions/loading_bar.h"

#include <string>

#include "platform/console.h"
#include "settings/shared_settings.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

void showLoadingBar() { BOTMSG("Loading index     \xB3" + std::string(50, ' ') + "\xB3", shared().windowColor); }

void showLoadingProgress(int percent) {
    PRINTAT(" " + std::to_string(percent) + "%", 25, 14, shared().windowColor);
    // One fill character for every two percent, so 100 percent fills all 50 blanks.
    PRINTAT(std::string(static_cast<std::size_t>(percent / 2), '\xB2'), 25, 20, shared().windowColor);
    presentIfDue();
}

}  // namespace

IndexLoadProgress loadingBar() { return {showLoadingBar, showLoadingProgress}; }

}  // namespace lodex

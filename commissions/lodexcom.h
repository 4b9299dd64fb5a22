#pragma once
// The program LODEXCOM: its program-wide values and the screens its browser
// leads to.

#include <string>
#include <vector>

#include "commissions/commission_file.h"
#include "commissions/commission_record.h"

namespace lodex {

inline constexpr const char* COMMISSION_FILE_NAME = "LODEX.CMM";

struct LodexcomState {
    std::vector<std::string> args;  // the command line LODEX was started with
    std::string dataPath;
    std::string today;              // MMDDYYYY, taken once at start
    CommissionFile file;
    CommissionRecord record;        // the record on screen
    int browsePosition = 1;         // a position in the name index
    std::string modeLabel = "Display";  // "Display", "Add" or "Edit"
    int lastKey = 0;                // the browser's last key (F2/F3: form help lines)
};

LodexcomState& lodexcom();

// Runs LODEXCOM with the command line's words; returns the exit status (it
// normally ends by replacing itself with LODEX).
int runLodexcom(const std::vector<std::string>& args, bool handedOver, const std::string& handoverProblem);

// F4 in the browser: the commission report to the screen or the printer.
void commissionReport();
// F5 in the browser: the settings box for the service fee percentage.
void settingsBox();

}  // namespace lodex

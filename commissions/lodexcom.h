#pragma once
// The program LODEXCOM: its program-wide values and the screens its browser
// leads to.

#include <cstdint>
#include <string>
#include <vector>

#include "commissions/commission_file.h"
#include "commissions/commission_record.h"
#include "platform/program_switch.h"
#include "toolkit/type_ahead.h"

namespace lodex {

inline constexpr const char* COMMISSION_FILE_NAME = "LODEX.CMM";

// How the program replaces itself by LODEX: returns only when that failed,
// with the reason. The tests put their own in place of the platform's.
using ProgramSwitch = Failure (*)(Console& console, const std::string& program, const std::vector<std::string>& args,
                                  const std::vector<std::uint8_t>& handover);

struct LodexcomState {
    std::vector<std::string> args;  // the command line LODEX was started with
    std::string dataPath;
    std::string today;  // MMDDYYYY, taken once at start
    CommissionFile file;
    CommissionRecord record;            // the record on screen
    int browsePosition = 1;             // a position in the name index (0 while it is empty)
    std::string modeLabel = "Display";  // "Display", "Add" or "Edit"
    int lastKey = 0;                    // the browser's last key (F2/F3: form help lines)
    TypeAhead lastNameTyped;            // the letters of a last name typed in the browser
    ProgramSwitch switchTo = switchProgram;
};

// The running program's state, one for the process.
LodexcomState& lodexcom();
// Replaces it by a fresh one, as at start (the commission file closed): for tests.
void resetLodexcomState();

// Runs LODEXCOM with the command line's words; returns the exit status (it
// normally ends by replacing itself with LODEX).
int runLodexcom(const std::vector<std::string>& args, bool handedOver, const std::string& handoverProblem);

// The browse loop: one record at a time in name order, from the browse
// position, until Esc hands the shared settings back to LODEX. Returns
// never. A record that cannot be written is said and the form runs again
// over it; a record that cannot be read ends the program.
void browseLoop();

// Ends the program on a failed read of the commission file, naming the file
// and the reason.
[[noreturn]] void commissionFileFailed();

// F4 in the browser: the commission report to the screen or the printer.
void commissionReport();
// F5 in the browser: the settings box for the service fee percentage.
void settingsBox();

}  // namespace lodex

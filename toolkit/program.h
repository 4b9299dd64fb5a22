#pragma once
// One running program: the console it draws on and reads keys from, the
// screen it draws, the printer it prints on and the settings it shares with
// its sibling. A program's main makes one and installs it for its whole run;
// a test fixture makes a fresh one for each test, so that nothing one test
// draws or sets reaches the next. The screen operations reach its parts
// through screen(), console(), printer() and shared().

#include <string>

#include "platform/console.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "settings/shared_settings.h"

namespace lodex {

struct Program {
    Console* console = nullptr;
    PrinterDevice* printer = nullptr;  // none: the device LODEX_PRINTER names
    Screen screen{};
    SharedSettings shared{};
    // A replaced file that could not keep its group is said once a run.
    bool groupLossSaid = false;
    // The data path this program has claimed for writing, whose files the
    // first save of a day backs up; empty when it has claimed none.
    std::string claimedDataPath;
    // A backup that could not be made is said once a run.
    bool backupFailureSaid = false;
};

// Makes the program the running one; none puts back the process's own,
// which code that installs nothing (a command, a benchmark) runs in.
void installProgram(Program* p);
Program& program();

Screen& screen();
Console& console();
PrinterDevice& printer();
SharedSettings& shared();

// The running program's console and printer replaced.
void setConsole(Console* c);
void setPrinter(PrinterDevice* p);

// Presents the screen if the last present is more than about 1/60 s ago:
// long work calls it so that progress shows without flooding the terminal.
void presentIfDue();

}  // namespace lodex

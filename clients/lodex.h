#pragma once
// The program LODEX: its program-wide values, the start-up step, the desktop
// every screen is drawn on, and the main menu that runs until the program
// ends or hands over to LODEXCOM.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "clients/client_file.h"
#include "clients/what_if.h"
#include "platform/screen.h"
#include "toolkit/desktop.h"
#include "toolkit/menu.h"

namespace lodex {

inline constexpr const char* BASE_NAME = "LODEX";

// The arrows text: <- up-down ->; key hints use its middle character.
inline constexpr const char* ARROWS = "\x1B\x12\x1A";

// What a value too wide for its field wrote past the field on a client
// screen: the cells from the field's end, as they were before and as the
// overflow wrote them.
struct OverflowResidue {
    int row = 0, col = 0;     // the field's place
    int fieldEnd = 0;         // the column after the field
    std::vector<Cell> under;  // what the screen had past the field before
    std::vector<Cell> wrote;  // what the overflow wrote there
};

struct LodexState {
    std::vector<std::string> args;  // the command line, handed on to LODEXCOM unchanged
    std::string commandLine;        // its text: the words joined by blanks
    std::string dataPath;
    std::string today;                   // MMDDYYYY, from the system date at start
    std::optional<MenuPlace> menuPlace;  // where the main menu resumes; none: it starts afresh
    ClientFile clients;
    CurrentRecord current;
    // Kept while one client screen stays drawn, so that a value drawn again
    // narrower does not leave an earlier overflow's characters beside it.
    std::vector<OverflowResidue> overflows;
    // What each client's What if screen was last given, by the client's
    // number, for the run: the client record has no room for it. A new
    // client's are under the number it is to be saved at, and go when it is
    // left unsaved.
    std::map<int, WhatIfEntries> whatIfs;
};

// The running program's state, one for the process.
LodexState& lodex();
// Replaces it by a fresh one, as at start (the client file closed): for tests.
void resetLodexState();

// Runs LODEX with the command line's words; returns the exit status.
// `handedOver`: shared() holds the settings LODEXCOM handed back, so the
// configuration file and the welcome screen are skipped. A refused hand-over
// (`handoverProblem`) starts afresh and says so.
int runLodex(const std::vector<std::string>& args, bool handedOver, const std::string& handoverProblem);

// The data path and the data folder claimed; on a fresh start the
// configuration file (or the defaults) and the welcome screen; then the
// client file opened and the client list built. A data folder in use by
// another running copy, or a client file that cannot be opened, ends the
// program.
void startupStep();

// The client file (re)opened and the client list rebuilt, without the
// configuration file or the welcome screen: the last step of start-up, and
// the way back after a switch to LODEXCOM that failed. A client file that
// cannot be opened ends the program.
void reloadClients();

// The welcome (and closing) screen with the banner; returns after a key
// pressed once three seconds have passed.
void welcomeScreen(const std::string& banner);

// The block letters of the welcome screen: six rows of 47 characters.
const std::vector<std::string>& logoRows();

// The main menu loop. Returns when the program is to end.
void mainMenu();

// The exit screen: true when the user chose to close the program.
bool exitScreen();

// The closing screen and the wipe.
void closeProgram();

void memoryFiguresScreen();

}  // namespace lodex

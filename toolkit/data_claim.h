#pragma once
// Both programs claim the data folder before they open a data file: only one
// running LODEX or LODEXCOM works on a folder's files at a time, and one
// started on a folder already in use is told so and ends without touching
// them. The claim goes with the program switch, so LODEX -> LODEXCOM ->
// LODEX keeps it.

#include <string>

namespace lodex {

// Base name + ".LCK": the lock file beside the data files.
inline constexpr const char* LOCK_FILE_NAME = "LODEX.LCK";

// What a program refused is told: the process that holds the data folder
// (0 when unknown) and what to do about it.
std::string dataInUseText(long holder);

// Claims the folder under the data path for the program whose data file is
// `dataFile` (LODEX.DTA, LODEX.CMM). A folder in use is said in a message box
// and then, once the terminal is given back, on stderr, and the program ends
// with status 1. A lock file that cannot be opened ends it as a data file
// that cannot be opened does; a folder that does not exist is reported under
// the data file's name, the one the user knows.
void claimDataFolderOrEnd(const std::string& dataPath, const char* dataFile);

// The same, but a folder that does not exist is let pass: claimed early (a
// second copy is refused before anything else), it is claimed again, or
// reported, when the data file is opened.
void claimDataFolderEarly(const std::string& dataPath, const char* dataFile);

}  // namespace lodex

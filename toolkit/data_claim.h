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

// Data the program could not claim for writing (a folder or files the user
// may not write, a read-only file system) is opened for viewing: this is
// said at the start and at every save, which then saves nothing.
enum class DataAccess { ReadWrite, ReadOnly };
inline constexpr const char* READ_ONLY_DATA_TEXT = "Read-only data: changes cannot be saved";

// What a program refused is told: the process that holds the data folder
// (0 when unknown) and what to do about it.
std::string dataInUseText(long holder);

// Claims the folder under the data path for the program whose data file is
// `dataFile` (LODEX.DTA, LODEX.CMM). A folder in use is said in a message box
// and then, once the terminal is given back, on stderr, and the program ends
// with status 1. A lock file that cannot be opened, or that is refused (a
// link, another file's second name), ends it as a data file that cannot be
// opened does; a folder that does not exist is reported under the data
// file's name, the one the user knows. ReadOnly when the folder cannot be
// claimed for writing: the data files are then opened only to be read.
DataAccess claimDataFolderOrEnd(const std::string& dataPath, const char* dataFile);

// The same, but a folder that does not exist is let pass: claimed early (a
// second copy is refused before anything else), it is claimed again, or
// reported, when the data file is opened.
DataAccess claimDataFolderEarly(const std::string& dataPath, const char* dataFile);

// Before each save of a data file: false, with the reason said in a message
// box, when nothing may be saved -- the data is read-only, or the lock file
// was removed or replaced and another program has claimed the folder since.
// The caller then keeps the user where they are, edits and all. True makes
// the day's backup first, when it is the day's first save (backUpBeforeSave).
bool dataMayBeSaved(bool readOnly);

}  // namespace lodex

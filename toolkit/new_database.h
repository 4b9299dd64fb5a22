#pragma once
// A data path that leads to no data is a new database only when the user
// says so: a mistyped folder must not leave stray files behind that look
// like an empty client list.

#include <string>

namespace lodex {

// The question asked of a data path that leads to no data:
// "No data at nodata (nodataLODEX.DTA). Start a new database there? Y/N".
std::string newDatabaseQuestion(const std::string& dataPath, const char* dataFile);

// Before a program makes any file under the data path (the lock file
// included). A folder, or a prefix under which data exists, passes. A prefix
// in an existing folder asks once; Y passes, N or Esc ends the program with
// status 1 and nothing made. A prefix whose folder does not exist ends the
// program with one line naming that folder, status 1.
void agreeOnDataPathOrEnd(const std::string& dataPath, const char* dataFile);

}  // namespace lodex

#pragma once
// The commands of LODEXCOM for scripts: report, export.

#include <string>
#include <vector>

namespace lodex {

// Runs the command the arguments name; the exit status.
int runLodexcomCommand(const std::vector<std::string>& args);

}  // namespace lodex

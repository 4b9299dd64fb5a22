#pragma once
// The commands of LODEX for scripts: schedule, report, payment, export.

#include <string>
#include <vector>

#include "command_line.h"

namespace lodex {

// Runs the command the arguments name; the exit status.
int runLodexCommand(const std::vector<std::string>& args);

}  // namespace lodex

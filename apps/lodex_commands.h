#pragma once
// The commands of LODEX for scripts: schedule, report, whatif, compare,
// payment, export.

#include <string>
#include <vector>

#include "clients/client_record.h"
#include "clients/what_if.h"
#include "command_line.h"

namespace lodex {

// Runs the command the arguments name; the exit status.
int runLodexCommand(const std::vector<std::string>& args);

// The schedule and the analysis of a client in the chosen format: the text
// is what the printer gets. `today` is MMDDYYYY. A schedule with a
// prepayment shows its extra principal in a column of its own.
std::string scheduleReport(const ClientRecord& r, ReportFormat format, const std::string& agentName,
                           const std::string& today, const Prepayment& prepayment = {});
std::string analysisReport(const ClientRecord& r, ReportFormat format, const std::string& companyName,
                           const std::string& agentName, CsvTexts texts = CsvTexts::Guarded);

}  // namespace lodex

#pragma once
// The year-end summary as designed pages: the months' table with the
// year's totals, and a chart of the agent's net month by month. The same
// figures as the printed summary (commissions/year_summary.h).

#include <string>

#include "commissions/year_summary.h"
#include "platform/pdf/designed_document.h"

namespace lodex {

// `today` is MMDDYYYY.
DesignedDocument yearSummaryDocument(const YearSummary& summary, const std::string& companyName,
                                     const std::string& agentName, const std::string& today);

}  // namespace lodex

#pragma once
// The year-end summary as the printer gets it and as CSV.

#include <string>

#include "commissions/year_summary.h"

namespace lodex {

// The printed summary, lines ended by CR LF and the page by a form feed.
// `today` is MMDDYYYY.
std::string yearSummaryText(const YearSummary& summary, const std::string& today, const std::string& companyName,
                            const std::string& agentName);

// A row a month, then the year's total row; amounts in dollars and cents.
std::string yearSummaryCsv(const YearSummary& summary);

}  // namespace lodex

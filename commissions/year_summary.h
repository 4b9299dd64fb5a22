#pragma once
// The year-end summary: the sales that closed in a year, month by month,
// with the number listed and sold, the gross commission and the agent's
// net, and the year's totals. Its figures are the commission report's
// totals (addToTotals) over each month's sales.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "commissions/commission_record.h"
#include "commissions/report_lines.h"

namespace lodex {

inline constexpr const char* YEAR_SUMMARY_TITLE = "Year-end summary";

struct YearSummary {
    int year = 0;
    std::array<ReportTotals, 12> months{};
    ReportTotals total;
};

// The sales by the month of their closing date; a sale that closed in
// another year, or has no closing date, is left out.
YearSummary summariseYear(const std::vector<CommissionRecord>& sales, int year);

// The summary as printed: header (date, company, "Year-end summary 1993",
// agent, column headings, a rule), a line a month, a rule and the totals.
std::vector<std::string> yearSummaryLines(const YearSummary& summary, std::string_view headingDate,
                                          std::string_view companyName, std::string_view agentName);

std::string monthName(int month);  // 1 is "January"

}  // namespace lodex

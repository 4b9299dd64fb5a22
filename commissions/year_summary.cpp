/*
 * Gathers a year's sales by the month of their closing date and lays them out as one page: the
 * report header with its column headings replaced, twelve month lines, a rule and the year's
 * total.
 */
#include "commissions/year_summary.h"

#include "commissions/sale_period.h"
#include "primitives/pictures.h"

namespace lodex {

namespace {

constexpr std::string_view MONTH_TEMPLATE = "\\         \\   ####   ####    $##,###,###.##    $##,###,###.##";
constexpr std::string_view HEADINGS = "Month       Listed   Sold  Gross commission       Agent's net";
constexpr std::size_t RULE_WIDTH = 80;

const char* const MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};

std::string monthLine(std::string_view label, const ReportTotals& t) {
    // Listing and selling counts, then gross commissions and the agent's net in dollars.
    return TPLFORMAT(MONTH_TEMPLATE, {label, t.listCount, t.sellCount, t.grossCommissions, t.allCommissions});
}

}  // namespace

// Expects a month from 1 to 12.
std::string monthName(int month) { return MONTHS[month - 1]; }

YearSummary summariseYear(const std::vector<CommissionRecord>& sales, int year) {
    YearSummary s;
    s.year = year;
    SalePeriod period = yearPeriod(year);
    for (const CommissionRecord& r : sales) {
        if (!closedIn(period, r)) continue;
        // closedIn passes only sales with a valid closing date in the year, so the first two
        // characters are a month from 01 to 12.
        int month = std::stoi(get(r, commission::CLOSING_DATE).substr(0, 2));
        addToTotals(s.months[static_cast<std::size_t>(month - 1)], r);
        addToTotals(s.total, r);
    }
    return s;
}

std::vector<std::string> yearSummaryLines(const YearSummary& summary, std::string_view headingDate,
                                          std::string_view companyName, std::string_view agentName) {
    std::string title = std::string(YEAR_SUMMARY_TITLE) + " " + std::to_string(summary.year);
    std::vector<std::string> lines = pageHeader(headingDate, 1, companyName, agentName, title);
    // Index 4 of the header holds the report's column headings; the rule under it stays.
    lines[4] = HEADINGS;
    for (int m = 1; m <= 12; ++m)
        lines.push_back(monthLine(monthName(m), summary.months[static_cast<std::size_t>(m - 1)]));
    lines.emplace_back(RULE_WIDTH, '=');
    lines.push_back(monthLine("Total", summary.total));
    return lines;
}

}  // namespace lodex

/*
 * Builds the year summary as designed pages. The header comes from the trimmed, printable agent
 * and company names and the dashed date. The body is a table with a row for each of the twelve
 * months and a banded total row, followed by a bar chart of each month's agent's net. monthRow
 * turns one month's totals into cells in the table's column order.
 */
#include "commissions/year_summary_document.h"

#include "dates/date.h"
#include "primitives/figure_text.h"
#include "toolkit/printer_prompts.h"
#include "toolkit/trim.h"

namespace lodex {

namespace {

DocRow monthRow(const std::string& label, const ReportTotals& t, bool band) {
    return {{label, std::to_string(t.listCount), std::to_string(t.sellCount), dollarsText(t.grossCommissions),
             dollarsText(t.allCommissions)},
            band};
}

}  // namespace

DesignedDocument yearSummaryDocument(const YearSummary& summary, const std::string& companyName,
                                     const std::string& agentName, const std::string& today) {
    DesignedDocument doc;
    doc.title = std::string(YEAR_SUMMARY_TITLE) + " " + std::to_string(summary.year);
    doc.subject = YEAR_SUMMARY_TITLE;
    doc.author = printableLine(TRIMBOTH(agentName));
    doc.company = printableLine(TRIMBOTH(companyName));
    doc.agent = doc.author;
    doc.report = YEAR_SUMMARY_TITLE;
    // `today` arrives as MMDDYYYY, so "07041993" becomes "07-04-1993".
    doc.date = dashedDate(today);
    DocTable table;
    table.columns = {{"Month", DocAlign::Left, 1.5},
                     {"Listed", DocAlign::Right, 1},
                     {"Sold", DocAlign::Right, 1},
                     {"Gross commission", DocAlign::Right, 1.6},
                     {"Agent's net", DocAlign::Right, 1.6}};
    // The chart has one series; the loop fills its values in step with the labels.
    DocChart chart{DocChartKind::Bars, "Agent's net by month", {}, {{"Agent's net", {}}}, 150};
    for (int m = 1; m <= 12; ++m) {
        // Months are stored from zero, so month m sits in slot m - 1.
        const ReportTotals& t = summary.months[static_cast<std::size_t>(m - 1)];
        table.rows.push_back(monthRow(monthName(m), t, false));
        // The chart label is the month name's first three letters, for example "Jan".
        chart.labels.push_back(monthName(m).substr(0, 3));
        chart.series[0].values.push_back(t.allCommissions);
    }
    // Only the total row is banded. The chart carries no total.
    table.rows.push_back(monthRow("Total", summary.total, true));
    doc.blocks.emplace_back(std::move(table));
    doc.blocks.emplace_back(std::move(chart));
    return doc;
}

}  // namespace lodex

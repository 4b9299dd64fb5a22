/*
 * Renders a YearSummary for the printer and as CSV. yearSummaryText has DATECHECK fill DateParts
 * from `today`, heads the summary lines with its long date, adds a form-feed line and passes the
 * lines to printedText. yearSummaryCsv writes a header, a row for each month and a final total
 * row, every data row built by the one `row` helper.
 */
#include "year_summary_output.h"

#include "csv.h"
#include "dates/date.h"
#include "printed_text.h"

namespace lodex {

namespace {

std::string row(const std::string& label, const ReportTotals& t) {
    return csvRow({label, std::to_string(t.listCount), std::to_string(t.sellCount), csvMoney(t.grossCommissions),
                   csvMoney(t.allCommissions)});
}

}  // namespace

std::string yearSummaryText(const YearSummary& summary, const std::string& today, const std::string& companyName,
                            const std::string& agentName) {
    DateParts parts;
    DATECHECK(today, parts);
    std::vector<std::string> lines = yearSummaryLines(summary, headingDate(parts.longDate), companyName, agentName);
    lines.emplace_back(FORM_FEED_LINE);
    return printedText(lines);
}

std::string yearSummaryCsv(const YearSummary& summary) {
    std::string out = csvRow({"month", "listed", "sold", "gross_commission", "agent_net"});
    for (int m = 1; m <= 12; ++m)
        out += row(std::to_string(summary.year) + "-" + (m < 10 ? "0" : "") + std::to_string(m),
                   summary.months[static_cast<std::size_t>(m - 1)]);
    out += row("total " + std::to_string(summary.year), summary.total);
    return out;
}

}  // namespace lodex

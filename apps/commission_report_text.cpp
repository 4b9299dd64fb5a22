/*
 * Builds the commission report from sales already ordered. salesInNameOrder sorts them by the
 * seller's last-name key through an index of record numbers. Both writers then run through the
 * sales while the totals gather in one ReportTotals. The text writer lets ReportPages count lines
 * and break pages, and ends with the totals and a form feed. The CSV writer emits one row per sale
 * and three total rows.
 */
#include "commission_report_text.h"

#include <algorithm>

#include "commissions/commission_file.h"
#include "commissions/report_lines.h"
#include "csv.h"
#include "dates/date.h"
#include "printed_text.h"

namespace lodex {

std::vector<CommissionRecord> salesInNameOrder(const std::vector<CommissionRecord>& fileOrder) {
    // Records beyond COMMISSION_CAPACITY are dropped here, so a longer file is ordered and
    // reported by its first records only.
    std::size_t count = std::min<std::size_t>(fileOrder.size(), COMMISSION_CAPACITY);
    std::vector<IndexEntry> index(count);
    for (std::size_t i = 0; i < count; ++i)
        index[i] = {static_cast<std::int16_t>(i + 1), lastNameKey(get(fileOrder[i], commission::SELLER))};
    sortIndex(index);
    std::vector<CommissionRecord> sales;
    sales.reserve(index.size());
    // Each entry's number, less one, indexes the file order again, so the copies come out in the
    // index's sorted order.
    for (const IndexEntry& e : index) sales.push_back(fileOrder[static_cast<std::size_t>(e.recordNumber) - 1]);
    return sales;
}

std::string commissionReportText(const std::vector<CommissionRecord>& sales, const std::string& today,
                                 const std::string& companyName, const std::string& agentName,
                                 const std::string& title) {
    DateParts parts;
    DATECHECK(today, parts);
    ReportPages pages(headingDate(parts.longDate), companyName, agentName, title);
    std::vector<std::string> lines = pages.header();
    ReportTotals totals;
    for (const CommissionRecord& r : sales) {
        lines.push_back(reportLine(r));
        addToTotals(totals, r);
        // countLine tells when the page is full, and the next page's header lines are then added
        // after the sale that filled it.
        if (pages.countLine())
            for (std::string& l : pages.nextPage()) lines.push_back(std::move(l));
    }
    for (std::string& l : totalsBlock(totals)) lines.push_back(std::move(l));
    lines.emplace_back(FORM_FEED_LINE);
    return printedText(lines);
}

std::string commissionReportCsv(const std::vector<CommissionRecord>& sales, CsvTexts texts) {
    std::string out = csvRow(
        {"row", "sale_date", "list_or_sell", "seller", "buyer", "property", "sale_price", "net_commission_to_agent"});
    ReportTotals totals;
    for (const CommissionRecord& r : sales) {
        using namespace commission;
        // The sale row matches the header: list-or-sell as a one-character text, the first
        // property line only, and money from salePrice and netCommission.
        out += csvRow({"sale", csvDate(get(r, SALE_DATE), texts), csvText(std::string(1, get(r, LIST_OR_SELL)), texts),
                       csvText(get(r, SELLER), texts), csvText(get(r, BUYER), texts),
                       csvText(get(r, PROPERTY_LINE1), texts), csvMoney(salePrice(r)), csvMoney(netCommission(r))});
        addToTotals(totals, r);
    }
    // Total rows put their label in the row column and leave the text columns empty, so the
    // amounts stay under the sale price and commission headings.
    out += csvRow({"total lists", "", "", "", "", "", csvMoney(totals.listSales), csvMoney(totals.listCommissions)});
    out += csvRow({"total sells", "", "", "", "", "", csvMoney(totals.sellSales), csvMoney(totals.sellCommissions)});
    out += csvRow({"total all", "", "", "", "", "", csvMoney(totals.allSales), csvMoney(totals.allCommissions)});
    return out;
}

}  // namespace lodex

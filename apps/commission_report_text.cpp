#include "commission_report_text.h"

#include <algorithm>

#include "commissions/commission_file.h"
#include "commissions/report_lines.h"
#include "csv.h"
#include "dates/date.h"
#include "printed_text.h"

namespace lodex {

std::vector<CommissionRecord> salesInNameOrder(const std::vector<CommissionRecord>& fileOrder) {
    std::size_t count = std::min<std::size_t>(fileOrder.size(), COMMISSION_CAPACITY);
    std::vector<IndexEntry> index(count);
    for (std::size_t i = 0; i < count; ++i)
        index[i] = {static_cast<std::int16_t>(i + 1), lastNameKey(get(fileOrder[i], commission::SELLER))};
    sortIndex(index);
    std::vector<CommissionRecord> sales;
    sales.reserve(index.size());
    for (const IndexEntry& e : index) sales.push_back(fileOrder[static_cast<std::size_t>(e.recordNumber) - 1]);
    return sales;
}

std::string commissionReportText(const std::vector<CommissionRecord>& sales, const std::string& today,
                                 const std::string& companyName, const std::string& agentName,
                                 const std::string& title) {
    DateParts parts;
    DATECHECK(today, parts);
    const std::string date = headingDate(parts.longDate);
    int page = 1;
    std::vector<std::string> lines = pageHeader(date, page, companyName, agentName, title);
    int lineCounter = REPORT_HEADER_LINES;
    ReportTotals totals;
    for (const CommissionRecord& r : sales) {
        lines.push_back(reportLine(r));
        ++lineCounter;
        addToTotals(totals, r);
        if (lineCounter >= REPORT_PAGE_LINES) {
            lines.emplace_back(FORM_FEED_LINE);
            for (std::string& l : pageHeader(date, ++page, companyName, agentName, title))
                lines.push_back(std::move(l));
            lineCounter = REPORT_HEADER_LINES;
        }
    }
    for (std::string& l : totalsBlock(totals)) lines.push_back(std::move(l));
    lines.emplace_back(FORM_FEED_LINE);
    return printedText(lines);
}

std::string commissionReportCsv(const std::vector<CommissionRecord>& sales, CsvTexts texts) {
    std::string out = csvRow(
        {"row", "sale_date", "list_or_sell", "seller", "buyer", "property", "sale_price", "net_commission_to_agent"});
    // Whole cents, so the totals are exact.
    long long listSales = 0, listNet = 0, sellSales = 0, sellNet = 0;
    for (const CommissionRecord& r : sales) {
        using namespace commission;
        out += csvRow({"sale", csvDate(get(r, SALE_DATE), texts), csvText(std::string(1, get(r, LIST_OR_SELL)), texts),
                       csvText(get(r, SELLER), texts), csvText(get(r, BUYER), texts),
                       csvText(get(r, PROPERTY_LINE1), texts), csvCents(get(r, SALE_PRICE)),
                       csvCents(get(r, NET_TO_AGENT))});
        bool list = get(r, LIST_OR_SELL) == 'L';
        (list ? listSales : sellSales) += get(r, SALE_PRICE);
        (list ? listNet : sellNet) += get(r, NET_TO_AGENT);
    }
    out += csvRow({"total lists", "", "", "", "", "", csvCents(listSales), csvCents(listNet)});
    out += csvRow({"total sells", "", "", "", "", "", csvCents(sellSales), csvCents(sellNet)});
    out += csvRow({"total all", "", "", "", "", "", csvCents(listSales + sellSales), csvCents(listNet + sellNet)});
    return out;
}

}  // namespace lodex

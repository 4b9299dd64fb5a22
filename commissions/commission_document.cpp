/*
 * Builds the designed commission report from sales already in report order. Every sale is summed
 * through addToTotals into the first table, then grouped by month for a bar chart of net
 * commission, then listed one row per sale under a "Sales" heading. Text taken from records or
 * settings goes through recordText, so it is trimmed at both ends and made printable before it
 * reaches the page.
 */
#include "commissions/commission_document.h"

#include <map>

#include "commissions/report_lines.h"
#include "dates/date.h"
#include "primitives/figure_text.h"
#include "toolkit/printer_prompts.h"
#include "toolkit/trim.h"

namespace lodex {

namespace {

std::string recordText(const std::string& text) { return printableLine(TRIMBOTH(text)); }

// Indexed by the month minus one; monthlyChart admits only months 1 to 12, so the index stays in
// range.
constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

DocTable totalsTable(const ReportTotals& t) {
    DocTable table;
    table.columns = {
        {"Totals", DocAlign::Left, 2}, {"Sales", DocAlign::Right, 1.5}, {"Commissions", DocAlign::Right, 1.5}};
    table.rows = {{{"Lists", dollarsText(t.listSales), dollarsText(t.listCommissions)}},
                  {{"Sells", dollarsText(t.sellSales), dollarsText(t.sellCommissions)}},
                  {{"All", dollarsText(t.allSales), dollarsText(t.allCommissions)}, true}};
    return table;
}

// The net commission of each month with a sale, in the order of the months;
// sales with a date that is no date are left out of the chart only.
DocChart monthlyChart(const std::vector<CommissionRecord>& sales) {
    // The key year * 100 + month makes the map's ascending order the calendar order: March 2023 is
    // 202303, which comes before January 2024 at 202401.
    std::map<int, double> byMonth;  // year * 100 + month
    for (const CommissionRecord& r : sales) {
        const std::string date = get(r, commission::SALE_DATE);
        // Only a text of exactly eight digits is read: the month from its first two digits and the
        // year from its last four, so a blank or partly typed date is skipped before stoi could
        // throw.
        if (date.size() != 8 || date.find_first_not_of("0123456789") != std::string::npos) continue;
        int month = std::stoi(date.substr(0, 2)), year = std::stoi(date.substr(4, 4));
        if (month < 1 || month > 12) continue;
        byMonth[year * 100 + month] += netCommission(r);
    }
    DocChart chart{DocChartKind::Bars, "Net commission by month", {}, {{"Net commission", {}}}, 150};
    for (const auto& [key, net] : byMonth) {
        // Key 202303 gives "Mar" and 2023 % 100 + 100 = 123, cut to "23", so "Mar 23"; the added
        // 100 keeps the leading zero of a year like 2005, which gives "05".
        chart.labels.push_back(std::string(MONTHS[key % 100 - 1]) + " " +
                               std::to_string(key / 100 % 100 + 100).substr(1));
        chart.series[0].values.push_back(net);
    }
    return chart;
}

DocTable salesTable(const std::vector<CommissionRecord>& sales) {
    using namespace commission;
    DocTable table;
    table.columns = {{"Date", DocAlign::Left, 0.85},          {"L/S", DocAlign::Left, 0.4},
                     {"Seller", DocAlign::Left, 1.5},         {"Buyer", DocAlign::Left, 1.5},
                     {"Property", DocAlign::Left, 1.6},       {"Sale price", DocAlign::Right, 1.35},
                     {"Net commission", DocAlign::Right, 1.3}};
    for (const CommissionRecord& r : sales)
        table.rows.push_back(
            {{saleDate(r), recordText(std::string(1, get(r, LIST_OR_SELL))), recordText(get(r, SELLER)),
              recordText(get(r, BUYER)), recordText(get(r, PROPERTY_LINE1)), dollarsText(salePrice(r)),
              dollarsText(netCommission(r))}});
    return table;
}

}  // namespace

DesignedDocument commissionDocument(const std::vector<CommissionRecord>& sales, const std::string& companyName,
                                    const std::string& agentName, const std::string& today) {
    ReportTotals totals;
    for (const CommissionRecord& r : sales) addToTotals(totals, r);
    DesignedDocument doc;
    doc.title = "Commissions";
    doc.subject = COMMISSION_REPORT_TITLE;
    doc.author = recordText(agentName);
    doc.company = recordText(companyName);
    // The agent repeats the author's cleaned name, so the two always agree.
    doc.agent = doc.author;
    doc.report = COMMISSION_REPORT_TITLE;
    doc.date = dashedDate(today);
    doc.blocks.emplace_back(totalsTable(totals));
    doc.blocks.emplace_back(monthlyChart(sales));
    doc.blocks.emplace_back(DocHeading{"Sales"});
    doc.blocks.emplace_back(salesTable(sales));
    return doc;
}

}  // namespace lodex

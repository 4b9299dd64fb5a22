/*
 * Formats the commission report's lines as text. ReportPages keeps the page number and a line
 * counter. A writer takes header() for the first page and calls countLine() after each sale line;
 * when that returns true, it emits nextPage() before going on. reportLine and addToTotals read a
 * record's stored fields and convert cents to dollars, and totalsBlock closes the report with the
 * gathered sums.
 */
#include "commissions/report_lines.h"

#include <algorithm>

#include "primitives/pictures.h"

namespace lodex {

namespace {

constexpr std::string_view SALE_TEMPLATE =
    "\\      \\ ! \\             \\ \\             \\ \\             \\ $####,###   $#,###.##";
constexpr std::string_view TOTAL_TEMPLATE = "\\              \\ $##,###,###        Commissions $###,###.##";
constexpr std::string_view COLUMN_HEADINGS =
    "Date     T Seller          Buyer           Property         Sale Pr   Commission";
constexpr int PAGE_COLUMN = 71;
constexpr int TOTALS_COLUMN = 12;
constexpr int LINE_WIDTH = 80;

// Blanks up to the column, so that the next character stands in it.
std::string tabTo(int column) { return std::string(static_cast<std::size_t>(std::max(column, 1) - 1), ' '); }

// A text centred the way the header does it: from column 41 - length / 2.
std::string centred(std::string_view text) { return tabTo(41 - static_cast<int>(text.size()) / 2) + std::string(text); }

// MMDDYYYY as MM-DD-YY.
std::string shortDate(const std::string& date) {
    // Expects eight characters: MM, DD, then the last two digits of the year from positions 6 and
    // 7.
    return date.substr(0, 2) + "-" + date.substr(2, 2) + "-" + date.substr(6, 2);
}

std::string totalLine(std::string_view label, double sales, double commissions) {
    // The label and both sums fill the template's three fields, and the line starts in column 12.
    return tabTo(TOTALS_COLUMN) + TPLFORMAT(TOTAL_TEMPLATE, {label, sales, commissions});
}

}  // namespace

std::string headingDate(std::string_view longDate) {
    std::size_t blank = longDate.find(' ');
    // A text without a blank gives an empty date.
    return blank == std::string_view::npos ? std::string() : std::string(longDate.substr(blank + 1));
}

std::vector<std::string> pageHeader(std::string_view headingDate, int page, std::string_view companyName,
                                    std::string_view agentName, std::string_view title) {
    std::string first(headingDate);
    // Pads the date to 70 characters so that "Page" starts in column 71; a longer date is not cut
    // and pushes it right.
    first.resize(std::max<std::size_t>(first.size(), PAGE_COLUMN - 1), ' ');
    first += "Page " + std::to_string(page) + " ";
    std::string agent = "AGENT: " + std::string(agentName);
    // Centring uses integer division: an 11-character title starts at column 41 - 5 = 36.
    return {first,          centred(companyName),         centred(title),
            centred(agent), std::string(COLUMN_HEADINGS), std::string(LINE_WIDTH, '-')};
}

ReportPages::ReportPages(std::string headingDate, std::string companyName, std::string agentName, std::string title)
    : date_(std::move(headingDate)),
      company_(std::move(companyName)),
      agent_(std::move(agentName)),
      title_(std::move(title)) {}

std::vector<std::string> ReportPages::header() const { return pageHeader(date_, page_, company_, agent_, title_); }

// The counter is raised before the test, so starting from the 6 header lines, the 54th sale line
// brings it to 60 and ends the page.
bool ReportPages::countLine() { return ++lineCounter_ >= REPORT_PAGE_LINES; }

std::vector<std::string> ReportPages::nextPage() {
    ++page_;
    // The new page starts counted with its header lines, as the first one did.
    lineCounter_ = REPORT_HEADER_LINES;
    std::vector<std::string> lines{std::string(FORM_FEED_LINE)};
    // header() is read after the page number was raised, so the new page shows its own number.
    for (std::string& l : header()) lines.push_back(std::move(l));
    return lines;
}

std::string reportLine(const CommissionRecord& r) {
    using namespace commission;
    return TPLFORMAT(SALE_TEMPLATE, {saleDate(r), std::string(1, get(r, LIST_OR_SELL)), get(r, SELLER), get(r, BUYER),
                                     get(r, PROPERTY_LINE1), salePrice(r), netCommission(r)});
}

double salePrice(const CommissionRecord& r) { return get(r, commission::SALE_PRICE) / 100.0; }
double netCommission(const CommissionRecord& r) { return get(r, commission::NET_TO_AGENT) / 100.0; }
std::string saleDate(const CommissionRecord& r) { return shortDate(get(r, commission::SALE_DATE)); }

void addToTotals(ReportTotals& totals, const CommissionRecord& r) {
    // Only 'L' counts as a listing; every other flag goes to the selling side.
    const bool list = get(r, commission::LIST_OR_SELL) == 'L';
    double sale = salePrice(r);
    double commission = netCommission(r);
    if (list) {
        totals.listSales += sale;
        totals.listCommissions += commission;
        ++totals.listCount;
    } else {
        totals.sellSales += sale;
        totals.sellCommissions += commission;
        ++totals.sellCount;
    }
    // The gross commission is the stored field and is not worked out again here.
    totals.grossCommissions += get(r, commission::GROSS_COMMISSION) / 100.0;
    totals.allSales += sale;
    totals.allCommissions += commission;
}

std::vector<std::string> totalsBlock(const ReportTotals& totals) {
    // Each label is eleven characters, so "Total All" is padded to line its figures up with the
    // two above.
    return {std::string(LINE_WIDTH, '='),
            " ",
            totalLine("Total Lists", totals.listSales, totals.listCommissions),
            totalLine("Total Sells", totals.sellSales, totals.sellCommissions),
            " ",
            totalLine("Total All  ", totals.allSales, totals.allCommissions)};
}

}  // namespace lodex

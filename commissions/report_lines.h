#pragma once
// The lines of the commission report, built from the stored records as they
// are: the page header, one line per sale and the totals block. The report
// writes them to the screen or the printer; nothing here draws or prints.

#include <string>
#include <string_view>
#include <vector>

#include "commissions/commission_record.h"

namespace lodex {

// The report's name, as its print jobs and PDF files are titled.
inline constexpr const char* COMMISSION_REPORT_TITLE = "Commission report";

// Lines on a printed page (header included) before a new page starts, and
// the lines after which the report stops with "More".
inline constexpr int REPORT_PAGE_LINES = 60;
inline constexpr int REPORT_MORE_LINES = 24;
// The line counter after a page header.
inline constexpr int REPORT_HEADER_LINES = 6;

// The line that makes the printer start a new page.
inline constexpr std::string_view FORM_FEED_LINE = "\x0C";

// Sales and commissions in dollars: for listing sides ("L"), for every
// other record (selling sides, and records with a blank or NUL flag), and
// for all records.
// The number of sales on each side and the gross commissions of all go
// with them, for the year-end summary.
struct ReportTotals {
    double listSales = 0, listCommissions = 0;
    double sellSales = 0, sellCommissions = 0;
    double allSales = 0, allCommissions = 0;
    int listCount = 0, sellCount = 0;
    double grossCommissions = 0;
};

// The long date without its weekday: everything after its first blank.
std::string headingDate(std::string_view longDate);

// The six header lines of a page: date and page number, company name,
// the title ("Commissions", or the period's: periodTitle), agent, column
// headings, a rule.
std::vector<std::string> pageHeader(std::string_view headingDate, int page, std::string_view companyName,
                                    std::string_view agentName, std::string_view title = "Commissions");

// The pages of the printed report: the header of each, and a new page once
// REPORT_PAGE_LINES lines (header included) are on one. The screen counts
// its lines the same way, for its "More" pauses, but takes no new page.
class ReportPages {
public:
    ReportPages(std::string headingDate, std::string companyName, std::string agentName, std::string title);
    // The header of the page being filled.
    std::vector<std::string> header() const;
    // Counts a sale's line; true when the page is full.
    bool countLine();
    // The lines on the page so far, header included.
    int lineCounter() const { return lineCounter_; }
    // The form feed that ends the full page and the next page's header.
    std::vector<std::string> nextPage();

private:
    std::string date_, company_, agent_, title_;
    int page_ = 1;
    int lineCounter_ = REPORT_HEADER_LINES;
};

// One sale: 80 columns, more when an amount overflows its field.
std::string reportLine(const CommissionRecord& r);

// A sale's price and the agent's net commission in dollars, as the report
// lists and totals them.
double salePrice(const CommissionRecord& r);
double netCommission(const CommissionRecord& r);
// A sale's date as the report lists it: MM-DD-YY.
std::string saleDate(const CommissionRecord& r);

void addToTotals(ReportTotals& totals, const CommissionRecord& r);

// The six lines under the last sale.
std::vector<std::string> totalsBlock(const ReportTotals& totals);

}  // namespace lodex

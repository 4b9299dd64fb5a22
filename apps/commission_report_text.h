#pragma once
// The commission report as the printer gets it, and as CSV, from the sales
// in the order of the name index.

#include <string>
#include <vector>

#include "commissions/commission_record.h"
#include "csv.h"

namespace lodex {

// The sales in the order the report lists them: the name index's, over at
// most the 500 records the index holds.
std::vector<CommissionRecord> salesInNameOrder(const std::vector<CommissionRecord>& fileOrder);

// The printed report: page headers, a line a sale, a new page after 60
// lines, the totals and the closing form feed, each line ended by CR LF.
// `today` is MMDDYYYY.
// `title` is the period's (periodTitle).
std::string commissionReportText(const std::vector<CommissionRecord>& sales, const std::string& today,
                                 const std::string& companyName, const std::string& agentName,
                                 const std::string& title = "Commissions");

// A row a sale with the report's columns, then the three totals as marked
// rows, amounts in dollars and cents.
std::string commissionReportCsv(const std::vector<CommissionRecord>& sales, CsvTexts texts = CsvTexts::Guarded);

}  // namespace lodex

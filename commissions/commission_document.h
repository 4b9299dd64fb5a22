#pragma once
// The commission report as designed pages: the list, sell and overall
// totals, a chart of the net commission month by month, and every sale with
// its amounts in full. The same figures as the printed report
// (commissions/report_lines.h).

#include <string>
#include <vector>

#include "commissions/commission_record.h"
#include "platform/pdf/designed_document.h"

namespace lodex {

// The sales in the report's order; `today` is MMDDYYYY.
DesignedDocument commissionDocument(const std::vector<CommissionRecord>& sales, const std::string& companyName,
                                    const std::string& agentName, const std::string& today);

}  // namespace lodex

#pragma once
// The prepayment analysis as one designed page: the client's loan plain and
// with the prepayment side by side, a chart of the balance of both year by
// year, and the loans compared; and the comparison alone. The same figures
// as the printed pages (clients/what_if_report.h), from the same walks.

#include <string>
#include <vector>

#include "clients/client_record.h"
#include "clients/what_if.h"
#include "platform/pdf/designed_document.h"

namespace lodex {

// `today` is the dashed date of the page and its footer (MM-DD-YYYY).
DesignedDocument prepaymentAnalysisDocument(const ClientRecord& r, const Prepayment& prepayment,
                                            const std::vector<LoanChoice>& choices, const std::string& companyName,
                                            const std::string& agentName, const std::string& today);

// The loans compared on a mortgage amount, a page of their own, as the
// printed comparison (loanComparisonLines).
DesignedDocument loanComparisonDocument(const std::vector<ComparedLoan>& loans, double mortgageAmount,
                                        const std::string& companyName, const std::string& agentName,
                                        const std::string& today);

}  // namespace lodex

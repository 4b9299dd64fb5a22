#pragma once
// The prepayment analysis as report lines: one page of 78 columns, the
// client's loan plain and with the prepayment side by side, and the loans
// compared; and the comparison alone, for a loan that is no client's.

#include <string>
#include <vector>

#include "clients/client_record.h"
#include "clients/what_if.h"

namespace lodex {

inline constexpr const char* PREPAYMENT_TITLE = "Prepayment analysis";
inline constexpr const char* COMPARISON_TITLE = "Loan comparison";

// `today` is the dashed date of the page (MM-DD-YYYY).
std::vector<std::string> prepaymentAnalysisLines(const ClientRecord& r, const Prepayment& prepayment,
                                                 const std::vector<LoanChoice>& choices, const std::string& agentName,
                                                 const std::string& today);

// The loans compared on a mortgage amount: a page of their own.
std::vector<std::string> loanComparisonLines(const std::vector<ComparedLoan>& loans, double mortgageAmount,
                                             const std::string& today);

}  // namespace lodex

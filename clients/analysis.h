#pragma once
// The mortgage analysis: one printed page bringing together the loan, the
// qualification figures and the tax advantages of a client, under the
// company name and above a disclaimer.

#include <string>
#include <vector>

#include "clients/client_record.h"

namespace lodex {

inline constexpr int ANALYSIS_LINES = 60;

// The most of the income, in percent, that the housing expense and all the
// fixed debt may take (the FHA allows 29% and 41%).
inline constexpr double HOUSING_RATIO_LIMIT = 28;
inline constexpr double DEBT_RATIO_LIMIT = 36;

// The 60 report lines of the client's analysis. The values are those the
// screens stored in the record, except the four advantages figures, which
// are worked out again.
std::vector<std::string> BUILDANALYSIS(const ClientRecord& r, const std::string& companyName,
                                       const std::string& agentName);

}  // namespace lodex

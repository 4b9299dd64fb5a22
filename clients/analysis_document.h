#pragma once
// The mortgage analysis as one designed page for the buyer: the loan, the
// qualification with its ratios against their limits, the advantages of
// owning, the loan over its term, and the printout's disclaimer. The same
// figures as the printed analysis (clients/analysis.h).

#include <string>

#include "clients/client_record.h"
#include "platform/pdf/designed_document.h"

namespace lodex {

// `today` is the dashed date of the footer (MM-DD-YYYY).
DesignedDocument analysisDocument(const ClientRecord& r, const std::string& companyName, const std::string& agentName,
                                  const std::string& today);

}  // namespace lodex

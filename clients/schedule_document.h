#pragma once
// The amortization schedule as designed pages: the loan's summary, a chart of
// principal against interest in each year, and every payment with each
// year's totals, from the same payment walk as the printed schedule. With a
// prepayment it is the what-if schedule: its terms in the summary and the
// extra principal in a column of its own.

#include <string>

#include "clients/client_record.h"
#include "clients/what_if.h"
#include "platform/pdf/designed_document.h"

namespace lodex {

// `today` is the dashed date of the footers (MM-DD-YYYY).
DesignedDocument scheduleDocument(const ClientRecord& r, const std::string& companyName, const std::string& agentName,
                                  const std::string& today, const Prepayment& prepayment = {});

}  // namespace lodex

#pragma once
// The amortization schedule of a client's loan as CSV: a header row, a row
// naming the loan, then one row a payment and, marked as such, the totals of
// each year, in the order the printed schedule lists them and with its
// figures.

#include <string>

#include "clients/client_record.h"

namespace lodex {

std::string scheduleCsv(const ClientRecord& r);

}  // namespace lodex

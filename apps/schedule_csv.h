#pragma once
// The amortization schedule of a client's loan as CSV: a header row, a row
// naming the loan, then one row a payment and, marked as such, the totals of
// each year, in the order the printed schedule lists them and with its
// figures.

#include <string>

#include "clients/client_record.h"
#include "clients/what_if.h"

namespace lodex {

// With a prepayment, each payment's extra principal is a last column.
std::string scheduleCsv(const ClientRecord& r, const Prepayment& prepayment = {});

}  // namespace lodex

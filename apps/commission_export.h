#pragma once
// The commission file as CSV: a header row, then every sale in file order,
// every field of the record under its own column, amounts in dollars and
// cents.

#include <string>
#include <vector>

#include "commissions/commission_record.h"
#include "csv.h"

namespace lodex {

std::string commissionsCsv(const std::vector<CommissionRecord>& sales, CsvTexts texts = CsvTexts::Guarded);

}  // namespace lodex

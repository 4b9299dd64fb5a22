#pragma once
// The client file as CSV: a header row, then every client in file order,
// every field of the record under its own column.

#include <string>
#include <vector>

#include "clients/client_record.h"
#include "csv.h"

namespace lodex {

std::string clientsCsv(const std::vector<ClientRecord>& clients, CsvTexts texts = CsvTexts::Guarded);

}  // namespace lodex

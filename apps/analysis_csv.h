#pragma once
// The mortgage analysis of a client as CSV: one row an item of the printed
// page, with its value as stored or, for the advantages, as worked out again.

#include <string>

#include "clients/client_record.h"
#include "csv.h"

namespace lodex {

std::string analysisCsv(const ClientRecord& r, CsvTexts texts = CsvTexts::Guarded);

}  // namespace lodex

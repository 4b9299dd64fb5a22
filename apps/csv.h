#pragma once
// CSV as the exports and the commands write it: RFC 4180 (fields quoted
// only when they must be, rows ended by CR LF), UTF-8 texts, plain decimals
// with a point, ISO dates.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lodex {

// What a text column holds. Guarded: a text a spreadsheet would run as a
// formula (one that begins with =, +, -, @, a TAB or a CR) starts with an
// apostrophe, which the spreadsheet shows as a text and does not run. Raw:
// the text as it is.
enum class CsvTexts { Guarded, Raw };

// A record text in code page 437 as UTF-8, trimmed of blanks and NUL bytes
// at both ends; a control byte in it is a blank, as the printer gets it.
std::string csvText(std::string_view cp437, CsvTexts texts = CsvTexts::Guarded);

// Money of the schedule, already in cents: two decimals.
std::string csvMoney(double value);

// The shortest plain decimal that reads back as exactly this value (no
// exponent, no grouping): a single as a single, a double as a double.
// "nan", "inf" and "-inf" for the values that are not numbers.
std::string csvNumber(double value);
std::string csvNumber(float value);

// Cents as dollars and cents: -12345 gives "-123.45".
std::string csvCents(long long cents);

// A date text MMDDYYYY as YYYY-MM-DD; blank for a date that is not set
// (blanks, NUL bytes or zeros). A text that is no date at all is kept as
// it is (a text, trimmed), so that nothing of the record is lost.
std::string csvDate(std::string_view mmddyyyy, CsvTexts texts = CsvTexts::Guarded);

// One field, quoted when it holds a comma, a quote, a CR or an LF.
std::string csvField(std::string_view utf8);

// The fields joined by commas and ended by CR LF.
std::string csvRow(const std::vector<std::string>& fields);

// A record file as CSV: a header row ("record" and each column's name),
// then a row a record, numbered from 1, with cell(record, column) for each.
template <typename Record, typename Column, typename Cell>
std::string recordsCsv(const std::vector<Record>& records, std::span<const Column> columns, Cell cell) {
    std::vector<std::string> header{"record"};
    for (const Column& c : columns) header.push_back(c.name);
    std::string out = csvRow(header);
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::vector<std::string> row{std::to_string(i + 1)};
        for (const Column& c : columns) row.push_back(cell(records[i], c));
        out += csvRow(row);
    }
    return out;
}

}  // namespace lodex

#pragma once
// Report lines as both reports of LODEX build them: 78 characters each,
// padded with blanks or cut, numbered from 1 (line 1 at index 0).

#include <string>
#include <string_view>
#include <vector>

namespace lodex {

inline constexpr std::size_t REPORT_WIDTH = 78;

// The line that makes the printer start a new page: a form feed and blanks.
inline std::string pageEjectLine() { return "\x0C" + std::string(REPORT_WIDTH - 1, ' '); }

inline std::string reportLine(std::string_view text) {
    std::string line(text.substr(0, REPORT_WIDTH));
    line.resize(REPORT_WIDTH, ' ');
    return line;
}

inline std::string blanks(int n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }

// A record's date text MMDDYYYY as the reports print it, MM-DD-YYYY. A text
// that is not a valid date (blank, or damaged in the file) prints as a blank
// date, "  -  -    ", never as the digits it happens to hold.
std::string reportDate(std::string_view mmddyyyy);

}  // namespace lodex

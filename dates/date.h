#pragma once
// Dates. Date texts are eight digits MMDDYYYY; dashed dates are MM-DD-YYYY.
// Everything here is a pure function of its arguments.

#include <cstdint>
#include <string>
#include <string_view>

namespace lodex {

// The results of the last successful DATECHECK.
struct DateParts {
    int month = 0, day = 0, year = 0;
    int weekday = 0;  // 0 Sunday ... 6 Saturday
    std::string weekdayName, monthName;
    std::string longDate;  // "Sunday, July 4, 1993"
};

// 0 when the text is a valid date, -1 when not. Only a success replaces the
// results in `parts`.
int DATECHECK(std::string_view text, DateParts& parts);

std::int32_t DAYNUM(std::string_view dashed);
std::string NUMDATE(std::int32_t dayNumber);
std::string ADDDAYS(std::string_view dashed, std::int32_t n);
std::string ADDMONTHS(std::string_view dashed, std::int32_t n);

// "07041993" <-> "07-04-1993".
std::string dashedDate(std::string_view mmddyyyy);
std::string undashedDate(std::string_view dashed);

}  // namespace lodex

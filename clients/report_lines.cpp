/*
 * Formats record dates for reports, showing blanks in place of any text that DATECHECK rejects.
 */
#include "clients/report_lines.h"

#include "dates/date.h"

namespace lodex {

std::string reportDate(std::string_view mmddyyyy) {
    DateParts parts;
    return dashedDate(DATECHECK(mmddyyyy, parts) == 0 ? mmddyyyy : std::string_view("        "));
}

}  // namespace lodex

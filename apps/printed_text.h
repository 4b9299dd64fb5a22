#pragma once
// Report lines as the printer receives them: each line as printableLine
// makes it (a control byte of a record text a blank), followed by CR LF, the
// page-eject lines' form feeds included.

#include <string>
#include <vector>

#include "toolkit/printer_prompts.h"

namespace lodex {

inline std::string printedText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += printableLine(line) + "\r\n";
    return text;
}

}  // namespace lodex

#pragma once
// Report lines as the printer receives them: each line followed by CR LF,
// the page-eject lines' form feeds included.

#include <string>
#include <vector>

namespace lodex {

inline std::string printedText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace lodex

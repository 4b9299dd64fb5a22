#pragma once
// Trimming the padding of fixed-width texts: plain text work, apart from the
// screen operations, so that arithmetic and file code need no screen.

#include <string>
#include <string_view>

namespace lodex {

// The text without its leading and trailing blanks and NUL bytes.
std::string TRIMBOTH(std::string_view text);

}  // namespace lodex

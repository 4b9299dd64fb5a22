#pragma once
// Texts crossing between the records (code page 437 bytes) and the command
// line and its output (UTF-8).

#include <string>
#include <string_view>

namespace lodex {

// Each byte as its character: below 128 ASCII, control bytes included; a
// NUL as a blank (readers take it as padding); 255 as the non-breaking blank.
std::string utf8FromCp437(std::string_view cp437);

// The bytes of code page 437 for a UTF-8 text; a character the code page
// does not have, or a broken sequence, becomes "?".
std::string cp437FromUtf8(std::string_view utf8);

}  // namespace lodex

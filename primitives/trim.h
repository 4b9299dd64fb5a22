#pragma once
// Trimming the padding around a text. Record fields are padded with blanks,
// or hold NUL bytes where they were never written, and most readers take
// both for padding; a text typed or written by a person is padded with
// blanks only.

#include <string_view>

namespace lodex {

inline constexpr std::string_view BLANKS_AND_NULS{" \0", 2};
inline constexpr std::string_view BLANKS{" "};

// The text without its leading and trailing characters of `padding`.
constexpr std::string_view trimmed(std::string_view text, std::string_view padding = BLANKS_AND_NULS) {
    std::size_t b = text.find_first_not_of(padding);
    if (b == std::string_view::npos) return {};
    return text.substr(b, text.find_last_not_of(padding) - b + 1);
}

}  // namespace lodex

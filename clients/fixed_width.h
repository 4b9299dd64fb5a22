#pragma once
// Texts of a fixed width, as record fields, client list lines and edited
// fields hold them.

#include <string>
#include <string_view>

namespace lodex {

// The text cut or padded with blanks to exactly `width` characters.
inline std::string fixedWidth(std::string_view text, int width) {
    std::size_t n = width > 0 ? static_cast<std::size_t>(width) : 0;
    std::string s(text.substr(0, n));
    s.resize(n, ' ');
    return s;
}

}  // namespace lodex

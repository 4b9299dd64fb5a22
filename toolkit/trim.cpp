#include "toolkit/trim.h"

namespace lodex {

std::string TRIMBOTH(std::string_view text) {
    auto padding = [](char c) { return c == ' ' || c == '\0'; };
    std::size_t b = 0, e = text.size();
    while (b < e && padding(text[b])) ++b;
    while (e > b && padding(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace lodex

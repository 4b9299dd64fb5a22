#include "client_lookup.h"

#include <utility>

#include "cp437_text.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

// The capital letters of code page 437 beyond ASCII and their small ones:
// ç/Ç ü/Ü é/É ä/Ä å/Å æ/Æ ö/Ö ñ/Ñ. The other accented small letters have no
// capital in the code page.
constexpr std::pair<unsigned char, unsigned char> CP437_CAPITALS[] = {
    {0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82}, {0x8E, 0x84}, {0x8F, 0x86}, {0x92, 0x91}, {0x99, 0x94}, {0xA5, 0xA4},
};

unsigned char smallLetter(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
    for (auto [capital, small] : CP437_CAPITALS)
        if (c == capital) return small;
    return c;
}

std::string folded(std::string text) {
    text = TRIMBOTH(text);
    for (char& c : text) c = static_cast<char>(smallLetter(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::vector<int> clientsNamed(const std::vector<ClientRecord>& clients, const std::string& name) {
    std::string wanted = folded(cp437FromUtf8(name));
    std::vector<int> exact, containing;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        std::string stored = folded(get(clients[i], client::CLIENT_NAME));
        int number = static_cast<int>(i) + 1;
        if (stored == wanted)
            exact.push_back(number);
        else if (!wanted.empty() && stored.find(wanted) != std::string::npos)
            containing.push_back(number);
    }
    return exact.empty() ? containing : exact;
}

}  // namespace lodex

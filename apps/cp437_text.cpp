/*
 * Converts between code page 437 bytes and UTF-8, one character at a time. Outgoing bytes map to
 * code points through characterOf and are written by appendUtf8. Incoming UTF-8 is split by
 * nextCharacter and looked up with cp437FromUnicode, and a failed lookup becomes a question mark.
 */
#include "cp437_text.h"

#include <cstdint>

#include "platform/cp437.h"

namespace lodex {

namespace {

void appendUtf8(std::string& out, char32_t c) {
    auto byte = [&out](char32_t b) { out += static_cast<char>(b); };
    // The thresholds follow UTF-8's one- to four-byte forms: U+00A0 gives 0xC2 0xA0.
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

char32_t characterOf(std::uint8_t b) {
    if (b == 0) return U' ';
    if (b < 0x80) return b;
    if (b == 0xFF) return U'\u00A0';
    return cp437Glyph(b);
}

// The next character of a UTF-8 text, or U+FFFD for a broken sequence.
char32_t nextCharacter(std::string_view s, std::size_t& i) {
    auto lead = static_cast<std::uint8_t>(s[i++]);
    if (lead < 0x80) return lead;
    // The lead byte fixes how many continuation bytes follow. A lone continuation byte (0x80 to
    // 0xBF) has no length and is replaced at once.
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0) return U'\uFFFD';
    // Only the lead's payload bits are kept: for 0xE2 with two more bytes, the mask 0x3F >> 2 is
    // 0x0F, which leaves 2.
    char32_t c = lead & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        // A short or interrupted sequence stops here with i still on the offending byte, so that
        // byte is read again as the next character.
        if (i >= s.size() || (static_cast<std::uint8_t>(s[i]) & 0xC0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (static_cast<std::uint8_t>(s[i++]) & 0x3F);
    }
    return c;
}

}  // namespace

std::string utf8FromCp437(std::string_view cp437) {
    std::string out;
    // Every input byte gives at least one output byte, so the input size is a floor for the
    // output.
    out.reserve(cp437.size());
    for (char b : cp437) appendUtf8(out, characterOf(static_cast<std::uint8_t>(b)));
    return out;
}

std::string cp437FromUtf8(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = nextCharacter(utf8, i);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            auto b = cp437FromUnicode(c);
            out += b ? static_cast<char>(*b) : '?';
        }
    }
    return out;
}

}  // namespace lodex

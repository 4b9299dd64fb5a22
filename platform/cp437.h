#pragma once
// The glyphs of code page 437: how each of the 256 character bytes of a cell
// looks on a Unicode terminal, and the nearest look on a terminal that has
// only ASCII and the line-drawing set.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lodex {

// The Unicode character that shows the byte. 0 and 255 show as a blank, and
// 1-31 and 127 as their PC glyphs, so no byte ever reaches the terminal as a
// control code.
char32_t cp437Glyph(std::uint8_t code);

// The text in UTF-8, each byte as its glyph, except the line feed, the
// carriage return and the form feed, which keep their meaning: for what
// leaves the program as text (a PDF, a print job's title).
std::string cp437Utf8(std::string_view text);

// The byte of code page 437 that a typed Unicode character stands for, for
// the letters and symbols of 128-255; nothing for a character the code page
// does not have (ASCII is the caller's business).
std::optional<std::uint8_t> cp437FromUnicode(char32_t ch);

// The small letter of a capital, ASCII or code page 437 (Ç Ü É Ä Å Æ Ö Ñ);
// any other byte as it is. The code page's other accented letters are small
// only.
std::uint8_t cp437SmallLetter(std::uint8_t code);
// The text with every capital made small, for comparing names whatever
// their case.
std::string cp437Folded(std::string_view text);
// Whether the byte is a letter: ASCII, or one of the code page's accented
// letters (128-154, 160-165, and the sharp s 225).
bool cp437IsLetter(std::uint8_t code);

// The look of a byte without Unicode: a character of the terminal's
// line-drawing set (named by its VT100 letter, as ncurses's ACS_ macros are)
// or, when `acs` is 0, a printable ASCII character.
struct AsciiGlyph {
    char acs;
    char ascii;
};
AsciiGlyph cp437Ascii(std::uint8_t code);

}  // namespace lodex

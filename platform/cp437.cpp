/*
 * Maps each byte of code page 437 to how it looks: a Unicode character for terminals and text
 * output, or a line-drawing letter or ASCII character for terminals without Unicode. Fixed tables
 * split at the control range 0-31 and the high half 128-255 back both views, while 32-126 stand
 * for themselves and 127 is handled on its own. The UTF-8 conversion reads the Unicode view, the
 * reverse lookup searches the high table, and the letter functions fold the code page's accented
 * capitals through a small table of capital and small pairs. Nothing holds state; every table is a
 * constant.
 */
#include "platform/cp437.h"

#include <array>
#include <utility>

namespace lodex {

namespace {

// The PC glyphs of the control range 0-31 (0 shows as a blank).
constexpr std::array<char32_t, 32> kLow = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// 128-255: accented letters, currency, shades, lines, blocks, Greek and
// mathematical symbols (255, the PC's non-breaking blank, shows as a blank).
constexpr std::array<char32_t, 128> kHigh = {
    // 128
    U'\u00C7',
    U'\u00FC',
    U'\u00E9',
    U'\u00E2',
    U'\u00E4',
    U'\u00E0',
    U'\u00E5',
    U'\u00E7',
    U'\u00EA',
    U'\u00EB',
    U'\u00E8',
    U'\u00EF',
    U'\u00EE',
    U'\u00EC',
    U'\u00C4',
    U'\u00C5',
    // 144
    U'\u00C9',
    U'\u00E6',
    U'\u00C6',
    U'\u00F4',
    U'\u00F6',
    U'\u00F2',
    U'\u00FB',
    U'\u00F9',
    U'\u00FF',
    U'\u00D6',
    U'\u00DC',
    U'\u00A2',
    U'\u00A3',
    U'\u00A5',
    U'\u20A7',
    U'\u0192',
    // 160
    U'\u00E1',
    U'\u00ED',
    U'\u00F3',
    U'\u00FA',
    U'\u00F1',
    U'\u00D1',
    U'\u00AA',
    U'\u00BA',
    U'\u00BF',
    U'\u2310',
    U'\u00AC',
    U'\u00BD',
    U'\u00BC',
    U'\u00A1',
    U'\u00AB',
    U'\u00BB',
    // 176
    U'\u2591',
    U'\u2592',
    U'\u2593',
    U'\u2502',
    U'\u2524',
    U'\u2561',
    U'\u2562',
    U'\u2556',
    U'\u2555',
    U'\u2563',
    U'\u2551',
    U'\u2557',
    U'\u255D',
    U'\u255C',
    U'\u255B',
    U'\u2510',
    // 192
    U'\u2514',
    U'\u2534',
    U'\u252C',
    U'\u251C',
    U'\u2500',
    U'\u253C',
    U'\u255E',
    U'\u255F',
    U'\u255A',
    U'\u2554',
    U'\u2569',
    U'\u2566',
    U'\u2560',
    U'\u2550',
    U'\u256C',
    U'\u2567',
    // 208
    U'\u2568',
    U'\u2564',
    U'\u2565',
    U'\u2559',
    U'\u2558',
    U'\u2552',
    U'\u2553',
    U'\u256B',
    U'\u256A',
    U'\u2518',
    U'\u250C',
    U'\u2588',
    U'\u2584',
    U'\u258C',
    U'\u2590',
    U'\u2580',
    // 224
    U'\u03B1',
    U'\u00DF',
    U'\u0393',
    U'\u03C0',
    U'\u03A3',
    U'\u03C3',
    U'\u00B5',
    U'\u03C4',
    U'\u03A6',
    U'\u0398',
    U'\u03A9',
    U'\u03B4',
    U'\u221E',
    U'\u03C6',
    U'\u03B5',
    U'\u2229',
    // 240
    U'\u2261',
    U'\u00B1',
    U'\u2265',
    U'\u2264',
    U'\u2320',
    U'\u2321',
    U'\u00F7',
    U'\u2248',
    U'\u00B0',
    U'\u2219',
    U'\u00B7',
    U'\u221A',
    U'\u207F',
    U'\u00B2',
    U'\u25A0',
    U' ',
};

// ASCII stand-ins; a line-drawing letter where the terminal's set has the
// shape. The lines of 179-218 lose their doubling: the set has single lines.
struct Stand {
    // Nonzero: the line-drawing letter to show, and `ascii` is then only a blank.
    char acs;
    // The printable character shown when `acs` is 0.
    char ascii;
};

// A marks a shape from the line-drawing set; P marks a plain ASCII character with no set letter.
constexpr Stand A(char c) { return {c, ' '}; }
constexpr Stand P(char c) { return {0, c}; }

// Indexed by the byte itself, 0-31; read only by cp437Ascii.
constexpr std::array<Stand, 32> kLowAscii = {
    P(' '), P('o'), P('o'), P('*'), A('`'), P('*'), P('*'), A('~'), P('o'), P('o'), P('o'),
    P('m'), P('f'), P('d'), P('d'), P('*'), P('>'), P('<'), P('|'), P('!'), P('P'), P('S'),
    P('_'), P('|'), A('-'), A('.'), A('+'), A(','), P('L'), P('-'), P('^'), P('v'),
};

// Indexed by the byte less 128, in the same order as kHigh.
constexpr std::array<Stand, 128> kHighAscii = {
    // 128
    P('C'),
    P('u'),
    P('e'),
    P('a'),
    P('a'),
    P('a'),
    P('a'),
    P('c'),
    P('e'),
    P('e'),
    P('e'),
    P('i'),
    P('i'),
    P('i'),
    P('A'),
    P('A'),
    // 144
    P('E'),
    P('a'),
    P('A'),
    P('o'),
    P('o'),
    P('o'),
    P('u'),
    P('u'),
    P('y'),
    P('O'),
    P('U'),
    P('c'),
    A('}'),
    P('Y'),
    P('P'),
    P('f'),
    // 160
    P('a'),
    P('i'),
    P('o'),
    P('u'),
    P('n'),
    P('N'),
    P('a'),
    P('o'),
    P('?'),
    P('-'),
    P('-'),
    P('%'),
    P('%'),
    P('!'),
    P('<'),
    P('>'),
    // 176: shades, then the lines by their shape
    A('h'),
    A('a'),
    A('a'),
    A('x'),
    A('u'),
    A('u'),
    A('u'),
    A('k'),
    A('k'),
    A('u'),
    A('x'),
    A('k'),
    A('j'),
    A('j'),
    A('j'),
    A('k'),
    // 192
    A('m'),
    A('v'),
    A('w'),
    A('t'),
    A('q'),
    A('n'),
    A('t'),
    A('t'),
    A('m'),
    A('l'),
    A('v'),
    A('w'),
    A('t'),
    A('q'),
    A('n'),
    A('v'),
    // 208: lines, then the blocks
    A('v'),
    A('w'),
    A('w'),
    A('m'),
    A('m'),
    A('l'),
    A('l'),
    A('n'),
    A('n'),
    A('j'),
    A('l'),
    A('0'),
    A('0'),
    A('0'),
    A('0'),
    A('0'),
    // 224
    P('a'),
    P('B'),
    P('G'),
    A('{'),
    P('S'),
    P('s'),
    P('u'),
    P('t'),
    P('F'),
    P('O'),
    P('O'),
    P('d'),
    P('8'),
    P('f'),
    P('e'),
    P('n'),
    // 240
    P('='),
    A('g'),
    A('z'),
    A('y'),
    P('('),
    P(')'),
    P('/'),
    P('~'),
    A('f'),
    A('~'),
    P('.'),
    P('v'),
    P('n'),
    P('2'),
    A('0'),
    P(' '),
};

}  // namespace

// Four cases by range: the control table, 127 on its own, ASCII as itself, and the high table at
// code - 128, so byte 200 reads kHigh[72].
char32_t cp437Glyph(std::uint8_t code) {
    if (code < 32) return kLow[code];
    if (code == 127) return U'\u2302';
    if (code < 128) return code;
    return kHigh[code - 128];
}

// Reserves one output byte per input byte; glyphs above ASCII take two or three bytes, so the
// string may still grow.
std::string cp437Utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char byte : text) {
        // Without this, these bytes would come out as their PC glyphs like every other control
        // byte; a tab still does.
        if (byte == '\n' || byte == '\r' || byte == '\f') {
            out += byte;
            continue;
        }
        char32_t c = cp437Glyph(static_cast<std::uint8_t>(byte));
        // Hand-written UTF-8: one byte below 0x80, two below 0x800, three otherwise. For 127's
        // glyph U+2302 the three bytes are 0xE0|2 = E2, 0x80|0x0C = 8C and 0x80|0x02 = 82.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Every glyph of the code page is in the Basic Multilingual Plane.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::optional<std::uint8_t> cp437FromUnicode(char32_t ch) {
    // The high table shows 255 as a plain blank, so the no-break space is matched here before the
    // search could miss it.
    if (ch == U'\u00A0') return 255;
    // ASCII, the blank included, never maps back to a high byte.
    if (ch < 128) return std::nullopt;
    // Linear search of the first 127 high entries, returning the first match; the blank at index
    // 127 is left out, as ASCII has already returned.
    for (std::size_t i = 0; i < 127; ++i)
        if (kHigh[i] == ch) return static_cast<std::uint8_t>(128 + i);
    return std::nullopt;
}

namespace {

// The capital letters of code page 437 beyond ASCII and their small ones:
// ç/Ç ü/Ü é/É ä/Ä å/Å æ/Æ ö/Ö ñ/Ñ.
constexpr std::pair<std::uint8_t, std::uint8_t> CP437_CAPITALS[] = {
    {0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82}, {0x8E, 0x84}, {0x8F, 0x86}, {0x92, 0x91}, {0x99, 0x94}, {0xA5, 0xA4},
};

}  // namespace

std::uint8_t cp437SmallLetter(std::uint8_t code) {
    // ASCII capitals move by the fixed distance to the small letters ('Q', 81, becomes 'q', 113);
    // the code page's capitals come from the pair table.
    if (code >= 'A' && code <= 'Z') return static_cast<std::uint8_t>(code - 'A' + 'a');
    for (auto [capital, small] : CP437_CAPITALS)
        if (code == capital) return small;
    return code;
}

std::string cp437Folded(std::string_view text) {
    // A copy of the same length: each byte is folded on its own.
    std::string out(text);
    for (char& c : out) c = static_cast<char>(cp437SmallLetter(static_cast<std::uint8_t>(c)));
    return out;
}

// Bytes 155-159, 166-224 and 226-255 fall outside these ranges and are not letters.
bool cp437IsLetter(std::uint8_t code) {
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= 0x80 && code <= 0x9A) ||
           (code >= 0xA0 && code <= 0xA5) || code == 0xE1;
}

// Same range split as cp437Glyph; 127 becomes a plain caret, and 32-126 pass through as plain
// characters.
AsciiGlyph cp437Ascii(std::uint8_t code) {
    Stand s;
    if (code < 32)
        s = kLowAscii[code];
    else if (code == 127)
        s = P('^');
    else if (code < 128)
        s = P(static_cast<char>(code));
    else
        s = kHighAscii[code - 128];
    return {s.acs, s.ascii};
}

}  // namespace lodex

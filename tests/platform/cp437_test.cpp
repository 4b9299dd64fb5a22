/*
 * Checks the code page 437 tables: cp437Glyph gives each of the 256 bytes a Unicode character to
 * show, cp437FromUnicode finds the byte again for a typed character of the upper half, and
 * cp437Ascii gives each byte either a printable ASCII character or a VT100 line-drawing letter.
 * Samples cover each range of the table, and sweeps over every byte check the rules each entry
 * must keep.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "platform/cp437.h"

namespace lodex {
namespace {

TEST(Cp437, GlyphsOfEachRange) {
    // The samples sit at the edges of each range, so a table shifted by one would show. Bytes 0
    // and 255 both show as a space.
    struct Case {
        int code;
        char32_t glyph;
    } cases[] = {
        {0, U' '},        {255, U' '},      {1, U'\u263A'},   {16, U'\u25BA'},  {17, U'\u25C4'},  {18, U'\u2195'},
        {24, U'\u2191'},  {25, U'\u2193'},  {26, U'\u2192'},  {27, U'\u2190'},  {31, U'\u25BC'},  {32, U' '},
        {65, U'A'},       {126, U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'}, {155, U'\u00A2'},
        {156, U'\u00A3'}, {175, U'\u00BB'}, {176, U'\u2591'}, {177, U'\u2592'}, {178, U'\u2593'}, {179, U'\u2502'},
        {191, U'\u2510'}, {192, U'\u2514'}, {196, U'\u2500'}, {201, U'\u2554'}, {205, U'\u2550'}, {214, U'\u2553'},
        {213, U'\u2552'}, {217, U'\u2518'}, {218, U'\u250C'}, {219, U'\u2588'}, {223, U'\u2580'}, {224, U'\u03B1'},
        {227, U'\u03C0'}, {241, U'\u00B1'}, {248, U'\u00B0'}, {254, U'\u25A0'},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437Glyph(static_cast<std::uint8_t>(c.code)), c.glyph) << "code " << c.code;
}

TEST(Cp437, NoByteShowsAsAControlCodeAndNoTwoLookAlike) {
    std::set<char32_t> seen;
    for (int code = 0; code < 256; ++code) {
        char32_t g = cp437Glyph(static_cast<std::uint8_t>(code));
        EXPECT_GE(g, U' ') << "code " << code;
        EXPECT_FALSE(g >= 0x7F && g <= 0x9F) << "code " << code;
        // Bytes 0 and 255 share the space, so they are the only ones left out of the check that no
        // glyph repeats.
        if (code != 0 && code != 255) {
            EXPECT_TRUE(seen.insert(g).second) << "code " << code << " repeats a glyph";
        }
    }
}

TEST(Cp437, TypedCharactersFindTheirByteBack) {
    // The loop stops before 255 because its glyph is a space, and ASCII characters are not looked
    // up, as the check on 'a' below shows.
    for (int code = 128; code < 255; ++code) {
        auto back = cp437FromUnicode(cp437Glyph(static_cast<std::uint8_t>(code)));
        ASSERT_TRUE(back.has_value()) << "code " << code;
        EXPECT_EQ(*back, code);
    }
    EXPECT_FALSE(cp437FromUnicode(U'a'));  // ASCII is not looked up here
    EXPECT_FALSE(cp437FromUnicode(U'\u20AC'));
}

TEST(Cp437, AsciiStandInsArePrintableOrLineDrawing) {
    const char* vt100 = "`afghijklmnopqrstuvwxyz{|}~,+.-0";
    for (int code = 0; code < 256; ++code) {
        AsciiGlyph g = cp437Ascii(static_cast<std::uint8_t>(code));
        // A nonzero acs letter is drawn with the terminal's line-drawing set; the ascii character
        // must be printable only when acs is zero.
        if (g.acs) {
            EXPECT_NE(std::strchr(vt100, g.acs), nullptr) << "code " << code;
        } else {
            EXPECT_TRUE(g.ascii >= 32 && g.ascii <= 126) << "code " << code;
        }
    }
    // The double-line bytes 201, 205 and 188 expect the same letters as the single-line shapes
    // 218, 196 and 217.
    struct Case {
        int code;
        char acs;
    } frame[] = {{218, 'l'}, {196, 'q'}, {191, 'k'}, {179, 'x'}, {192, 'm'}, {217, 'j'},
                 {201, 'l'}, {205, 'q'}, {188, 'j'}, {197, 'n'}, {195, 't'}, {180, 'u'}};
    for (const Case& c : frame) EXPECT_EQ(cp437Ascii(static_cast<std::uint8_t>(c.code)).acs, c.acs) << c.code;
    EXPECT_EQ(cp437Ascii('A').ascii, 'A');
    EXPECT_EQ(cp437Ascii(0).ascii, ' ');
    EXPECT_EQ(cp437Ascii(255).ascii, ' ');
    // Byte 130, é, falls back to its letter without the accent.
    EXPECT_EQ(cp437Ascii(130).ascii, 'e');
}

}  // namespace
}  // namespace lodex

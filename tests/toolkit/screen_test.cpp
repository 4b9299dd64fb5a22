/*
 * Tests the screen toolkit's drawing, text, key, file and timing calls against the in-memory
 * screen. The screen_reader helpers read cells and attributes back. The scripted console `con`
 * from ScreenTest supplies keys, the clock and a record of sound cues.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "support/screen_reader.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

using test::allAttr;
using test::attrAt;
using test::rowText;
using test::textAt;

class ToolkitScreen : public test::ScreenTest {};

// The start column is 41 minus half the length: "Main Menu" has 9 characters, so it starts at 41 -
// 4 = 37. The ten-character string starts at 41 - 5 = 36.
TEST_F(ToolkitScreen, CenterTrimsTheCallersTextAndCentresIt) {
    std::string title = "  Main Menu  ";
    CENTER(2, title, 112);
    EXPECT_EQ(title, "Main Menu");
    EXPECT_EQ(textAt(2, 37, 9), "Main Menu");
    EXPECT_EQ(textAt(2, 36, 1), " ");
    EXPECT_EQ(attrAt(2, 37), 112);

    std::string ten = "0123456789";
    CENTER(3, ten, 7);
    EXPECT_EQ(textAt(3, 36, 10), ten);
}

// The 0xFF bytes count as text rather than blanks: all 7 characters are kept and centred at 41 - 3
// = 38.
TEST_F(ToolkitScreen, CenterKeepsCharacter255) {
    std::string name =
        "\xFF"
        "Agent"
        "\xFF";
    CENTER(2, name, 7);
    EXPECT_EQ(name.size(), 7u);
    EXPECT_EQ(textAt(2, 38, 7), name);
}

// Text longer than 80 is cut, and an empty message blanks the whole row in the given attribute.
TEST_F(ToolkitScreen, BotmsgBlanksTheLineAndShowsAtMost80Characters) {
    std::string ninety(90, 'x');
    for (int i = 0; i < 90; ++i) ninety[static_cast<std::size_t>(i)] = static_cast<char>('a' + i % 26);
    BOTMSG(ninety, 112);
    EXPECT_EQ(rowText(25), ninety.substr(0, 80));
    BOTMSG("", 31);
    EXPECT_EQ(rowText(25), std::string(80, ' '));
    EXPECT_TRUE(allAttr(25, 1, 80, 31));
}

// A negative count gives an empty string; TRIMBOTH strips both spaces and NUL bytes from each end.
TEST_F(ToolkitScreen, SpacesAndTrim) {
    EXPECT_EQ(QSPACE(0), "");
    EXPECT_EQ(QSPACE(-3), "");
    EXPECT_EQ(QSPACE(2), "  ");
    EXPECT_EQ(TRIMBOTH(std::string(20, '\0')), "");
    EXPECT_EQ(TRIMBOTH(std::string(" \0Doe John\0 ", 12)), "Doe John");
    EXPECT_EQ(TRIMBOTH("   "), "");
}

// The box spans columns 28 to 54, so the band above it is 27 cells and the interior is 25. Cells
// just outside the band keep attribute 7.
TEST_F(ToolkitScreen, BoxdrawPutsTheBandOnTheRowAboveTheBox) {
    BOXDRAW(5, 28, 12, 54, 1, 112, 112);
    EXPECT_EQ(textAt(4, 28, 27), std::string(27, ' '));
    EXPECT_TRUE(allAttr(4, 28, 27, 112));
    EXPECT_EQ(attrAt(4, 27), 7);
    EXPECT_EQ(attrAt(4, 55), 7);
    EXPECT_EQ(textAt(5, 28, 1), "\xDA");
    EXPECT_EQ(textAt(5, 29, 25), std::string(25, '\xC4'));
    EXPECT_EQ(textAt(5, 54, 1), "\xBF");
    EXPECT_EQ(textAt(8, 28, 1), "\xB3");
    EXPECT_EQ(textAt(8, 54, 1), "\xB3");
    EXPECT_EQ(textAt(12, 28, 1), "\xC0");
    EXPECT_EQ(textAt(12, 54, 1), "\xD9");
    EXPECT_EQ(textAt(8, 29, 25), std::string(25, ' '));
}

// Characters on the band row are kept, and the band's attribute is the old one with its low three
// bits cleared: 31 & 248 is 24.
TEST_F(ToolkitScreen, BoxdrawBandClearsTheLowBitsAndKeepsCharacters) {
    PRINTAT("ABC", 4, 10, 7);
    BOXDRAW(5, 10, 8, 20, 2, 31, 31);
    EXPECT_EQ(textAt(4, 10, 3), "ABC");
    EXPECT_EQ(attrAt(4, 10), 31 & 248);
    EXPECT_EQ(textAt(5, 10, 1), "\xC9");
}

TEST_F(ToolkitScreen, BoxdrawStyleFiveCastsAShadowBelowAndRight) {
    BOXDRAW(5, 10, 9, 20, 5, 112, 112);
    // Three rows under the box from its fifth column, four columns to its
    // right from its fourth row.
    EXPECT_EQ(attrAt(10, 14), 112);
    // The shadow is three rows deep (10 to 12) and four columns wide (21 to 24).
    EXPECT_EQ(attrAt(12, 24), 112);
    EXPECT_EQ(attrAt(10, 13), 7);
    EXPECT_EQ(attrAt(8, 21), 112);
    EXPECT_EQ(attrAt(7, 21), 7);
    EXPECT_EQ(attrAt(13, 14), 7);
}

// The two calls invert each other. 240 is 112 with the high bit set, and that bit shows up as 16
// added to the foreground: {16, 7}.
TEST_F(ToolkitScreen, AttrsplitAndItsInverse) {
    struct Case {
        int attr;
        ColourPair pair;
    };
    for (auto c : {Case{112, {0, 7}}, Case{240, {16, 7}}, Case{7, {7, 0}}, Case{31, {15, 1}}}) {
        EXPECT_EQ(ATTRSPLIT(c.attr), c.pair) << c.attr;
        EXPECT_EQ(PAIRATTR(c.pair), c.attr) << c.attr;
    }
}

TEST_F(ToolkitScreen, SaveAndRestoreTheWholeScreen) {
    PRINTAT("hello", 1, 1, 31);
    PRINTAT("world", 25, 76, 112);
    ScreenBuffer b{};
    saveScreen(b);
    // Each buffer cell holds the character in its low byte and the attribute in its high byte.
    EXPECT_EQ(b[0], static_cast<std::uint16_t>('h' | 31 << 8));
    screen() = Screen{};
    restoreScreen(b);
    EXPECT_EQ(textAt(1, 1, 5), "hello");
    EXPECT_EQ(textAt(25, 76, 5), "world");
    EXPECT_EQ(attrAt(25, 80), 112);
}

TEST_F(ToolkitScreen, MsgboxShowsTheTextAndRestoresTheScreenAfterAnyKey) {
    PRINTAT("underneath", 8, 30, 7);
    con.key('x');
    MSGBOX("Invalid date");
    EXPECT_EQ(textAt(8, 30, 10), "underneath");
    // The box sounds cue 1 and takes exactly one key.
    EXPECT_EQ(con.cues(), std::vector<int>{1});
    EXPECT_EQ(con.keysLeft(), 0u);
}

TEST_F(ToolkitScreen, MsgboxLayout) {
    con.mark("box").key(key::Enter);
    MSGBOX("Invalid date");
    const Screen& shown = con.screenAt("box");
    // x = 41 - 12 / 2 = 35; the box spans columns 33 to 48, rows 7 to 11.
    EXPECT_EQ(textAt(shown, 7, 33, 1), "\xDA");
    EXPECT_EQ(textAt(shown, 7, 48, 1), "\xBF");
    EXPECT_EQ(textAt(shown, 11, 33, 1), "\xC0");
    EXPECT_EQ(textAt(shown, 8, 35, 12), "Invalid date");
    EXPECT_EQ(textAt(shown, 9, 34, 14), std::string(14, '\xC4'));
    EXPECT_EQ(textAt(shown, 10, 39, 4), "<OK>");
    EXPECT_EQ(attrAt(shown, 6, 33), 112);  // the band above the box
    EXPECT_EQ(attrAt(shown, 8, 35), 112);
}

TEST_F(ToolkitScreen, MsgboxCutsATextTooLongForTheScreen) {
    std::string reason(100, 'r');
    con.mark("box").key(key::Enter);
    MSGBOX(reason);
    const Screen& shown = con.screenAt("box");
    // 76 characters from column 3, the frame on columns 1 and 80.
    EXPECT_EQ(textAt(shown, 8, 3, 76), std::string(76, 'r'));
    EXPECT_EQ(textAt(shown, 7, 1, 1), "\xDA");
    EXPECT_EQ(textAt(shown, 7, 80, 1), "\xBF");
    EXPECT_EQ(textAt(shown, 8, 80, 1), "\xB3");
}

TEST_F(ToolkitScreen, TextblockWindowsOntoLines) {
    std::vector<std::string> lines{"abcdef", "gh", "ijklmn"};
    LOCATE(2, 2);
    // The window begins at the second line and its second character, four cells wide; the short
    // line "gh" is padded with blanks.
    TEXTBLOCK(lines, 2, 3, 2, 4, 31);
    EXPECT_EQ(textAt(2, 2, 4), "h   ");
    EXPECT_EQ(textAt(3, 2, 4), "jklm");
    EXPECT_EQ(textAt(4, 2, 4), "    ");
    EXPECT_EQ(attrAt(3, 2), 31);
    PRINTAT("zz", 5, 2, 64);
    LOCATE(5, 2);
    // Attribute 255 writes the characters only, so the cell keeps its 64.
    TEXTBLOCK(lines, 1, 1, 1, 2, 255);
    EXPECT_EQ(textAt(5, 2, 2), "ab");
    EXPECT_EQ(attrAt(5, 2), 64);
}

TEST_F(ToolkitScreen, FormattedOutputAtTheCursorInAColourPair) {
    LOCATE(11, 8);
    COLOR(ATTRSPLIT(112));
    PRINTTEXT("abc");
    PRINTTEXT("de");
    EXPECT_EQ(textAt(11, 8, 5), "abcde");
    EXPECT_EQ(attrAt(11, 12), 112);
    // The cursor moves past the output: 8 + 5 = 13.
    EXPECT_EQ(screen().cursorCol, 13);
}

TEST_F(ToolkitScreen, KeyCodesAndKeyTexts) {
    EXPECT_EQ(static_cast<std::uint16_t>(key::F1), 65477);
    // Extended keys are given as a NUL byte followed by the scan code; KEYTEXT returns an empty
    // string when no key is waiting.
    EXPECT_EQ(key::text(key::Up), std::string("\0H", 2));
    con.key(key::F1).key('a');
    EXPECT_EQ(KEYTEXT(), std::string("\0;", 2));
    EXPECT_EQ(KEYTEXT(), "a");
    EXPECT_EQ(KEYTEXT(), "");
}

TEST_F(ToolkitScreen, FileExists) {
    EXPECT_EQ(FEXISTS(""), -1);
    EXPECT_EQ(FEXISTS("/no/such/file"), -1);
    // A missing or empty name gives -1, and the directory "/" gives 0.
    EXPECT_EQ(FEXISTS("/"), 0);
    EXPECT_EQ(CURDRIVE().back(), '/');
}

TEST_F(ToolkitScreen, WaitsRunOnTheClock) {
    long long t0 = con.monotonicMs();
    SECWAIT(3);
    EXPECT_GE(con.monotonicMs() - t0, 3000);
    EXPECT_LT(con.monotonicMs() - t0, 3100);

    t0 = con.monotonicMs();
    TICKWAIT(18);
    // 18 ticks at 18.2 per second is about 989 ms.
    EXPECT_NEAR(static_cast<double>(con.monotonicMs() - t0), 18 / 18.2 * 1000, 60);

    t0 = con.monotonicMs();
    SOUNDCUE(6);  // four notes of a tick each, after the next tick
    EXPECT_NEAR(static_cast<double>(con.monotonicMs() - t0), 5 / 18.2 * 1000, 60);
    // Cue 11 leaves no entry; only the 6 is recorded.
    SOUNDCUE(11);
    EXPECT_EQ(con.cues(), std::vector<int>{6});
}

TEST_F(ToolkitScreen, SecwaitAcrossMidnight) {
    // Starting half a second before midnight, the wait still comes out at two seconds rather than
    // being thrown off by the clock wrapping.
    con.setTimeOfDay({23, 59, 59, 50});
    long long t0 = con.monotonicMs();
    SECWAIT(2);
    EXPECT_GE(con.monotonicMs() - t0, 2000);
    EXPECT_LT(con.monotonicMs() - t0, 2100);
}

TEST_F(ToolkitScreen, KeysPressedBeforeAFlushAreThrownAway) {
    // 'a' arrives during the wait and is thrown away by the flush; 'b' comes later and is
    // returned.
    con.keyAt(500, 'a').keyAt(5000, 'b');
    SECWAIT(3);
    KEYFLUSH();
    EXPECT_EQ(WAITKEY(), 'b');
}

}  // namespace
}  // namespace lodex

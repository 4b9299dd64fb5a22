/*
 * Drives the field editors FIELDEDIT and MASKEDIT with keys scripted on the test console. It
 * checks the edited text, the bells rung, the exit code returned, and the screen as drawn during
 * and after the edit. Each test gets a blank screen and its own console from ScreenTest. Marks in
 * the key script record the screen at that point, so it can be read after the edit returns.
 */
#include <gtest/gtest.h>

#include "support/screen_reader.h"
#include "toolkit/fieldedit.h"
#include "toolkit/keys.h"

namespace lodex {
namespace {

using test::attrAt;
using test::textAt;

class FieldEdit : public test::ScreenTest {
protected:
    // Every field here is at row 5, column 10, with attribute 7, which the editor draws as
    // fieldAttr(7) = 112; the field is as wide as the text.
    int edit(std::string& text, std::string_view set, int n = EXIT_KEY_COUNT) {
        return FIELDEDIT(set, text, 5, 10, 7, n);
    }
};

TEST_F(FieldEdit, TheCharacterSets) {
    const CharSets& s = charsets();
    EXPECT_EQ(s.decimal, "0123456789.");
    EXPECT_EQ(s.letters.front(), ' ');
    // The text set holds the name set, 31 more characters ending in '"', and all 128 codes above
    // ASCII.
    EXPECT_EQ(s.text.size(), s.name.size() + 31 + 128);
    EXPECT_EQ(s.text[s.name.size() + 30], '"');
    EXPECT_EQ(s.text.back(), '\xFF') << "then every character of code page 437 beyond ASCII";
    EXPECT_EQ(s.name.find('\x82'), std::string::npos);
}

TEST_F(FieldEdit, EditingKeys) {
    struct Case {
        const char* name;
        std::string start;
        std::vector<int> keys;
        std::string result;
        int bells;
    };
    const std::string& dec = charsets().decimal;
    const Case cases[] = {
        {"point typed at 2", "12   ", {key::Right, key::Right, '.'}, "12.  ", 0},
        {"letter refused", "12   ", {'a'}, "12   ", 1},
        {"insert into full field", "ABCDE", {key::Ins, 'X'}, "ABCDE", 1},
        {"insert shifts right", "ABCD ", {key::Right, key::Ins, 'X'}, "AXBCD", 0},
        {"typing after the field beeps",
         "AB   ",
         {key::End, key::End, 'X', key::Right, key::Right, key::Right, 'Y'},
         "ABX  ",
         2},
        {"Ctrl-Backspace blanks through the cursor", "ABCDE", {key::Right, key::Right, key::CtrlBackspace}, "   DE", 0},
        {"Ctrl-End blanks from the cursor", "ABCDE", {key::Right, key::CtrlEnd}, "A    ", 0},
        {"Ctrl-Home blanks all", "ABCDE", {key::Right, key::CtrlHome, 'Z'}, "Z    ", 0},
        {"Del pulls the rest left", "ABCDE", {key::Right, key::Del}, "ACDE ", 0},
        {"Backspace", "ABCDE", {key::End, key::Backspace}, "ABCD ", 0},
        {"Left at 0 beeps", "ABCDE", {key::Left}, "ABCDE", 1},
        {"Right at the end beeps", "AB", {key::Right, key::Right, key::Right}, "AB", 1},
        {"overwrite replaces", "ABCDE", {key::Home, 'z', 'y'}, "zyCDE", 0},
        // Ctrl-C, Ctrl-\, Alt-A and Alt-1 are keys that end no field.
        {"control characters and Alt keys beep", "ABCDE", {3, 28, -30, -120}, "ABCDE", 4},
        // A text field takes the letters of code page 437 beyond ASCII, a
        // number field does not.
        {"accented letters in a text field",
         "ABCDE",
         {130, 129, 165, 255},
         "\x82\x81\xA5\xFF"
         "E",
         0},
        {"no accented letter in a number", "12   ", {key::End, 130}, "12   ", 1},
    };
    for (const Case& c : cases) {
        // A fresh console per case keeps queued keys and bell counts from leaking between cases;
        // the fixture's console is put back after the loop.
        ScriptedConsole fresh;
        setConsole(&fresh);
        for (int k : c.keys) fresh.key(k);
        fresh.key(key::Enter);
        std::string text = c.start;
        // The character set follows from the starting text: one with a letter from ABCDEX is
        // edited as text, and the rest, such as "12   ", with the decimal set.
        bool letters = c.start.find_first_of("ABCDEX") != std::string::npos;
        EXPECT_EQ(edit(text, letters ? charsets().text : dec), exitcode::Enter) << c.name;
        EXPECT_EQ(text, c.result) << c.name;
        EXPECT_EQ(fresh.bells(), c.bells) << c.name;
    }
    setConsole(&con);
}

TEST_F(FieldEdit, EndGoesPastTheLastNonBlank) {
    // End puts the cursor after the last non-blank: at 2 in "AB   ", so C lands at 2, and at 0 in
    // an all-blank field.
    con.keys({key::End, 'C', key::Enter});
    std::string text = "AB   ";
    edit(text, charsets().text);
    EXPECT_EQ(text, "ABC  ");
    con.keys({key::End, 'C', key::Enter});
    text = "     ";
    edit(text, charsets().text);
    EXPECT_EQ(text, "C    ");
}

TEST_F(FieldEdit, ExitCodes) {
    std::string text = "AB";
    con.key(key::Esc);
    EXPECT_EQ(edit(text, charsets().text), exitcode::Esc);
    con.key(key::Up);
    EXPECT_EQ(edit(text, charsets().text), exitcode::Up);
    con.keys({'Z', key::F10});
    EXPECT_EQ(edit(text, charsets().text), exitcode::F10);
    // The Z typed before F10 is kept: an exit key does not undo the edit.
    EXPECT_EQ(text, "ZB");
    // Shift-F1 lies beyond the first 21 keys: a beep, and the edit goes on.
    con.keys({key::ShiftF1, key::Enter});
    EXPECT_EQ(edit(text, charsets().text), exitcode::Enter);
    EXPECT_EQ(con.bells(), 1);
    // With no limit it ends the edit.
    con.key(key::ShiftF1);
    // With 0 as the limit, Shift-F1 and key::AltF1 - 9 end the edit with their own codes instead
    // of beeping.
    EXPECT_EQ(edit(text, charsets().text, 0), 21);
    con.key(key::AltF1 - 9);
    EXPECT_EQ(edit(text, charsets().text, 0), 50);
    // n = 1 leaves Esc and Enter only.
    con.keys({key::Tab, key::Enter});
    EXPECT_EQ(edit(text, charsets().text, 1), exitcode::Enter);
}

TEST_F(FieldEdit, ShownInverseAndCursorRestored) {
    // These pairs agree with swapping the attribute's two four-bit halves and clearing the top
    // bit: 31 is 0x1F, swapped it is 0xF1, and cleared it is 0x71 = 113.
    EXPECT_EQ(fieldAttr(7), 112);
    EXPECT_EQ(fieldAttr(112), 7);
    EXPECT_EQ(fieldAttr(31), 113);
    EXPECT_EQ(fieldAttr(240), 15);

    screen().cursorRow = 2;
    screen().cursorCol = 3;
    // The mark records the screen after the 1 is typed, while the edit still runs; the cursor then
    // sits at column 11, one past the digit, and after the edit it goes back to row 2, column 3.
    con.keys({'1', mark("during"), key::Enter});
    std::string text = "   ";
    edit(text, charsets().digits);
    const Screen& during = con.screenAt("during");
    EXPECT_EQ(textAt(during, 5, 10, 3), "1  ");
    EXPECT_EQ(attrAt(during, 5, 10), 112);
    EXPECT_EQ(during.cursorCol, 11);
    EXPECT_EQ(during.cursorShape, CursorShape::Underline);
    EXPECT_EQ(screen().cursorRow, 2);
    EXPECT_EQ(screen().cursorCol, 3);
    EXPECT_EQ(screen().cursorShape, CursorShape::Hidden);
}

TEST_F(FieldEdit, InsertShowsAHalfBlockCursor) {
    con.keys({key::Ins, mark("after Ins"), key::Enter});
    std::string text = "  ";
    edit(text, charsets().digits);
    EXPECT_EQ(con.screenAt("after Ins").cursorShape, CursorShape::HalfBlock);
}

TEST_F(FieldEdit, MaskeditShowsTheDateAndSkipsTheDashes) {
    con.keys({mark("first"), key::Right, key::Right, mark("after two Rights"), '9', key::Enter});
    std::string date = "12251995";
    // DATE_MASK shows the eight digits with dashes. Starting at column 14, two Rights reach column
    // 17, skipping the dash at 16, so the 9 replaces the day's first digit and 12251995 becomes
    // 12951995.
    EXPECT_EQ(MASKEDIT(charsets().digits, date, DATE_MASK, 3, 14, 7, EXIT_KEY_COUNT), exitcode::Enter);
    const Screen& first = con.screenAt("first");
    EXPECT_EQ(textAt(first, 3, 14, 10), "12-25-1995");
    const Screen& afterTwoRights = con.screenAt("after two Rights");
    EXPECT_EQ(afterTwoRights.cursorCol, 14 + 3);  // the day's first digit
    EXPECT_EQ(date, "12951995");
    EXPECT_EQ(textAt(3, 14, 10), "12-95-1995");
}

}  // namespace
}  // namespace lodex

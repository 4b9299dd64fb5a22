/*
 * Checks how terminal keys become the program's PC key codes. keyCodeOf maps a TerminalKey (a
 * function key number, a named key or a character) to a code, or to nothing when the key has none,
 * given the byte the terminal's Backspace sends. decodeEscapeSequence reads the bytes after Esc
 * into a TerminalKey, and escapeSequenceComplete tells when those bytes have reached their final
 * one. codeOfSequence chains the first two.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/keymap.h"
#include "toolkit/keys.h"

namespace lodex {
namespace {

using K = TerminalKey;

// Function numbers come in blocks of twelve: 1 plain, 13 Shift, 25 Ctrl and 49 Alt, so function
// 22, Shift-F10, is -93. The eleventh and twelfth keys of a block have no code, as the dropped 23,
// 35 and 59 below show.
TEST(KeyMap, TerminalKeysBecomePcKeyCodes) {
    struct Case {
        TerminalKey in;
        int code;
    } cases[] = {
        {K::function(1), key::F1},
        {K::function(10), key::F10},
        {K::function(13), key::ShiftF1},
        {K::function(22), -93},
        {K::function(25), key::CtrlF1},
        {K::function(34), -103},
        {K::function(49), key::AltF1},
        {K::function(58), -113},
        {K::named(K::Home), key::Home},
        {K::named(K::End), key::End},
        {K::named(K::PgUp), key::PgUp},
        {K::named(K::PgDn), key::PgDn},
        {K::named(K::Ins), key::Ins},
        {K::named(K::Del), key::Del},
        {K::named(K::Up), key::Up},
        {K::named(K::Down), key::Down},
        {K::named(K::Left), key::Left},
        {K::named(K::Right), key::Right},
        {K::named(K::BackTab), key::ShiftTab},
        {K::named(K::CtrlHome), key::CtrlHome},
        {K::named(K::CtrlEnd), key::CtrlEnd},
        {K::named(K::Enter), key::Enter},
        {K::named(K::Backspace), key::Backspace},
        {K::character('a'), 'a'},
        {K::character('Z'), 'Z'},
        {K::character(13), key::Enter},
        {K::character(10), key::CtrlEnter},
        {K::character(9), key::Tab},
        {K::character(27), key::Esc},
        {K::character(3), 3},
        // Typed letters and symbols of code page 437 arrive as its bytes.
        {K::character(U'\u00E9'), 130},
        {K::character(U'\u00D1'), 165},
        {K::character(U'\u2500'), 196},
        {K::character(U'\u00A0'), 255},
    };
    for (const Case& c : cases) {
        auto got = keyCodeOf(c.in, 127);
        ASSERT_TRUE(got.has_value()) << "kind " << c.in.kind << " value " << c.in.value;
        EXPECT_EQ(*got, c.code) << "kind " << c.in.kind << " value " << c.in.value;
    }
}

TEST(KeyMap, KeysWithoutACodeAreDropped) {
    // U+00A0 maps to byte 255 above while the euro has no code: only characters with a byte in the
    // code page get one.
    const TerminalKey dropped[] = {
        K::function(23),         K::function(35), K::function(59), K::function(0), K::character(0),
        K::character(U'\u20AC'),  // euro: not in the code page
        K::character(U'\u263A'),  // a glyph of the control range is no typed character
    };
    for (TerminalKey k : dropped) EXPECT_FALSE(keyCodeOf(k, 127)) << "kind " << k.kind << " value " << k.value;
}

// Whichever of 8 and 127 the terminal sends for Backspace is Backspace; the other is read as
// Ctrl-Backspace.
TEST(KeyMap, TheTerminalsBackspaceByteIsBackspaceAndTheOtherCtrlBackspace) {
    EXPECT_EQ(keyCodeOf(K::character(127), 127), key::Backspace);
    EXPECT_EQ(keyCodeOf(K::character(8), 127), key::CtrlBackspace);
    EXPECT_EQ(keyCodeOf(K::character(8), 8), key::Backspace);
    EXPECT_EQ(keyCodeOf(K::character(127), 8), key::CtrlBackspace);
}

// An unknown sequence and a known key without a code both give nothing, so callers drop either one
// whole.
std::optional<int> codeOfSequence(const std::string& afterEsc) {
    auto k = decodeEscapeSequence(afterEsc);
    if (!k) return std::nullopt;
    return keyCodeOf(*k, 127);
}

// Several spellings reach the same key: OP, [11~ and [[A are all F1. The parameter after ';' adds
// a modifier, 2 for Shift, 5 for Ctrl and 3 for Alt, so [21;3~ is Alt-F10, nine below AltF1. Shift
// on the arrows and Del is ignored, so [1;2A is plain Up.
TEST(KeyMap, XtermSequencesTheTerminalDescriptionLacks) {
    struct Case {
        const char* seq;
        int code;
    } cases[] = {
        {"OP", key::F1},          {"OS", key::F4},         {"[11~", key::F1},
        {"[15~", key::F5},        {"[21~", key::F10},      {"[[A", key::F1},
        {"[[E", key::F5},         {"[1;2P", key::ShiftF1}, {"O2Q", -85},
        {"[15;2~", -88},          {"[21;2~", -93},         {"[1;5P", key::CtrlF1},
        {"[17;5~", -99},          {"[1;3S", -107},         {"[21;3~", key::AltF1 - 9},
        {"[1;5H", key::CtrlHome}, {"[1;5F", key::CtrlEnd}, {"[7^", key::CtrlHome},
        {"[8^", key::CtrlEnd},    {"[H", key::Home},       {"OF", key::End},
        {"[1~", key::Home},       {"[4~", key::End},       {"[2~", key::Ins},
        {"[3~", key::Del},        {"[5~", key::PgUp},      {"[6~", key::PgDn},
        {"[A", key::Up},          {"OB", key::Down},       {"[C", key::Right},
        {"[D", key::Left},        {"[1;2A", key::Up},      {"[3;2~", key::Del},
        {"[Z", key::ShiftTab},    {"OM", key::Enter},
    };
    for (const Case& c : cases) {
        auto got = codeOfSequence(c.seq);
        ASSERT_TRUE(got.has_value()) << c.seq;
        EXPECT_EQ(*got, c.code) << c.seq;
    }
}

// Alt with a letter or digit: minus the PC scan code of the key's place,
// whichever case the letter came in.
TEST(KeyMap, AltWithALetterOrDigitIsAnExtendedKey) {
    // The digits follow the keyboard row from 1 to 9 and then 0, so '0' is -129, one below '9'.
    // 'X' and 'x' share -45.
    struct Case {
        const char* seq;
        int code;
    } cases[] = {
        {"q", -16}, {"p", -25}, {"a", -30},  {"l", -38},  {"z", -44},  {"m", -50},
        {"X", -45}, {"O", -24}, {"1", -120}, {"9", -128}, {"0", -129},
    };
    for (const Case& c : cases) EXPECT_EQ(codeOfSequence(c.seq), c.code) << c.seq;
}

TEST(KeyMap, OtherSequencesAreDroppedWhole) {
    // Each of these gives nothing: a modifier the key has no code for (Ctrl-Up, Ctrl-Shift-Home,
    // Ctrl-Del), Alt with a character that is not a letter or digit, a paste mark, extra
    // parameters, and the empty string.
    for (const char* seq :
         {"-", ".", "[1;5A", "[1;6H", "[200~", "[99~", "[1;2;3A", "[12345~", "[M", "[[Z", "O5A", "[3;5~", "[2Z", ""})
        EXPECT_FALSE(codeOfSequence(seq)) << seq;
}

TEST(KeyMap, EscapeSequenceEndsAtItsFinalByte) {
    // '[', 'O', '[[' and a trailing parameter still wait for more bytes. A letter, '~', '^' or '$'
    // ends a sequence, and a single other byte such as 'x' is complete on its own.
    struct Case {
        const char* seq;
        bool complete;
    } cases[] = {
        {"", false},   {"[", false},  {"[1;5", false}, {"[1;5H", true}, {"O", false},  {"O2", false}, {"OP", true},
        {"[[", false}, {"[[A", true}, {"x", true},     {"[15~", true},  {"[7^", true}, {"[2$", true},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeSequenceComplete(c.seq), c.complete) << c.seq;
}

}  // namespace
}  // namespace lodex

// The keyboard's bytes decoded into keys: characters in UTF-8, escape
// sequences, pasted text, and what is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "toolkit/keys.h"

namespace lodex {
namespace {

constexpr int BELL = 1000;  // a refused event in the expected lists

// The events of the bytes, each refused one as BELL, once nothing more comes.
std::vector<int> decoded(const std::string& bytes) {
    // Feeds the bytes one at a time, as they would come from the keyboard, then drains every
    // queued event.
    KeyDecoder d;
    for (char b : bytes) d.put(static_cast<unsigned char>(b));
    // idle() settles what is still pending. A lone Esc becomes the Esc key, an unfinished
    // character becomes one refusal, and an unfinished sequence is dropped.
    d.idle();
    std::vector<int> out;
    while (auto e = d.next()) out.push_back(e->kind == KeyEvent::Refused ? BELL : e->code);
    return out;
}

TEST(KeyDecoder, BytesBecomeKeysInTheOrderTyped) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> keys;
    };
    // Traced: \xC3\xA9 decodes to U+00E9 and comes out as its code-page byte 130. A bad lead byte
    // is refused once and the next byte starts afresh, so 'x' survives. An overlong, surrogate or
    // too-high form gives one refusal per byte. Inside a paste, CR, LF and Esc are each refused,
    // and the Enter after the end mark acts. In a sequence that never ends, the bytes past the
    // point where it is given up come out as typed '1's.
    const Case cases[] = {
        {"ASCII", "Ab 1", {'A', 'b', ' ', '1'}},
        {"two-byte letters", "Ren\xC3\xA9 M\xC3\xBCller", {'R', 'e', 'n', 130, ' ', 'M', 129, 'l', 'l', 'e', 'r'}},
        {"code page 437 symbols", "\xC3\xB1\xC2\xA3\xC2\xBD\xC3\x89", {164, 156, 171, 144}},
        {"three-byte line and block", "\xE2\x94\x80\xE2\x96\x88", {196, 219}},
        {"the euro sign is not in the code page",
         "a\xE2\x82\xAC"
         "b",
         {'a', BELL, 'b'}},
        {"an emoji of four bytes",
         "a\xF0\x9F\x98\x80"
         "b",
         {'a', BELL, 'b'}},
        {"a continuation byte alone", "\x80x", {BELL, 'x'}},
        {"a lead byte cut short", "\xC3x", {BELL, 'x'}},
        {"a three-byte lead cut after two", "\xE2\x82x", {BELL, 'x'}},
        {"overlong forms", "\xC0\xAF\xE0\x80\xAF", {BELL, BELL, BELL, BELL, BELL}},
        {"a surrogate", "\xED\xA0\x80", {BELL, BELL, BELL}},
        {"past U+10FFFF", "\xF4\x90\x80\x80\xF5", {BELL, BELL, BELL, BELL, BELL}},
        {"the last character unfinished", "z\xF0\x9F\x98", {'z', BELL}},
        {"control keys",
         "\r\n\t\x7f\x08\x03",
         {key::Enter, key::CtrlEnter, key::Tab, key::Backspace, key::CtrlBackspace, 3}},
        {"NUL is no key", std::string("\0q", 2), {BELL, 'q'}},
        {"Esc alone", "\x1b", {key::Esc}},
        {"Esc twice", "\x1b\x1b", {key::Esc, key::Esc}},
        {"Esc then Enter", "\x1b\r", {key::Esc, key::Enter}},
        {"Esc then a letter beyond ASCII", "\x1b\xC3\xA9", {key::Esc, 130}},
        {"xterm F-keys and arrows", "\x1bOP\x1b[21~\x1b[1;2P\x1b[A", {key::F1, key::F10, key::ShiftF1, key::Up}},
        {"modified keys", "\x1b[1;5H\x1b[15;5~\x1b[3~", {key::CtrlHome, -98, key::Del}},
        {"Alt and a letter", "\x1bx\x1bO", {-45, -24}},
        {"an unknown sequence is dropped whole", "\x1b[99~k", {'k'}},
        {"a sequence cut short is dropped", "\x1b[1;5", {}},
        {"a sequence that never ends", "\x1b[111111111111111111111", {'1', '1', '1', '1', '1', '1'}},
        {"a paste is text",
         "\x1b[200~Ann\r\nLee\x1b\x1b[201~\r",
         {'A', 'n', 'n', BELL, BELL, 'L', 'e', 'e', BELL, key::Enter}},
        {"a paste of several-byte characters", "\x1b[200~M\xC3\xBC\xE2\x82\xAC\x1b[201~", {'M', 129, BELL}},
        {"a paste's end mark alone", "\x1b[201~x", {'x'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, WhatIsUnfinishedIsPendingUntilIdle) {
    KeyDecoder d;
    d.put(0xC3);
    // The first byte of a two-byte character leaves the decoder waiting for the second.
    EXPECT_EQ(d.pending(), KeyDecoder::Pending::Character);
    d.put(0xA9);
    EXPECT_EQ(d.pending(), KeyDecoder::Pending::Nothing);
    d.put(0x1B);
    // After Esc the decoder cannot yet tell the Esc key from the start of a sequence.
    EXPECT_EQ(d.pending(), KeyDecoder::Pending::Sequence);
    d.put('[');
    EXPECT_EQ(d.pending(), KeyDecoder::Pending::Sequence);
    // idle() settles the pending state: the finished é stays queued and the cut-short Esc [ is
    // dropped, so exactly one event follows.
    d.idle();
    EXPECT_EQ(d.pending(), KeyDecoder::Pending::Nothing);
    EXPECT_EQ(d.next()->code, 130);
    EXPECT_FALSE(d.next().has_value()) << "Esc [ cut short is dropped";
}

// A paste whose end mark never comes must not keep every later key from
// acting: a key the terminal library decoded, or a long quiet, ends it.
TEST(KeyDecoder, APasteWithoutItsEndMarkEnds) {
    KeyDecoder d;
    for (char b : std::string("\x1b[200~a")) d.put(static_cast<unsigned char>(b));
    // A key decoded by the terminal library ends the open paste, so the CR after it is Enter and
    // not refused paste text.
    d.putKey(TerminalKey::named(TerminalKey::Up));
    d.put('\r');
    d.quiet();
    for (char b : std::string("\x1b[200~b")) d.put(static_cast<unsigned char>(b));
    // A long quiet ends the second paste the same way, so the CR after it is Enter too.
    d.quiet();
    d.put('\r');
    std::vector<int> keys;
    while (auto e = d.next()) keys.push_back(e->code);
    EXPECT_EQ(keys, (std::vector<int>{'a', key::Up, key::Enter, 'b', key::Enter}));
}

// A terminal whose Backspace sends 8 has Ctrl-Backspace on 127.
TEST(KeyDecoder, TheTerminalsBackspaceByteIsBackspace) {
    // The argument is the byte the terminal's Backspace sends. By default it is 127, as the case
    // list above shows with \x7f as Backspace.
    KeyDecoder d(8);
    d.put(0x08);
    d.put(0x7F);
    EXPECT_EQ(d.next()->code, key::Backspace);
    EXPECT_EQ(d.next()->code, key::CtrlBackspace);
}

TEST(KeyDecoder, ClearThrowsAwayWhatWasTyped) {
    KeyDecoder d;
    for (char b : std::string("ab\xC3")) d.put(static_cast<unsigned char>(b));
    // clear() drops the queued 'a' and 'b' and the half-typed 0xC3 as well, so 'c' is the only
    // event and no refusal comes before it.
    d.clear();
    d.put('c');
    EXPECT_EQ(d.next()->code, 'c');
    EXPECT_FALSE(d.next().has_value());
}

}  // namespace
}  // namespace lodex

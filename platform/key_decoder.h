#pragma once
// The keyboard's bytes as keys: what the terminal sends (characters in
// UTF-8, escape sequences of keys the terminal's description does not know,
// pasted text between the bracketed-paste marks) turned into the system's
// key codes, byte by byte, in the order they were typed. Outside bytes all:
// any sequence of them decodes to keys, and nothing typed is lost in silence.

#include <deque>
#include <optional>
#include <string>

#include "platform/keymap.h"

namespace lodex {

// One thing the keyboard produced.
struct KeyEvent {
    // Key: `code` is a key code. Refused: a character the programs cannot
    // keep (one code page 437 does not have), a byte that is no character of
    // UTF-8, or a control character inside pasted text: the console rings
    // the bell for it, once, and the program never sees it.
    enum Kind { Key, Refused };
    Kind kind = Key;
    int code = 0;
};

class KeyDecoder {
public:
    // `backspaceByte` as for keyCodeOf: the byte the terminal's Backspace sends.
    explicit KeyDecoder(int backspaceByte = 127) : backspaceByte_(backspaceByte) {}

    // One byte from the terminal.
    void put(unsigned char byte);
    // A key the terminal library has already decoded; what was unfinished
    // before it ends first, and a paste whose end mark never came ends.
    void putKey(TerminalKey key);
    // No further byte came in time: a lone Esc is the Esc key, an unfinished
    // character is refused, an unfinished escape sequence is dropped as a
    // whole (as any sequence with no key code is).
    void idle();
    // Nothing came for a long while: as idle, and a paste whose end mark
    // never came ends, so that keys are keys again.
    void quiet();

    // What the decoder holds unfinished, that the next bytes complete: the
    // reader waits a moment for them before it calls idle. The rest of an
    // escape sequence is already there when its Esc is; a character's
    // bytes may trail a little.
    enum class Pending { Nothing, Sequence, Character };
    Pending pending() const;

    // The next key, in the order typed.
    std::optional<KeyEvent> next();
    // Everything decoded or half decoded is thrown away (a paste's state
    // stays: its end mark is still to come).
    void clear();

private:
    void character(char32_t ch);
    void refuse() { out_.push_back({KeyEvent::Refused, 0}); }
    void byteInGround(unsigned char b);
    void byteInEscape(unsigned char b);
    bool byteInUtf8(unsigned char b);
    void endEscape();
    void endUnfinished();

    int backspaceByte_;
    bool pasting_ = false;
    bool inEscape_ = false;
    std::string escape_;     // the bytes after the Esc so far
    int utf8Left_ = 0;       // continuation bytes still to come
    unsigned char low_ = 0;  // the range of the next continuation byte
    unsigned char high_ = 0;
    char32_t utf8_ = 0;  // the character so far
    std::deque<KeyEvent> out_;
};

}  // namespace lodex

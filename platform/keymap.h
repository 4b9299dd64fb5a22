#pragma once
// Turning what the terminal sends into the system's key codes (the character
// code, or minus the PC scan code of an extended key).

#include <optional>
#include <string_view>

namespace lodex {

// A keystroke as the terminal reports it, before it becomes a key code.
struct TerminalKey {
    enum Kind { Char, Function, Named, Alt };
    // The cursor and editing keys that have a name but no number.
    enum Name { Home, End, PgUp, PgDn, Ins, Del, Up, Down, Left, Right, BackTab, Enter, Backspace, CtrlHome, CtrlEnd };
    Kind kind = Char;
    // Char: the Unicode character. Function: the function key's number as
    // xterm counts them (Shift-F1 is F13, Ctrl-F1 F25, Alt-F1 F49).
    // Named: a Name. Alt: the letter or digit held with Alt.
    int value = 0;

    static TerminalKey character(int ch) { return {Char, ch}; }
    static TerminalKey function(int n) { return {Function, n}; }
    static TerminalKey named(Name n) { return {Named, n}; }
    static TerminalKey alt(int ch) { return {Alt, ch}; }
};

// The key code of a terminal key, or nothing for a key the programs have no
// code for. `backspaceByte` is the byte the terminal's Backspace key sends
// (8 or 127): that byte is Backspace 8, the other one Ctrl-Backspace 127.
// Typed characters beyond ASCII arrive as their code page 437 byte.
std::optional<int> keyCodeOf(TerminalKey key, int backspaceByte);

// An escape sequence the terminal's description does not know, given by the
// bytes after the Esc: the xterm-style forms of the function and cursor keys,
// with their Shift, Ctrl and Alt variants, and a letter or digit alone, which
// is that key held with Alt. Nothing for any other sequence, which is then
// dropped as a whole rather than typed as Esc and text.
std::optional<TerminalKey> decodeEscapeSequence(std::string_view afterEsc);

// Whether `afterEsc` (the bytes read so far after an Esc) is a complete
// escape sequence: an SS3 or CSI sequence up to its final byte.
bool escapeSequenceComplete(std::string_view afterEsc);

}  // namespace lodex

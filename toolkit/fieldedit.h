#pragma once
// The field editors: every typed input of both programs. A fixed-width text
// is edited in place, accepting only the characters of an allowed-character
// set; the edit ends on a key of the exit-key table and returns that key's
// position in the table, the exit code.

#include <string>
#include <string_view>

namespace lodex {

// The allowed-character sets, built once at start in this order.
struct CharSets {
    std::string digits, decimal, letters, name, text;
};
const CharSets& charsets();

// Exit codes the screens act on.
namespace exitcode {
inline constexpr int Esc = 0;
inline constexpr int Enter = 1;
inline constexpr int CtrlEnter = 2;
inline constexpr int Tab = 3;
inline constexpr int ShiftTab = 4;
inline constexpr int Up = 5;
inline constexpr int Down = 6;
inline constexpr int PgUp = 7;
inline constexpr int PgDn = 8;
inline constexpr int CtrlG = 9;
inline constexpr int CtrlA = 10;
inline constexpr int F2 = 12;
inline constexpr int F4 = 14;
inline constexpr int F6 = 16;
inline constexpr int F9 = 19;
inline constexpr int F10 = 20;
}  // namespace exitcode

// Both programs end every edit on the first 21 keys of the table (Esc to F10).
inline constexpr int EXIT_KEY_COUNT = 20;

// The inverse attribute a field is shown in while it is edited.
int fieldAttr(int attr);

// The date mask: two digits, "-", two digits, "-", four digits.
inline constexpr std::string_view DATE_MASK = "  -  -    ";

int FIELDEDIT(std::string_view set, std::string& text, int row, int col, int attr, int n);
int MASKEDIT(std::string_view set, std::string& text, std::string_view mask, int row, int col, int attr, int n);

// A number field's edit: how it ended, its text, and the number it stands for.
struct NumberEntry {
    int code = exitcode::Esc;
    std::string text;
    bool typed = false;  // the text is not the one the field started with
    double value = 0;
};

// Edits a number field that starts from `start`, the text of the stored
// value. Only a text the user changed is read again: a field passed over
// keeps the stored value exactly, since reading its text back can give
// another number (a text cut to the field's width, or one a screen reads
// apart from an amount, as a down payment up to 100 is a percentage).
NumberEntry editNumber(std::string_view set, double stored, std::string_view start, int row, int col, int attr, int n);

}  // namespace lodex

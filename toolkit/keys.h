#pragma once
// Key codes: the character code of a character key, or minus the PC scan
// code of an extended key. Key texts: "" for no key, one character, or NUL
// followed by the scan code's character.

#include <string>

namespace lodex::key {

inline constexpr int CtrlA = 1;
inline constexpr int CtrlG = 7;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int CtrlEnter = 10;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int CtrlBackspace = 127;

inline constexpr int ShiftTab = -15;
inline constexpr int F1 = -59;
inline constexpr int F2 = -60;
inline constexpr int F3 = -61;
inline constexpr int F4 = -62;
inline constexpr int F5 = -63;
inline constexpr int F6 = -64;
inline constexpr int F7 = -65;
inline constexpr int F8 = -66;
inline constexpr int F9 = -67;
inline constexpr int F10 = -68;
inline constexpr int Home = -71;
inline constexpr int Up = -72;
inline constexpr int PgUp = -73;
inline constexpr int Left = -75;
inline constexpr int Right = -77;
inline constexpr int End = -79;
inline constexpr int Down = -80;
inline constexpr int PgDn = -81;
inline constexpr int Ins = -82;
inline constexpr int Del = -83;
inline constexpr int ShiftF1 = -84;  // ... ShiftF10 = -93
inline constexpr int CtrlF1 = -94;   // ... CtrlF10 = -103
inline constexpr int AltF1 = -104;   // ... AltF10 = -113
inline constexpr int CtrlEnd = -117;
inline constexpr int CtrlHome = -119;

// The key text of a key code.
inline std::string text(int code) {
    if (code >= 0) return std::string(1, static_cast<char>(code));
    return std::string{'\0', static_cast<char>(-code)};
}

}  // namespace lodex::key

#include "platform/keymap.h"

#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace lodex {

namespace {

std::optional<int> functionKeyCode(int n) {
    if (n >= 1 && n <= 10) return -(58 + n);
    if (n == 11 || n == 12) return -(122 + n);  // F11 133, F12 134
    if (n >= 13 && n <= 22) return -(84 + n - 13);
    if (n >= 25 && n <= 34) return -(94 + n - 25);
    if (n >= 49 && n <= 58) return -(104 + n - 49);
    return std::nullopt;
}

int namedKeyCode(int name) {
    switch (name) {
        case TerminalKey::Home: return -71;
        case TerminalKey::End: return -79;
        case TerminalKey::PgUp: return -73;
        case TerminalKey::PgDn: return -81;
        case TerminalKey::Ins: return -82;
        case TerminalKey::Del: return -83;
        case TerminalKey::Up: return -72;
        case TerminalKey::Down: return -80;
        case TerminalKey::Left: return -75;
        case TerminalKey::Right: return -77;
        case TerminalKey::BackTab: return -15;
        case TerminalKey::Enter: return 13;
        case TerminalKey::Backspace: return 8;
        case TerminalKey::CtrlHome: return -119;
        case TerminalKey::CtrlEnd: return -117;
    }
    return 0;
}

// Alt with a letter or digit is an extended key: the PC's scan code of the
// key's place on the keyboard.
std::optional<int> altKeyCode(int ch) {
    static constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm", "1234567890"};
    static constexpr int firstScan[] = {16, 30, 44, 120};
    if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    for (int r = 0; r < 4; ++r) {
        std::size_t at = rows[r].find(static_cast<char>(ch));
        if (at != std::string_view::npos) return -(firstScan[r] + static_cast<int>(at));
    }
    return std::nullopt;
}

bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::optional<int> characterCode(int ch, int backspaceByte) {
    if (ch == backspaceByte) return 8;
    if (ch == 8 || ch == 127) return 127;
    if (ch <= 0) return std::nullopt;
    if (ch < 128) return ch;
    auto b = cp437FromUnicode(static_cast<char32_t>(ch));
    if (!b) return std::nullopt;
    return *b;
}

// xterm's modifier parameter: 1 plain, 2 Shift, 3 Alt, 5 Ctrl.
enum Modifier { Plain, Shift, Alt, Ctrl, Other };

Modifier modifierOf(int param) {
    switch (param) {
        case 1: return Plain;
        case 2: return Shift;
        case 3: return Alt;
        case 5: return Ctrl;
        default: return Other;
    }
}

std::optional<TerminalKey> withModifier(TerminalKey k, Modifier m) {
    if (m == Plain) return k;
    if (m == Other) return std::nullopt;
    if (k.kind == TerminalKey::Function) {
        static const int offset[] = {0, 12, 48, 24};
        return TerminalKey::function(k.value + offset[m]);
    }
    // Shift leaves a cursor key as it is, as on the PC; Ctrl has a code of
    // its own only for Home and End.
    if (m == Shift) return k;
    if (m == Ctrl && k.value == TerminalKey::Home) return TerminalKey::named(TerminalKey::CtrlHome);
    if (m == Ctrl && k.value == TerminalKey::End) return TerminalKey::named(TerminalKey::CtrlEnd);
    return std::nullopt;
}

// The key of a final letter: arrows, Home/End, F1-F4, keypad Enter.
std::optional<TerminalKey> letterKey(char c) {
    switch (c) {
        case 'A': return TerminalKey::named(TerminalKey::Up);
        case 'B': return TerminalKey::named(TerminalKey::Down);
        case 'C': return TerminalKey::named(TerminalKey::Right);
        case 'D': return TerminalKey::named(TerminalKey::Left);
        case 'H': return TerminalKey::named(TerminalKey::Home);
        case 'F': return TerminalKey::named(TerminalKey::End);
        case 'M': return TerminalKey::named(TerminalKey::Enter);
        case 'P': return TerminalKey::function(1);
        case 'Q': return TerminalKey::function(2);
        case 'R': return TerminalKey::function(3);
        case 'S': return TerminalKey::function(4);
        default: return std::nullopt;
    }
}

// The key of "CSI n ~".
std::optional<TerminalKey> tildeKey(int n) {
    switch (n) {
        case 1:
        case 7: return TerminalKey::named(TerminalKey::Home);
        case 2: return TerminalKey::named(TerminalKey::Ins);
        case 3: return TerminalKey::named(TerminalKey::Del);
        case 4:
        case 8: return TerminalKey::named(TerminalKey::End);
        case 5: return TerminalKey::named(TerminalKey::PgUp);
        case 6: return TerminalKey::named(TerminalKey::PgDn);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return TerminalKey::function(n - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return TerminalKey::function(n - 11);
        case 23:
        case 24: return TerminalKey::function(n - 12);
        default: return std::nullopt;
    }
}

// Numeric parameters separated by ';'; an empty one counts as absent (-1).
bool parseParams(std::string_view s, std::vector<int>& out) {
    out.assign(1, -1);
    for (char c : s) {
        if (c == ';') {
            out.push_back(-1);
        } else if (c >= '0' && c <= '9') {
            int& v = out.back();
            v = (v < 0 ? 0 : v) * 10 + (c - '0');
            if (v > 999) return false;
        } else {
            return false;
        }
    }
    return true;
}

// The Linux console's F1-F5: "[[" and a letter A-E.
std::optional<TerminalKey> linuxFunctionKey(char c) {
    if (c >= 'A' && c <= 'E') return TerminalKey::function(c - 'A' + 1);
    return std::nullopt;
}

// SS3: a letter, sometimes with the modifier as its only parameter.
std::optional<TerminalKey> ss3Key(const std::vector<int>& params, char final) {
    auto k = letterKey(final);
    if (!k || params.size() > 1) return std::nullopt;
    return withModifier(*k, modifierOf(params[0] < 0 ? 1 : params[0]));
}

// CSI: "n ~" keys, rxvt's marked ones, Shift-Tab, and letters with at most
// a modifier parameter.
std::optional<TerminalKey> csiKey(const std::vector<int>& params, char final) {
    if (params.size() > 2) return std::nullopt;
    int first = params[0] < 0 ? 1 : params[0];
    Modifier m = modifierOf(params.size() > 1 && params[1] >= 0 ? params[1] : 1);
    if (final == 'Z' && params.size() == 1 && params[0] < 0) return TerminalKey::named(TerminalKey::BackTab);
    if (final == '~') {
        auto k = tildeKey(first);
        if (!k) return std::nullopt;
        return withModifier(*k, m);
    }
    if (final == '^' || final == '$') {
        // rxvt marks Ctrl with '^' and Shift with '$' instead of a parameter.
        auto k = tildeKey(first);
        if (!k || params.size() > 1) return std::nullopt;
        return withModifier(*k, final == '^' ? Ctrl : Shift);
    }
    if (first != 1) return std::nullopt;
    auto k = letterKey(final);
    if (!k || (k->kind == TerminalKey::Named && k->value == TerminalKey::Enter)) return std::nullopt;
    return withModifier(*k, m);
}

bool isFinal(char c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace

std::optional<int> keyCodeOf(TerminalKey key, int backspaceByte) {
    switch (key.kind) {
        case TerminalKey::Char: return characterCode(key.value, backspaceByte);
        case TerminalKey::Function: return functionKeyCode(key.value);
        case TerminalKey::Named: return namedKeyCode(key.value);
        case TerminalKey::Alt: return altKeyCode(key.value);
    }
    return std::nullopt;
}

bool escapeSequenceComplete(std::string_view s) {
    if (s.empty()) return false;
    if (s[0] != '[' && s[0] != 'O') return true;  // Alt and a key
    if (s.size() < 2) return false;
    if (s.substr(0, 2) == "[[") return s.size() >= 3;  // the Linux console's F1-F5
    char last = s.back();
    return isFinal(last) || (s[0] == '[' && last == '$');
}

std::optional<TerminalKey> decodeEscapeSequence(std::string_view s) {
    // Alt-O and Alt-Shift-O begin like an SS3 sequence: alone they are the key.
    if (s.size() == 1 && isAlnum(s[0])) return TerminalKey::alt(s[0]);
    if (!escapeSequenceComplete(s) || s.size() < 2) return std::nullopt;
    if (s.size() == 3 && s.substr(0, 2) == "[[") return linuxFunctionKey(s[2]);
    std::vector<int> params;
    if (!parseParams(s.substr(1, s.size() - 2), params)) return std::nullopt;
    if (s[0] == 'O') return ss3Key(params, s.back());
    return csiKey(params, s.back());
}

}  // namespace lodex

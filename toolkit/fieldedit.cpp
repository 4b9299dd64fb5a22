#include "toolkit/fieldedit.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/console.h"
#include "primitives/pictures.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

CharSets buildCharSets() {
    CharSets s;
    s.digits = "0123456789";
    s.decimal = s.digits + ".";
    s.letters = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    s.name = s.decimal + s.letters + "abcdefghijklmnopqrstuvwxyz";
    s.text = s.name + "!@#$%^&*()_-+=[]\\{}|';:,<>/?`~" + "\"";
    // The text fields take every character code page 437 has beyond ASCII
    // (the keyboard hands them over as their bytes): names are kept as they
    // are spelled, accents and all, as records already show and print them.
    for (int c = 128; c <= 255; ++c) s.text += static_cast<char>(c);
    return s;
}

// Exit code -> key code: Esc, Enter, Ctrl-Enter, Tab, Shift-Tab, Up, Down,
// PgUp, PgDn, Ctrl-G, Ctrl-A, then F1-F10, Shift-, Ctrl- and Alt-F1-F10.
std::array<int, 51> buildExitKeys() {
    std::array<int, 51> k{key::Esc,  key::Enter, key::CtrlEnter, key::Tab,   key::ShiftTab, key::Up,
                          key::Down, key::PgUp,  key::PgDn,      key::CtrlG, key::CtrlA};
    // F1-F10 are scan codes 59-68; Shift-, Ctrl- and Alt-F1-F10 run on from 84.
    for (int i = 0; i < 10; ++i) k[static_cast<std::size_t>(11 + i)] = key::F1 - i;
    for (int i = 0; i < 30; ++i) k[static_cast<std::size_t>(21 + i)] = key::ShiftF1 - i;
    return k;
}

const std::array<int, 51>& exitKeys() {
    static const std::array<int, 51> keys = buildExitKeys();
    return keys;
}

int exitKeyLimit(int n) {
    if (n >= 2) return std::min(n + 1, 51);
    if (n == 1) return 2;
    return 51;
}

// The exit code of a key among the first `limit` of the table, or -1.
int exitCodeOf(int k, int limit) {
    for (int code = 0; code < limit; ++code)
        if (exitKeys()[static_cast<std::size_t>(code)] == k) return code;
    return -1;
}

// Where each index of the text shows: the cells of the field, or the blanks
// of the mask; one more entry for the place just after the field.
struct Layout {
    int row, col;
    std::string mask;        // all blanks for a plain field
    std::vector<int> cells;  // column offset of text index i, i = 0..w
};

Layout layoutFor(std::string_view mask, int row, int col) {
    Layout l{row, col, std::string(mask), {}};
    for (int k = 0; k < static_cast<int>(mask.size()); ++k)
        if (mask[static_cast<std::size_t>(k)] == ' ') l.cells.push_back(k);
    l.cells.push_back(static_cast<int>(mask.size()));
    return l;
}

// The user sees the field only when the next key is awaited, so the cursor
// needs no hiding while the cells change.
void draw(const Layout& l, const std::string& text, int attr, int i) {
    Screen& scr = screen();
    std::string shown = l.mask;
    for (std::size_t k = 0; k < text.size(); ++k) shown[static_cast<std::size_t>(l.cells[k])] = text[k];
    PRINTAT(shown, l.row, l.col, attr);
    scr.cursorRow = l.row;
    scr.cursorCol = l.col + l.cells[static_cast<std::size_t>(i)];
}

int lastNonBlankPlusOne(const std::string& text) {
    int i = static_cast<int>(text.size());
    while (i > 0 && text[static_cast<std::size_t>(i - 1)] == ' ') --i;
    return i;
}

void deleteAt(std::string& text, int i) {
    text.erase(static_cast<std::size_t>(i), 1);
    text.push_back(' ');
}

// The text being edited, the cursor's index in it and the typing mode.
struct EditState {
    std::string& text;
    int w;  // the field's width
    int i = 0;
    bool insert = false;
};

// What a key did to the edit. None: the key is not of the kind asked about.
enum class Effect { None, Done, Refused };

Effect cursorKey(EditState& e, int k) {
    switch (k) {
        case key::Left:
            if (e.i == 0) return Effect::Refused;
            --e.i;
            return Effect::Done;
        case key::Right:
            if (e.i == e.w) return Effect::Refused;
            ++e.i;
            return Effect::Done;
        case key::Home: e.i = 0; return Effect::Done;
        case key::End: e.i = lastNonBlankPlusOne(e.text); return Effect::Done;
        default: return Effect::None;
    }
}

Effect eraseKey(EditState& e, int k) {
    std::string& text = e.text;
    switch (k) {
        case key::Del:
            if (e.i < e.w) deleteAt(text, e.i);
            return Effect::Done;
        case key::Backspace:
            if (e.i > 0) deleteAt(text, --e.i);
            return Effect::Done;
        case key::CtrlHome:
            e.i = 0;
            text.assign(static_cast<std::size_t>(e.w), ' ');
            return Effect::Done;
        case key::CtrlEnd:
            for (int p = e.i; p < e.w; ++p) text[static_cast<std::size_t>(p)] = ' ';
            return Effect::Done;
        case key::CtrlBackspace:
            for (int p = 0; p <= e.i && p < e.w; ++p) text[static_cast<std::size_t>(p)] = ' ';
            return Effect::Done;
        default: return Effect::None;
    }
}

// A character of the allowed set, over the one at the cursor or pushed in
// before it; in insert mode only while the last cell is blank. The control
// characters 0-31 and 127 are never typed.
Effect typedKey(EditState& e, std::string_view set, int k) {
    if (k < 32 || k == 127 || k > 255 || set.find(static_cast<char>(k)) == std::string_view::npos || e.i == e.w)
        return Effect::Refused;
    char c = static_cast<char>(k);
    if (!e.insert) {
        e.text[static_cast<std::size_t>(e.i++)] = c;
        return Effect::Done;
    }
    if (e.text.back() != ' ') return Effect::Refused;
    e.text.pop_back();
    e.text.insert(static_cast<std::size_t>(e.i++), 1, c);
    return Effect::Done;
}

Effect editKey(EditState& e, std::string_view set, int k) {
    if (Effect moved = cursorKey(e, k); moved != Effect::None) return moved;
    if (Effect erased = eraseKey(e, k); erased != Effect::None) return erased;
    return typedKey(e, set, k);
}

// The cursor as the caller left it, put back when the edit ends.
struct SavedCursor {
    int row, col;
    CursorShape shape;
};

int edit(std::string_view set, std::string& text, const Layout& l, int attr, int n) {
    Screen& scr = screen();
    const int shownAttr = fieldAttr(attr);
    const int limit = exitKeyLimit(n);

    PRINTAT(QSPACE(static_cast<int>(l.mask.size())), l.row, l.col, shownAttr);
    const SavedCursor saved{scr.cursorRow, scr.cursorCol, scr.cursorShape};
    scr.cursorShape = CursorShape::Underline;
    EditState e{text, static_cast<int>(text.size())};
    draw(l, text, shownAttr, e.i);

    for (;;) {
        int k = KEYCODE();
        if (int code = exitCodeOf(k, limit); code >= 0) {
            scr.cursorRow = saved.row;
            scr.cursorCol = saved.col;
            scr.cursorShape = saved.shape;
            return code;
        }
        if (k == key::Ins) {
            e.insert = !e.insert;
            scr.cursorShape = e.insert ? CursorShape::HalfBlock : CursorShape::Underline;
        } else if (editKey(e, set, k) == Effect::Refused) {
            console().bell();
        }
        draw(l, text, shownAttr, e.i);
    }
}

}  // namespace

const CharSets& charsets() {
    static const CharSets sets = buildCharSets();
    return sets;
}

int fieldAttr(int attr) {
    int fg = attr & 15, bg = (attr >> 4) & 7;
    int newBg = fg & 7;
    int newFg = bg + ((attr & 128) ? 8 : 0);
    return newBg * 16 + newFg;
}

int FIELDEDIT(std::string_view set, std::string& text, int row, int col, int attr, int n) {
    Layout l = layoutFor(std::string(text.size(), ' '), row, col);
    return edit(set, text, l, attr, n);
}

int MASKEDIT(std::string_view set, std::string& text, std::string_view mask, int row, int col, int attr, int n) {
    return edit(set, text, layoutFor(mask, row, col), attr, n);
}

NumberEntry editNumber(std::string_view set, double stored, std::string_view start, int row, int col, int attr, int n) {
    NumberEntry e;
    e.text = start;
    e.code = FIELDEDIT(set, e.text, row, col, attr, n);
    e.typed = e.text != start;
    e.value = e.typed ? readDecimal(e.text) : stored;
    return e;
}

}  // namespace lodex

/*
 * Shows a boxed, scrolling window over a list of lines and returns the number of the line the user
 * picks. One PickList value holds the window's geometry, colours and the selected, first and last
 * line numbers. The key loop in pickList changes that state through the move, type-ahead and "/"
 * helpers and then repaints everything with drawWindow. Each helper keeps the window `visible`
 * lines tall and keeps the selected line inside it.
 */
#include "clients/pick_list.h"

#include <algorithm>
#include <charconv>

#include "clients/fixed_width.h"

#include "toolkit/fieldedit.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"
#include "toolkit/type_ahead.h"

namespace lodex {

namespace {

// Lines are numbered from 1, and the window shows lines first..last. `lines` is held by reference,
// so the vector must outlive the PickList.
struct PickList {
    const std::vector<std::string>& lines;
    int count;    // lines
    int visible;  // rows of the window
    int top, left, bottom, right;
    int width;  // characters shown of each line
    int normal, selectedAttr;
    int selected = 1, first = 1, last = 1;
};

// from_chars stops at the first non-digit and leaves n at 0 if the text has no leading digits, so
// "" or "ab" gives 0.
int number(std::string_view text) {
    int n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

// Line numbers start at 1, so line n is lines[n-1], fitted to the window's width.
std::string shown(const PickList& p, int line) {
    return fixedWidth(p.lines[static_cast<std::size_t>(line - 1)], p.width);
}

// Three line characters where no line is hidden on that side.
void drawMark(const PickList& p, int row, bool hidden, const char* mark) {
    // Starts the three-character mark so that it sits near the middle: with left 10 and right 30,
    // it takes columns 19 to 21.
    int middle = (p.right - p.left) / 2 + p.left - 1;
    PRINTAT(hidden ? mark : "\xC4\xC4\xC4", row, middle, p.normal);
}

void drawWindow(const PickList& p) {
    // Line first goes on row top+2, so line last lands on row top+1+visible, which is p.bottom.
    for (int line = p.first; line <= p.last; ++line)
        PRINTAT(shown(p, line), p.top + 2 + (line - p.first), p.left, p.normal);
    // Repaints the selected line on its own row, top+2+(selected-first), in the highlight colour.
    PRINTAT(shown(p, p.selected), p.bottom - (p.last - p.selected), p.left, p.selectedAttr);
    // Row top+1 is the rule under the title, and bottom+1 is the bottom edge of the box.
    drawMark(p, p.top + 1, p.first > 1, " \x18 ");
    drawMark(p, p.bottom + 1, p.last < p.count, " \x19 ");
}

void moveDown(PickList& p) {
    // Clamped at count, so at the last line neither the selection nor the window moves.
    p.selected = std::min(p.selected + 1, p.count);
    if (p.selected > p.last) {
        ++p.first;
        ++p.last;
    }
}

void moveUp(PickList& p) {
    p.selected = std::max(p.selected - 1, 1);
    if (p.selected < p.first) {
        --p.first;
        --p.last;
    }
}

void pageDown(PickList& p) {
    p.selected = std::min(p.selected + p.visible, p.count);
    p.first += p.visible;
    p.last += p.visible;
    if (p.last > p.count) {
        p.last = p.count;
        p.first = p.last - p.visible + 1;
    }
}

void pageUp(PickList& p) {
    p.selected = std::max(p.selected - p.visible, 1);
    p.first -= p.visible;
    p.last -= p.visible;
    if (p.first < 1) {
        p.first = 1;
        p.last = p.visible;
    }
}

// False for a key that does not move.
bool move(PickList& p, int k) {
    switch (k) {
        case key::Down: moveDown(p); break;
        case key::Up: moveUp(p); break;
        case key::PgDn: pageDown(p); break;
        case key::PgUp: pageUp(p); break;
        case key::Home:
            p.selected = p.first = 1;
            p.last = p.visible;
            break;
        case key::End:
            // The first line is count-visible+1, which is at least 1 because visible is never more
            // than count.
            p.selected = p.last = p.count;
            p.first = p.last - p.visible + 1;
            break;
        default: return false;
    }
    return true;
}

// Selects the line and scrolls the window only as far as it must to show it.
void selectLine(PickList& p, int line) {
    p.selected = line;
    if (line < p.first || line > p.last) {
        p.first = std::clamp(line, 1, p.count - p.visible + 1);
        p.last = p.first + p.visible - 1;
    }
}

// The first line from `from` on (round to the first) whose name the test
// takes, or 0.
template <typename Test>
int findLine(const PickSearch& search, int count, int from, Test test) {
    for (int k = 0; k < count; ++k) {
        int line = (from - 1 + k) % count + 1;
        const std::string& name = search.names.size() >= static_cast<std::size_t>(line)
                                      ? search.names[static_cast<std::size_t>(line - 1)]
                                      : std::string();
        if (!name.empty() && test(name)) return line;
    }
    return 0;
}

// The letters typed so far: the first line whose name begins with them.
void typeAhead(PickList& p, const PickSearch& search, TypeAhead& typed, int colour) {
    if (typed.text().empty()) {
        BOTMSG(search.keyLine, colour);
        return;
    }
    int line = findLine(search, p.count, 1, [&](const std::string& n) { return nameBegins(n, typed.text()); });
    // Dropping the letter that found nothing leaves the typed text matching the line already
    // selected.
    if (line == 0) {
        console().bell();
        typed.dropLast();
    } else {
        selectLine(p, line);
    }
    BOTMSG(typed.text().empty() ? search.keyLine : typedLine(typed.text()), colour);
}

constexpr int PART_WIDTH = 20;

// "/": the part of a name asked on the message line, then the next line
// that holds it.
void findPart(PickList& p, const PickSearch& search, std::string& part, int colour) {
    const std::string prompt = "Find in names: ";
    BOTMSG(prompt, colour);
    std::string text = part;
    text.resize(PART_WIDTH, ' ');
    int code = FIELDEDIT(charsets().name, text, SCREEN_ROWS, static_cast<int>(prompt.size()) + 1, colour, PART_WIDTH);
    BOTMSG(search.keyLine, colour);
    text = TRIMBOTH(text);
    // Any exit other than Enter, or an empty entry, keeps the earlier part and leaves the
    // selection where it is.
    if (code != exitcode::Enter || text.empty()) return;
    part = text;
    // The search starts from the line after the selected one. When the last line is selected,
    // selected%count+1 is 1.
    int line =
        findLine(search, p.count, p.selected % p.count + 1, [&](const std::string& n) { return nameHolds(n, part); });
    if (line == 0)
        console().bell();
    else
        selectLine(p, line);
}

}  // namespace

int pickList(const std::string& title, int rows, const std::vector<std::string>& lines, int colour, int boxStyle,
             std::string_view position) {
    return pickList(title, rows, lines, colour, boxStyle, position, PickSearch{});
}

int pickList(const std::string& title, int rows, const std::vector<std::string>& lines, int colour, int boxStyle,
             std::string_view position, const PickSearch& search) {
    int count = static_cast<int>(lines.size());
    // An empty list or a zero row count returns 0 and draws nothing.
    if (count == 0 || rows < 1) return 0;
    int titleLength = static_cast<int>(title.size());
    ColourPair pair = ATTRSPLIT(colour);
    // The highlight colour swaps the foreground and background of the normal colour.
    PickList p{lines,
               count,
               std::min(rows, count),
               0,
               0,
               0,
               0,
               titleLength + 1,
               (pair.bg & 7) * 16 + pair.fg,
               (pair.fg & 7) * 16 + pair.bg};
    // For "05:12", top is 6 and left is 12. A position text that is too short gives 0 for the
    // missing number.
    p.top = number(position.substr(0, 2)) + 1;
    p.left = number(position.substr(std::min<std::size_t>(3, position.size()), 2));
    p.bottom = p.top + p.visible + 1;
    p.right = p.left + titleLength;
    p.last = p.visible;

    BOXDRAW(p.top - 1, p.left - 1, p.bottom + 1, p.right + 1, boxStyle, colour, colour);
    PRINTAT(title, p.top, p.left, p.normal);
    PRINTAT(std::string(static_cast<std::size_t>(titleLength + 1), '\xC4'), p.top + 1, p.left, p.normal);
    drawWindow(p);
    bool searched = !search.names.empty();
    TypeAhead typed;
    std::string part;
    for (;;) {
        int k = KEYCODE();
        if (k == key::Enter) return p.selected;
        if (k == key::Esc) return 0;
        // Type-ahead gets each key before the movement keys do, so a key it takes never moves the
        // selection. Keys that no branch handles skip the repaint.
        if (searched && typed.take(k)) {
            typeAhead(p, search, typed, colour);
        } else if (move(p, k)) {
            if (!typed.text().empty()) BOTMSG(search.keyLine, colour);
            typed.clear();
        } else if (searched && k == '/') {
            typed.clear();
            findPart(p, search, part, colour);
        } else {
            continue;
        }
        drawWindow(p);
    }
}

}  // namespace lodex

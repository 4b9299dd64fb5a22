/*
 * Draws a menu page and moves its highlight, with VMENU looping between the two. Each pass redraws
 * the page from `place`, reads one key and lets move adjust the selection and page top. The first
 * key that move does not take ends the loop and is returned. `place` is the only state carried
 * between passes and between calls.
 */
#include "toolkit/menu.h"

#include <algorithm>

#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

int pageSize(const MenuLayout& l) { return l.rows * l.columns; }

void drawPage(const std::vector<std::string>& entries, const MenuLayout& l, const MenuPlace& p) {
    const int count = static_cast<int>(entries.size());
    // All entries are cut to the first entry's width, so entries are meant to be padded to one
    // length.
    int width = entries.empty() ? 0 : static_cast<int>(entries[0].size());
    for (int j = 0; j < pageSize(l); ++j) {
        int row = l.topRow + j % l.rows;
        // Entries fill a column top to bottom before the next column, width + gap cells to the
        // right; with rows 5, j = 7 falls on topRow + 2 in the second column.
        int col = l.leftCol + j / l.rows * (width + l.gap);
        int entry = p.top + j;
        // Slots past the last entry are blanked, so a short last page covers the text of the page
        // drawn before it.
        if (entry <= count) {
            std::string text = entries[static_cast<std::size_t>(entry - 1)].substr(0, static_cast<std::size_t>(width));
            PRINTAT(text, row, col, entry == p.selection ? l.highlightAttr : l.normalAttr);
        } else {
            PRINTAT(QSPACE(width), row, col, l.normalAttr);
        }
    }
}

// Moves the highlight for a cursor key, turning the page when it leaves
// it. False for any other key.
bool move(int k, int count, const MenuLayout& l, MenuPlace& p) {
    const int page = pageSize(l);
    if (k == key::Down) {
        if (p.selection == count) return true;
        ++p.selection;
        // The page turns by one column of rows entries, not a whole page; with rows 5 and columns
        // 2, moving to entry 11 from top 1 makes top 6.
        if (p.selection - p.top >= page) p.top += l.rows;
    } else if (k == key::Up) {
        if (p.selection == 1) return true;
        --p.selection;
        if (p.selection < p.top) p.top -= l.rows;
    } else if (k == key::Right) {
        p.selection = std::min(p.selection + l.rows, count);
        if (p.selection - p.top >= page) p.top += l.rows;
    } else if (k == key::Left) {
        // Left from the first column jumps to entry 1 and the first page.
        if (p.selection <= l.rows) {
            p.selection = 1;
            p.top = 1;
        } else {
            p.selection -= l.rows;
            if (p.selection < p.top) p.top -= l.rows;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace

MenuPlace menuStart(int firstSelection, const MenuLayout& layout) {
    // The top is the first entry of the page-sized block that holds the selection; a page of 10
    // and first selection 13 give top 11.
    return {firstSelection, firstSelection - (firstSelection - 1) % pageSize(layout)};
}

int VMENU(const std::vector<std::string>& entries, const MenuLayout& layout, MenuPlace& place) {
    const int count = static_cast<int>(entries.size());
    for (;;) {
        drawPage(entries, layout, place);
        int k = KEYCODE();
        if (!move(k, count, layout, place)) return k;
    }
}

}  // namespace lodex

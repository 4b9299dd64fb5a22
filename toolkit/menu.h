#pragma once
// The vertical menu: equally wide entries in columns of a fixed number of
// rows, one of them highlighted. Cursor keys move the highlight; any other
// key ends the menu and is handed back with the selected entry.

#include <string>
#include <vector>

namespace lodex {

// How a menu looks: its two attributes, its columns of `rows` entries
// `gap` cells apart, and the screen cell of its first entry.
struct MenuLayout {
    int normalAttr, highlightAttr;
    int rows, columns, gap;
    int topRow, leftCol;
};

// Where a menu is: the highlighted entry and the first entry of the page
// shown (both from 1). The caller keeps it to resume the menu where it was.
struct MenuPlace {
    int selection = 1;
    int top = 1;
};

// A menu started on `firstSelection`, on the page that holds it.
MenuPlace menuStart(int firstSelection, const MenuLayout& layout);

// Runs the menu from `place` until a key other than a cursor key, and
// returns that key; `place` is left on the selected entry.
int VMENU(const std::vector<std::string>& entries, const MenuLayout& layout, MenuPlace& place);

}  // namespace lodex

#pragma once
// The vertical menu: equally wide entries in columns of a fixed number of
// rows, one of them highlighted. Cursor keys move the highlight; any other
// key ends the menu and is handed back with the selected entry.

#include <string>
#include <vector>

namespace lodex {

// The key argument's value that asks the menu to resume where it was.
inline constexpr int VMENU_RESUME = 3;

// `selection`: the entry count on the way in, the selected entry (1-based)
// on the way out. `key`: VMENU_RESUME on the way in to keep the last call's
// selection, layout and attributes; on the way out the key code that ended
// the menu.
void VMENU(const std::vector<std::string>& entries, int firstSelection, int& selection, int& key,
           int normalAttr, int highlightAttr, int rows, int columns, int gap, int topRow, int leftCol);

}  // namespace lodex

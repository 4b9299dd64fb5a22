#pragma once
// The pick list: a boxed, scrolling window over lines of text, one of them
// selected, moved with the cursor keys and picked with Enter.

#include <string>
#include <string_view>
#include <vector>

namespace lodex {

// Shows `lines` (line 1 is lines[0]) in a box under the title, `rows` lines at
// a time (fewer when there are fewer lines). The position "RR:CC" places the
// title one row below RR, at column CC; the box's width follows from the
// title's length, and each line shows as its first title length + 1
// characters. Returns the number of the line picked with Enter, or 0 on Esc.
int pickList(const std::string& title, int rows, const std::vector<std::string>& lines, int colour, int boxStyle,
             std::string_view position);

// A list searched by name: the name of each line ("" for a line no search
// finds) and the message line under the list, which the letters typed
// replace while they are typed.
struct PickSearch {
    std::vector<std::string> names;
    std::string keyLine;
};

// The same, where letters typed select the first line whose name begins
// with them (TypeAhead), and "/" asks for a part of a name on the message
// line and selects the next line, after the one selected and round to the
// first, whose name holds it; "/" again offers the same part, so that Enter
// finds the next one. A search that finds nothing rings the bell and moves
// nothing.
int pickList(const std::string& title, int rows, const std::vector<std::string>& lines, int colour, int boxStyle,
             std::string_view position, const PickSearch& search);

}  // namespace lodex

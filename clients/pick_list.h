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

}  // namespace lodex

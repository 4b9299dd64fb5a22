#pragma once
// The question every screen asks before it does something that cannot be
// taken back: a framed line ending in "Y/N", N proposed.

#include <string>

namespace lodex {

// Draws the question on `row`, framed from the row above to the row below
// and from column `left` to `right`, and waits for one key. The question
// ends in "Y/N" or "Y/N [ ]": the proposed N stands in the brackets, or two
// columns past the text without them. It starts at `column`, or is centred
// on the screen when that is 0; a title, when given, is written on the top
// of the frame after its corner. True for Y or y, which then shows in place
// of the N; any other key is a no. The screen under the box is the
// caller's to put back.
bool askYesNo(const std::string& question, int row, int left, int right, int column = 0, const std::string& title = "");

}  // namespace lodex

#pragma once
// The colour chooser of the screen colours screen: the 128 attributes
// 0-127 in a framed grid, one background colour to a column and one
// foreground colour to a row, each number shown in its own attribute.

namespace lodex {

// The mode that only draws the grid.
inline constexpr int COLORGRID_DRAW_ONLY = 255;
// Results: a value chosen with Enter, or Esc.
inline constexpr int COLORGRID_CHOSEN = 0;
inline constexpr int COLORGRID_ESCAPED = 2;

// Draws the grid (18 rows by 34 columns) with its top-left corner at the
// cursor, its frame in `frameAttr`. Unless `modeResult` is
// COLORGRID_DRAW_ONLY, the user then walks the values starting from
// `colour` AND 127: Enter stores the value in `colour` and sets `modeResult`
// to COLORGRID_CHOSEN; Esc leaves `colour` as it was and sets
// COLORGRID_ESCAPED.
void COLORGRID(int& colour, int frameAttr, int& modeResult);

}  // namespace lodex

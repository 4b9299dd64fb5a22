#pragma once
// The cell screen: 25 rows of 80 cells, each a code page 437 character byte
// and an attribute byte (background * 16 + foreground, +128 for blinking).
// Every toolkit operation writes here; the console presents it to the user.

#include <array>
#include <cstdint>

#include "platform/colour_pair.h"

namespace lodex {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLS = 80;
inline constexpr int SCREEN_CELLS = SCREEN_ROWS * SCREEN_COLS;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;
    friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape { Hidden, Underline, HalfBlock };

struct Screen {
    std::array<Cell, SCREEN_CELLS> cells{};
    int cursorRow = 1;  // 1-based, as every operation counts
    int cursorCol = 1;
    CursorShape cursorShape = CursorShape::Hidden;
    // The colour pair that formatted output at the cursor writes in (COLOR).
    ColourPair cursorPair{7, 0};

    Cell& at(int row, int col) { return cells[index(row, col)]; }
    const Cell& at(int row, int col) const { return cells[index(row, col)]; }
    static std::size_t index(int row, int col) { return static_cast<std::size_t>((row - 1) * SCREEN_COLS + (col - 1)); }
};

// A saved screen: 2000 words, character in the low byte, attribute in the
// high byte, row by row from the top left.
using ScreenBuffer = std::array<std::uint16_t, SCREEN_CELLS>;

}  // namespace lodex

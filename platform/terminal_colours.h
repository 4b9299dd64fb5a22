#pragma once
// From a cell's PC attribute to what a curses terminal can show: colour
// numbers in the terminal's order, emphasis, and colour pairs handed out as
// they are needed.

#include <cstdint>
#include <vector>

namespace lodex {

// PC colours 0-7 run black, blue, green, cyan, red, magenta, brown, grey;
// the terminal's run black, red, green, yellow, blue, magenta, cyan, white.
// Bits 0 and 2 trade places.
constexpr int terminalColour(int pc) { return (pc & 2) | ((pc & 1) << 2) | ((pc & 4) >> 2); }

struct CellLook {
    int fg = -1;  // terminal colour numbers; -1 without colour
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of an attribute on a terminal with `colours` colours: the bright
// foregrounds 8-15 are colours 8-15 from 16 colours up, bold on 8; without
// colour, light backgrounds show reversed and bright text bold. Bit 7 blinks.
CellLook lookOf(std::uint8_t attr, int colours);

// Colour pairs 1..capacity for (fg, bg) combinations, defined when first
// needed; when all are taken, the one used longest ago is given to the new
// combination. Pair 0 is the terminal's own and cannot be redefined, but it
// serves the combination it already shows (fg0, bg0; -1 when that is the
// terminal's default colours): on the common terminals with 8 colours and 64
// pairs, that is what lets all 64 combinations be on the screen at once,
// since a pair given to another combination recolours every cell showing it.
class PairPool {
public:
    explicit PairPool(int capacity, int fg0 = -1, int bg0 = -1);
    struct Grant {
        int pair;
        bool define;  // the pair is new for this combination: init_pair it
    };
    Grant acquire(int fg, int bg);

private:
    struct Slot {
        int fg = -1, bg = -1;
        unsigned long long lastUse = 0;
    };
    std::vector<Slot> slots_;  // index 0 unused: pair 0 is the terminal's own
    std::size_t used_ = 0;
    unsigned long long clock_ = 0;
    std::vector<int> pairOf_;  // by fg * 16 + bg; -1 when none
};

}  // namespace lodex

#pragma once
// The colours of the formatted output at the cursor, as the screen toolkit
// writes with them and the shared settings keep them.

namespace lodex {

// Foreground 0-31 (16-31 blinking) and background 0-7.
struct ColourPair {
    int fg = 7;
    int bg = 0;
    friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

// An attribute's colour pair: foreground with 16 added when it blinks, and
// the background's three bits.
constexpr ColourPair colourPairOf(int attr) { return {attr % 16 + ((attr & 128) ? 16 : 0), (attr >> 4) & 7}; }

}  // namespace lodex

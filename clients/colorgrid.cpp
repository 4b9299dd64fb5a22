#include "clients/colorgrid.h"

#include <cstdio>
#include <string>

#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

constexpr int GRID_VALUES = 128;

struct Grid {
    int row, col;  // top-left corner
    int frameAttr;
};

// Value v = 16 * background + foreground sits in the column of its
// background and the row of its foreground.
int cellRow(const Grid& g, int v) { return g.row + 1 + v % 16; }
int cellCol(const Grid& g, int v) { return g.col + 1 + 4 * (v / 16); }

std::string number(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3d", v);
    return buf;
}

void drawFrame(const Grid& g) {
    const std::string rule(32, '\xCD');
    std::string middle = "\xBA";
    for (int i = 0; i < 8; ++i) middle += "   \xB1";
    middle += "\xBA";
    PRINTAT("\xC9" + rule + "\xBB", g.row, g.col, g.frameAttr);
    for (int r = 1; r <= 16; ++r) PRINTAT(middle, g.row + r, g.col, g.frameAttr);
    PRINTAT("\xC8" + rule + "\xBC", g.row + 17, g.col, g.frameAttr);
}

void drawValue(const Grid& g, int v, bool highlighted) {
    PRINTAT(number(v), cellRow(g, v), cellCol(g, v), highlighted ? v + 128 : v);
    PRINTAT(highlighted ? "\x11" : "\xB1", cellRow(g, v), cellCol(g, v) + 3, highlighted ? 112 : g.frameAttr);
}

// The value a key moves the highlight to; the same value for any other key.
int colorGridMove(int v, int keyCode) {
    switch (keyCode) {
        case key::Up: return v == 0 ? 127 : v - 1;
        case key::Down: return v == 127 ? 0 : v + 1;
        // Across a row and on to the end of the row above (Left) or the
        // start of the row below (Right).
        case key::Left:
            if (v >= 16) return v - 16;
            return v == 0 ? 127 : v + 111;
        case key::Right:
            if (v < 112) return v + 16;
            return v == 127 ? 0 : v - 111;
        case key::Home: return 0;
        case key::End: return 127;
        case key::PgUp: return v - v % 16;
        case key::PgDn: return v + 15 - v % 16;
        default: return v;
    }
}

}  // namespace

void COLORGRID(int& colour, int frameAttr, int& modeResult) {
    const Grid g{screen().cursorRow, screen().cursorCol, frameAttr};
    drawFrame(g);
    for (int v = 0; v < GRID_VALUES; ++v) drawValue(g, v, false);
    if (modeResult == COLORGRID_DRAW_ONLY) return;

    int current = colour & 127;
    drawValue(g, current, true);
    for (;;) {
        int k = KEYCODE();
        if (k == key::Enter) {
            colour = current;
            modeResult = COLORGRID_CHOSEN;
            return;
        }
        if (k == key::Esc) {
            modeResult = COLORGRID_ESCAPED;
            return;
        }
        int next = colorGridMove(current, k);
        if (next == current) continue;
        drawValue(g, current, false);
        current = next;
        drawValue(g, current, true);
    }
}

}  // namespace lodex

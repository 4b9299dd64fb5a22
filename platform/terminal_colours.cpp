#include "platform/terminal_colours.h"

namespace lodex {

CellLook lookOf(std::uint8_t attr, int colours) {
    int fg = attr & 15;
    int bg = (attr >> 4) & 7;
    CellLook look;
    look.blink = (attr & 128) != 0;
    if (colours >= 16) {
        look.fg = terminalColour(fg & 7) + (fg & 8);
        look.bg = terminalColour(bg);
    } else if (colours >= 8) {
        look.fg = terminalColour(fg & 7);
        look.bg = terminalColour(bg);
        look.bold = fg >= 8;
    } else {
        // Green, cyan, brown and grey are the light backgrounds: the window
        // colours of the programs show as a reversed band.
        look.reverse = bg == 2 || bg == 3 || bg == 6 || bg == 7;
        look.bold = fg >= 8;
    }
    return look;
}

namespace {

int combinationOf(int fg, int bg) { return (fg & 15) * 16 + (bg & 15); }

}  // namespace

PairPool::PairPool(int capacity, int fg0, int bg0)
    : slots_(capacity > 0 ? capacity + 1 : 1), pairOf_(256, -1) {
    if (fg0 >= 0 && bg0 >= 0) pairOf_[combinationOf(fg0, bg0)] = 0;
}

PairPool::Grant PairPool::acquire(int fg, int bg) {
    int key = combinationOf(fg, bg);
    ++clock_;
    if (int p = pairOf_[key]; p >= 0) {
        slots_[p].lastUse = clock_;
        return {p, false};
    }
    if (slots_.size() < 2) return {0, false};
    int p;
    if (used_ + 1 < static_cast<int>(slots_.size())) {
        p = ++used_;
    } else {
        p = 1;
        for (int i = 2; i < static_cast<int>(slots_.size()); ++i)
            if (slots_[i].lastUse < slots_[p].lastUse) p = i;
        pairOf_[combinationOf(slots_[p].fg, slots_[p].bg)] = -1;
    }
    slots_[p] = {fg, bg, clock_};
    pairOf_[key] = p;
    return {p, true};
}

}  // namespace lodex

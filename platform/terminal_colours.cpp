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

std::size_t combinationOf(int fg, int bg) { return static_cast<std::size_t>((fg & 15) * 16 + (bg & 15)); }

}  // namespace

PairPool::PairPool(int capacity, int fg0, int bg0)
    : slots_(capacity > 0 ? static_cast<std::size_t>(capacity) + 1 : 1), pairOf_(256, -1) {
    if (fg0 >= 0 && bg0 >= 0) pairOf_[combinationOf(fg0, bg0)] = 0;
}

PairPool::Grant PairPool::acquire(int fg, int bg) {
    std::size_t key = combinationOf(fg, bg);
    ++clock_;
    if (int p = pairOf_[key]; p >= 0) {
        slots_[static_cast<std::size_t>(p)].lastUse = clock_;
        return {p, false};
    }
    if (slots_.size() < 2) return {0, false};
    std::size_t p;
    if (used_ + 1 < slots_.size()) {
        p = ++used_;
    } else {
        p = 1;
        for (std::size_t i = 2; i < slots_.size(); ++i)
            if (slots_[i].lastUse < slots_[p].lastUse) p = i;
        pairOf_[combinationOf(slots_[p].fg, slots_[p].bg)] = -1;
    }
    slots_[p] = {fg, bg, clock_};
    // A pair number: the pool holds no more than the terminal's COLOR_PAIRS.
    pairOf_[key] = static_cast<int>(p);
    return {static_cast<int>(p), true};
}

}  // namespace lodex

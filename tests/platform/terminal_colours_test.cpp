#include <gtest/gtest.h>

#include <set>

#include "platform/terminal_colours.h"

namespace lodex {
namespace {

TEST(TerminalColours, PcColourNumbersSwapBitsZeroAndTwo) {
    const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(terminalColour(pc), ansi[pc]) << pc;
}

TEST(TerminalColours, LookOfAnAttribute) {
    auto look = [](int fg, int bg, bool bold, bool blink, bool reverse) {
        CellLook l;
        l.fg = fg;
        l.bg = bg;
        l.bold = bold;
        l.blink = blink;
        l.reverse = reverse;
        return l;
    };
    struct Case {
        int attr;
        int colours;
        CellLook want;
    } cases[] = {
        {7, 16, look(7, 0, false, false, false)},
        {0x1E, 16, look(11, 4, false, false, false)},  // yellow on blue
        {0x70, 16, look(0, 7, false, false, false)},
        {0xF0, 16, look(0, 7, false, true, false)},   // blinking black on grey
        {0x4C, 16, look(9, 1, false, false, false)},  // light red on red
        {0x08, 16, look(8, 0, false, false, false)},  // dark grey
        {0x1E, 8, look(3, 4, true, false, false)},
        {0x4C, 8, look(1, 1, true, false, false)},
        {0x70, 0, look(-1, -1, false, false, true)},
        {0x07, 0, look(-1, -1, false, false, false)},
        {0x1F, 0, look(-1, -1, true, false, false)},
        {0xF0, 0, look(-1, -1, false, true, true)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookOf(static_cast<std::uint8_t>(c.attr), c.colours), c.want)
            << "attr " << c.attr << " with " << c.colours << " colours";
}

TEST(TerminalColours, EveryCombinationOf16ColoursHasItsOwnPair) {
    PairPool pool(128);
    std::set<int> pairs;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            auto g = pool.acquire(fg, bg);
            EXPECT_TRUE(g.define);
            EXPECT_GE(g.pair, 1);
            EXPECT_LE(g.pair, 128);
            pairs.insert(g.pair);
        }
    EXPECT_EQ(pairs.size(), 128u);
    auto again = pool.acquire(11, 4);
    EXPECT_FALSE(again.define);
}

TEST(TerminalColours, FewPairsAreReusedLeastRecentlyUsedFirst) {
    PairPool pool(2);
    auto a = pool.acquire(7, 0);
    auto b = pool.acquire(0, 7);
    pool.acquire(7, 0);  // a used again: b is now the oldest
    auto c = pool.acquire(14, 1);
    EXPECT_TRUE(c.define);
    EXPECT_EQ(c.pair, b.pair);
    EXPECT_FALSE(pool.acquire(7, 0).define);
    auto b2 = pool.acquire(0, 7);  // c is now the oldest
    EXPECT_TRUE(b2.define);
    EXPECT_EQ(b2.pair, c.pair);
    EXPECT_NE(b2.pair, a.pair);
}

// xterm, screen and the Linux console have 8 colours and 64 pairs, pair 0
// fixed as white on black: with 1-63 to hand out, the 64 combinations of the
// colour grid fit only because pair 0 serves its own. A pair handed on would
// recolour the cells still showing its old combination.
TEST(TerminalColours, PairZeroServesTheCombinationItShows) {
    PairPool pool(63, 7, 0);
    std::set<int> pairs;
    for (int pass = 0; pass < 2; ++pass)
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 8; ++fg) {
                auto g = pool.acquire(fg, bg);
                EXPECT_EQ(g.define, pass == 0 && !(fg == 7 && bg == 0)) << "pass " << pass << " " << fg << "/" << bg;
                pairs.insert(g.pair);
            }
    EXPECT_EQ(pairs.size(), 64u);

    PairPool one(1, 7, 0);
    EXPECT_EQ(one.acquire(1, 0).pair, 1);
    EXPECT_EQ(one.acquire(2, 0).pair, 1);
    auto white = one.acquire(7, 0);
    EXPECT_EQ(white.pair, 0);
    EXPECT_FALSE(white.define);
}

TEST(TerminalColours, NoPairsWithoutColour) {
    PairPool pool(0);
    EXPECT_EQ(pool.acquire(7, 0).pair, 0);
}

}  // namespace
}  // namespace lodex

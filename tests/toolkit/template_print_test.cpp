#include "toolkit/pictures.h"

#include <gtest/gtest.h>

#include "support/screen_reader.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

class TemplatePrint : public test::ScreenTest {};

TEST_F(TemplatePrint, WritesAtTheCursorInTheColourPairAndMovesPastIt) {
    LOCATE(5, 10);
    COLOR(ColourPair{15, 1});
    TPLPRINT("####.#%", {28.46});
    EXPECT_EQ(test::textAt(5, 10, 8), "  28.5% ");
    EXPECT_TRUE(test::allAttr(5, 10, 7, 1 * 16 + 15));
    EXPECT_EQ(test::attrAt(5, 17), 7);
    EXPECT_EQ(screen().cursorRow, 5);
    EXPECT_EQ(screen().cursorCol, 17);
    TPLPRINT("###.##", {1234567.891});
    EXPECT_EQ(test::textAt(5, 17, 11), "%1234567.89");
    EXPECT_EQ(screen().cursorCol, 28);
}

// The colour pair belongs to the screen, as the cursor does: a program
// started after another writes in light grey on black until it sets one.
TEST_F(TemplatePrint, TheColourPairIsThatOfTheProgramsOwnScreen) {
    COLOR(ColourPair{14, 4});
    Program next;
    next.console = &con;
    installProgram(&next);
    LOCATE(1, 1);
    TPLPRINT("##", {42});
    EXPECT_EQ(test::textAt(1, 1, 2), "42");
    EXPECT_TRUE(test::allAttr(1, 1, 2, 7));
    installProgram(&program);
}

}  // namespace
}  // namespace lodex

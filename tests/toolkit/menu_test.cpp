/*
 * Checks the vertical menu VMENU: how cursor keys move the selection and stop at the ends, and
 * which other keys it hands back. It also checks how a kept MenuPlace resumes where it left off
 * while menuStart begins afresh, and how long lists and several columns scroll. Keys are queued on
 * the fixture's console before each run. The highlight is found on screen by its attribute 7, set
 * against the normal 112.
 */
#include <gtest/gtest.h>

#include "support/screen_reader.h"
#include "toolkit/keys.h"
#include "toolkit/menu.h"

namespace lodex {
namespace {

using test::attrAt;
using test::textAt;

const std::vector<std::string> FOUR{" One ", " Two ", " Three", " Four"};

class Menu : public test::ScreenTest {
protected:
    // A menu at row 8, column 29, one column of four rows unless told.
    static MenuLayout layout(int rows = 4, int columns = 1) { return {112, 7, rows, columns, 2, 8, 29}; }
    // Runs the menu from a fresh start on `first`; returns the key.
    int run(const std::vector<std::string>& entries, int first, MenuPlace& place, int rows = 4, int columns = 1) {
        // menuStart gives a new place with `first` selected; resume then runs VMENU on it, and the
        // place holds the selection afterwards.
        place = menuStart(first, layout(rows, columns));
        return resume(entries, place, rows, columns);
    }
    // Runs the menu from where `place` left it.
    int resume(const std::vector<std::string>& entries, MenuPlace& place, int rows = 4, int columns = 1) {
        return VMENU(entries, layout(rows, columns), place);
    }
    int highlightedRow(int rows = 4) {
        // Only column 29 is scanned; 0 means no row in the window carries the highlight attribute
        // 7.
        for (int r = 8; r < 8 + rows; ++r)
            if (attrAt(r, 29) == 7) return r;
        return 0;
    }
};

TEST_F(Menu, CursorKeysStopAtTheEnds) {
    struct Case {
        std::vector<int> keys;
        int selection;
    };
    const Case cases[] = {
        {{key::Up, key::Enter}, 1},
        {{key::Down, key::Down, key::Down, key::Down, key::Enter}, 4},
        {{key::Right, key::Enter}, 4},
        {{key::Down, key::Down, key::Left, key::Enter}, 1},
        {{key::Right, key::Left, key::Enter}, 1},
    };
    for (const Case& c : cases) {
        for (int k : c.keys) con.key(k);
        MenuPlace place;
        EXPECT_EQ(run(FOUR, 1, place), key::Enter);
        EXPECT_EQ(place.selection, c.selection);
    }
}

TEST_F(Menu, OtherKeysReturnWithoutMoving) {
    for (int k : {int{key::Enter}, int{key::Esc}, key::F1, key::PgDn, int{'a'}}) {
        // The Down first shows that the menu moved before the other key ended it, leaving
        // selection 2.
        con.key(key::Down).key(k);
        MenuPlace place;
        EXPECT_EQ(run(FOUR, 1, place), k);
        EXPECT_EQ(place.selection, 2);
    }
}

TEST_F(Menu, TheKeptPlaceResumesTheHighlightAndAFreshStartDoesNot) {
    con.keys({key::Down, key::Down, 'x'});
    MenuPlace place;
    run(FOUR, 1, place);
    EXPECT_EQ(place.selection, 3);

    con.key(key::Enter);
    resume(FOUR, place);
    EXPECT_EQ(place.selection, 3);
    EXPECT_EQ(highlightedRow(), 10);

    con.key(key::Enter);
    run(FOUR, 1, place);
    EXPECT_EQ(place.selection, 1);
    EXPECT_EQ(highlightedRow(), 8);
}

TEST_F(Menu, PagesThroughALongList) {
    std::vector<std::string> ten;
    for (int i = 1; i <= 10; ++i) ten.push_back(" Entry " + std::to_string(i) + (i < 10 ? " " : ""));
    con.keys({key::Down, key::Down, key::Down, key::Down, key::Enter});
    MenuPlace place;
    // Four Downs from entry 1 reach 5, past the four-row window, which scrolls so that 5 is on top
    // at row 8 and 8 is at row 11.
    run(ten, 1, place);
    EXPECT_EQ(place.selection, 5);
    EXPECT_EQ(textAt(8, 29, 9), " Entry 5 ");
    EXPECT_EQ(textAt(11, 29, 9), " Entry 8 ");
    EXPECT_EQ(highlightedRow(), 8);

    con.keys({key::Down, key::Down, key::Down, key::Down, key::Enter});
    run(ten, 5, place);
    EXPECT_EQ(place.selection, 9);
    EXPECT_EQ(textAt(8, 29, 9), " Entry 9 ");
    EXPECT_EQ(textAt(9, 29, 9), " Entry 10");
    // Starting at 5, four Downs reach 9 at the top; only 10 follows, so row 10 is blank in the
    // normal attribute 112.
    EXPECT_EQ(textAt(10, 29, 9), std::string(9, ' '));
    EXPECT_EQ(attrAt(10, 29), 112);
}

TEST_F(Menu, SeveralColumnsFillColumnByColumn) {
    std::vector<std::string> six{"aa", "bb", "cc", "dd", "ee", "ff"};
    con.keys({key::Right, key::Enter});
    MenuPlace place;
    run(six, 1, place, 2, 2);
    EXPECT_EQ(place.selection, 3);
    // Two rows, two columns, gap 2: slot j at row 8 + j % 2, column 29 + j / 2 * 4.
    EXPECT_EQ(textAt(8, 29, 2), "aa");
    EXPECT_EQ(textAt(9, 29, 2), "bb");
    EXPECT_EQ(textAt(8, 33, 2), "cc");
    EXPECT_EQ(attrAt(8, 33), 7);
    con.keys({key::Right, key::Right, key::Enter});
    // From 3, Right moves two entries to 5; the next Right, to a 7 that does not exist, stops at
    // 6.
    run(six, 3, place, 2, 2);
    EXPECT_EQ(place.selection, 6);
    EXPECT_EQ(textAt(8, 29, 2), "cc");  // scrolled one column on
    EXPECT_EQ(textAt(9, 33, 2), "ff");
}

}  // namespace
}  // namespace lodex

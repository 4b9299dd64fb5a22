/*
 * Checks gregorianLeap against the Gregorian rule across centuries, the year zero and negative
 * years: 1900 and -100 are not leap, while 2000, 0 and -400 are.
 */
#include "primitives/leap_year.h"

#include <gtest/gtest.h>

#include <utility>

namespace lodex {
namespace {

TEST(LeapYear, EveryFourthYearButCenturiesOnlyEveryFourth) {
    const std::pair<int, bool> years[] = {{1996, true},  {1997, false}, {1900, false}, {2000, true},
                                          {2100, false}, {2400, true},  {0, true},     {-4, true},
                                          {-100, false}, {-400, true},  {1, false}};
    for (auto [year, leap] : years) EXPECT_EQ(gregorianLeap(year), leap) << year;
}

}  // namespace
}  // namespace lodex

/*
 * Tests the system clock helpers: strict parsing of YYYY-MM-DD dates with leap-year and
 * month-length rules, an override of today's date through TODAY_ENV that is used only when it
 * parses, and a sleep measured on the monotonic clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/system_clock.h"

namespace lodex {
namespace {

TEST(SystemClock, IsoDates) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"1993-07-04", true},   {"2024-02-29", true},  {"2000-02-29", true},  {"0001-01-01", true},
        {"2023-02-29", false},  {"1900-02-29", false}, {"1993-04-31", false}, {"1993-13-01", false},
        {"1993-00-10", false},  {"1993-07-00", false}, {"1993-7-4", false},   {"1993/07/04", false},
        {"1993-07-04x", false}, {"", false},           {"0000-01-01", false}, {"19a3-07-04", false},
    };
    for (const Case& c : cases) EXPECT_EQ(parseIsoDate(c.text).has_value(), c.valid) << c.text;
    auto d = parseIsoDate("2024-02-29");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->year, 2024);
    EXPECT_EQ(d->month, 2);
    EXPECT_EQ(d->day, 29);
}

TEST(SystemClock, TodayCanBeFixedThroughTheEnvironment) {
    setenv(TODAY_ENV, "1993-07-04", 1);
    CivilDate fixed = localToday();
    EXPECT_EQ(fixed.year, 1993);
    EXPECT_EQ(fixed.month, 7);
    EXPECT_EQ(fixed.day, 4);

    // An override that does not parse is ignored, and localToday falls back to the real local
    // date. Only the year and month are compared with the system's local time.
    setenv(TODAY_ENV, "1993-07-32", 1);
    CivilDate real = localToday();
    // The variable is removed before the system time is read, so later tests see the real date.
    unsetenv(TODAY_ENV);
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    EXPECT_EQ(real.year, tm.tm_year + 1900);
    EXPECT_EQ(real.month, tm.tm_mon + 1);
}

TEST(SystemClock, SleepLastsAtLeastItsTime) {
    long long before = monotonicNowMs();
    sleepForMs(30);
    // Only a lower bound is checked. The monotonic clock must show at least the 30 ms that were
    // asked for.
    EXPECT_GE(monotonicNowMs() - before, 30);
}

}  // namespace
}  // namespace lodex

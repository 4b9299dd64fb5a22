/*
 * Checks the date routines against the `std::chrono` calendar. `DATECHECK` reads MMDDYYYY text,
 * returns 0 and fills `DateParts` when the text is valid, and returns -1 otherwise. `DAYNUM` and
 * `NUMDATE` convert between MM-DD-YYYY text and Julian day numbers. `ADDDAYS` and `ADDMONTHS` do
 * arithmetic on that dashed form, and `dashedDate` and `undashedDate` switch between the two
 * layouts. Exhaustive loops compare every text or day in a wide range with `chrono`, counting
 * mismatches and reporting only the first few.
 */
#include "dates/date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace lodex {
namespace {

using namespace std::chrono;

// The Julian day number of 1970-01-01, the zero of sys_days.
constexpr int JULIAN_EPOCH = 2440588;

std::string dashedOf(const year_month_day& ymd) {
    char buf[16];
    // Produces the MM-DD-YYYY form that `DAYNUM` reads and `NUMDATE` writes, with the year
    // zero-padded to four digits.
    std::snprintf(buf, sizeof buf, "%02u-%02u-%04d", unsigned(ymd.month()), unsigned(ymd.day()), int(ymd.year()));
    return buf;
}

// One expected `DATECHECK` result. `weekday` counts from 0 for Sunday, as the cases show.
struct ValidDate {
    std::string text;
    int month, day, year, weekday;
    const char* weekdayName;
    const char* monthName;
    const char* longDate;
};

TEST(DateCheck, ValidDatesGiveTheirPartsAndLongDate) {
    const ValidDate cases[] = {
        {"07041993", 7, 4, 1993, 0, "Sunday", "July", "Sunday, July 4, 1993"},
        {"01012000", 1, 1, 2000, 6, "Saturday", "January", "Saturday, January 1, 2000"},
        {"12251995", 12, 25, 1995, 1, "Monday", "December", "Monday, December 25, 1995"},
        {"02292000", 2, 29, 2000, 2, "Tuesday", "February", "Tuesday, February 29, 2000"},
        {"02292096", 2, 29, 2096, 3, "Wednesday", "February", "Wednesday, February 29, 2096"},
        {"09301998", 9, 30, 1998, 3, "Wednesday", "September", "Wednesday, September 30, 1998"},
        // The day "1 " lies between "01" and "31" as text and reads as 1.
        {"031 1993", 3, 1, 1993, 1, "Monday", "March", "Monday, March 1, 1993"},
        // Trailing blanks and NULs are padding, not part of the date.
        {std::string("07041993 \0", 10), 7, 4, 1993, 0, "Sunday", "July", "Sunday, July 4, 1993"},
    };
    for (const ValidDate& c : cases) {
        SCOPED_TRACE(c.text);
        DateParts p;
        // `ASSERT` ends the whole test at the first failing case, because it returns from the test
        // body rather than from the loop.
        ASSERT_EQ(DATECHECK(c.text, p), 0);
        EXPECT_EQ(p.month, c.month);
        EXPECT_EQ(p.day, c.day);
        EXPECT_EQ(p.year, c.year);
        EXPECT_EQ(p.weekday, c.weekday);
        EXPECT_EQ(p.weekdayName, c.weekdayName);
        EXPECT_EQ(p.monthName, c.monthName);
        EXPECT_EQ(p.longDate, c.longDate);
    }
}

TEST(DateCheck, InvalidTextsFailAndKeepTheLastGoodResults) {
    const char* invalid[] = {
        "02291900",  "02302000",  "02292100",  // February of the date's own year
        "04311993",  "13011993",  "00011993", "01001993",
        "",                        // empty
        " 7041993",                // leading blank in the month
        "0 041993",                // a blank sorts below "0" in the day
        "07 41993",                // ... and below every digit
        "0704199",                 // too short
        "07041993X", "070419931",  // too long
        " 07041993",               // the month is then " 0"
    };
    DateParts p;
    ASSERT_EQ(DATECHECK("07041993", p), 0);
    // A valid result is stored first, so each failure can be checked to leave every field as it
    // was.
    const DateParts before = p;
    for (const char* text : invalid) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DATECHECK(text, p), -1);
        EXPECT_EQ(p.longDate, before.longDate);
        EXPECT_EQ(p.month, before.month);
        EXPECT_EQ(p.day, before.day);
        EXPECT_EQ(p.year, before.year);
        EXPECT_EQ(p.weekday, before.weekday);
    }
}

// Every month and day text 00..99 of every year from 1890 to 2110 against the
// calendar, weekday included.
TEST(DateCheck, AgreesWithTheCalendarForEveryEightDigitTextFrom1890To2110) {
    int mismatches = 0;
    char text[16];
    DateParts p;
    for (int y = 1890; y <= 2110; ++y) {
        for (int m = 0; m <= 99; ++m) {
            for (int d = 0; d <= 99; ++d) {
                std::snprintf(text, sizeof text, "%02d%02d%04d", m, d, y);
                // `year_month_day` accepts the out-of-range month and day values 0 to 99, and its
                // `ok()` is the reference for validity.
                year_month_day ymd{year{y}, month{unsigned(m)}, day{unsigned(d)}};
                bool valid = DATECHECK(text, p) == 0;
                if (valid != ymd.ok()) {
                    // Every mismatch is counted, but only the first nine are reported.
                    if (++mismatches < 10) ADD_FAILURE() << text << " valid=" << valid;
                    continue;
                }
                if (!valid) continue;
                sys_days days{ymd};
                // `c_encoding` numbers the days 0 for Sunday to 6 for Saturday, the same as
                // `DateParts::weekday`.
                unsigned expected = weekday{days}.c_encoding();
                if (p.month != m || p.day != d || p.year != y || p.weekday != int(expected)) {
                    if (++mismatches < 10)
                        ADD_FAILURE() << text << " gave " << p.month << "/" << p.day << "/" << p.year << " weekday "
                                      << p.weekday;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Century years are leap years only every fourth: the weekday after
// February of 1900 and 2100 follows the days that year really has.
TEST(DateCheck, WeekdaysAcrossCenturyYears) {
    const struct {
        const char* text;
        const char* longDate;
    } cases[] = {
        {"01011900", "Monday, January 1, 1900"},    {"03011900", "Thursday, March 1, 1900"},
        {"02292000", "Tuesday, February 29, 2000"}, {"02282100", "Sunday, February 28, 2100"},
        {"03012100", "Monday, March 1, 2100"},      {"01010001", "Monday, January 1, 1"},
        {"12319999", "Friday, December 31, 9999"},
    };
    // These cases reach the ends of the four-digit range, years 1 and 9999.
    for (const auto& c : cases) {
        DateParts p;
        ASSERT_EQ(DATECHECK(c.text, p), 0) << c.text;
        EXPECT_EQ(p.longDate, c.longDate) << c.text;
    }
}

TEST(DayNumbers, MatchTheCalendarForEveryDayFrom1600To2400) {
    int mismatches = 0;
    const sys_days first = sys_days(year{1600} / 1 / 1);
    const sys_days last = sys_days(year{2400} / 12 / 31);
    for (sys_days d = first; d <= last; d += days{1}) {
        std::string dashed = dashedOf(year_month_day{d});
        // `sys_days` counts from 1970-01-01, so adding the epoch's Julian number gives the day
        // number. For 2000-01-01 that is 30 × 365 + 7 leap days = 10,957, plus 2,440,588 =
        // 2,451,545.
        std::int32_t julian = static_cast<std::int32_t>(d.time_since_epoch().count()) + JULIAN_EPOCH;
        if (DAYNUM(dashed) != julian || NUMDATE(julian) != dashed) {
            if (++mismatches < 10)
                ADD_FAILURE() << dashed << ": DAYNUM " << DAYNUM(dashed) << ", NUMDATE " << NUMDATE(julian);
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(DAYNUM("01-01-2000"), 2451545);
}

TEST(DayNumbers, YearIsWrittenWithFourDigits) {
    EXPECT_EQ(NUMDATE(DAYNUM("01-01-1000")), "01-01-1000");
    EXPECT_EQ(NUMDATE(DAYNUM("12-31-9999")), "12-31-9999");
    // A year below 1000 keeps its leading zero.
    EXPECT_EQ(NUMDATE(DAYNUM("07-04-0999")), "07-04-0999");
}

TEST(AddDays, CrossesMonthsLeapDaysAndYears) {
    struct {
        const char* date;
        int n;
        const char* expected;
    } cases[] = {
        {"12-15-1993", 30, "01-14-1994"}, {"02-15-1996", 30, "03-16-1996"},  {"02-15-1900", 30, "03-17-1900"},
        {"02-15-2000", 30, "03-16-2000"}, {"03-16-1996", -30, "02-15-1996"}, {"07-04-1993", 0, "07-04-1993"},
        {"12-31-1999", 1, "01-01-2000"},
    };
    // 1900 is not a leap year, so February 15 plus 30 days reaches March 17, one day later than in
    // 1996 and 2000.
    for (const auto& c : cases) EXPECT_EQ(ADDDAYS(c.date, c.n), c.expected) << c.date << " + " << c.n;
}

TEST(AddMonths, LimitsTheDayToTheMonthProduced) {
    struct {
        const char* date;
        int n;
        const char* expected;
    } cases[] = {
        {"01-31-1994", 1, "02-28-1994"},
        {"01-31-1996", 1, "02-29-1996"},
        {"03-31-1994", 1, "04-30-1994"},
        {"12-15-1994", 1, "01-15-1995"},
        {"11-30-1994", 13, "12-30-1995"},
        {"08-31-1994", 1, "09-30-1994"},
        {"01-15-1994", -1, "12-15-1993"},
        {"03-31-1994", -1, "02-28-1994"},
        {"01-15-1994", -13, "12-15-1992"},
        {"01-31-1994", 0, "01-31-1994"},
        // Century years are leap years only every fourth.
        {"01-31-2100", 1, "02-28-2100"},
        {"01-31-1900", 1, "02-28-1900"},
        {"01-31-2000", 1, "02-29-2000"},
        {"12-31-2099", 2, "02-28-2100"},
        {"03-29-2100", -1, "02-28-2100"},
        {"01-29-2400", 1, "02-29-2400"},
    };
    // When the target month is shorter, the day becomes that month's last day.
    for (const auto& c : cases) EXPECT_EQ(ADDMONTHS(c.date, c.n), c.expected) << c.date << " + " << c.n << " months";
}

TEST(AddMonths, StepsKeepTheShortenedDay) {
    std::string date = "01-31-1994";
    const char* expected[] = {"02-28-1994", "03-28-1994", "04-28-1994"};
    for (const char* e : expected) {
        // Each step starts from the day already shortened to 28, so the 31 is not restored in
        // longer months.
        date = ADDMONTHS(date, 1);
        EXPECT_EQ(date, e);
    }
}

TEST(DashedDates, ConvertBothWays) {
    EXPECT_EQ(dashedDate("07041993"), "07-04-1993");
    EXPECT_EQ(undashedDate("07-04-1993"), "07041993");
    // Thirty days after December 15, 1993 crosses into the next year, and the result converts back
    // to the undashed form.
    EXPECT_EQ(undashedDate(ADDDAYS(dashedDate("12151993"), 30)), "01141994");
}

}  // namespace
}  // namespace lodex

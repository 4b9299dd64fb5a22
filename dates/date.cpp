#include "dates/date.h"

#include <cmath>
#include <cstdio>

#include "primitives/leap_year.h"
#include "primitives/trim.h"

namespace lodex {

namespace {

constexpr std::string_view MONTHS[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
constexpr std::string_view THIRTY_DAY_MONTHS[] = {"04", "06", "09", "11"};
constexpr std::string_view WEEKDAY_NAMES = "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";
constexpr std::string_view MONTH_NAMES =
    "         January  February March    April    May      June     July     "
    "August   SeptemberOctober  November December ";
// Character m (from 1) plus 28 is the length of month m in a common year.
constexpr std::string_view MONTH_LENGTH_DIGITS = "303232332323";

// Characters [from, from + len) of the text, shorter where the text ends.
std::string_view part(std::string_view text, std::size_t from, std::size_t len) {
    if (from >= text.size()) return {};
    return text.substr(from, len);
}

bool listed(std::string_view item, const auto& list) {
    for (std::string_view entry : list)
        if (entry == item) return true;
    return false;
}

// The numeric value of a part of a date: blanks are skipped, reading stops at
// the first character that is neither a digit nor the one decimal point, and
// the value is rounded to a whole number.
int partValue(std::string_view text) {
    double value = 0, scale = 0;
    for (char c : text) {
        if (c == ' ') continue;
        if (c == '.' && scale == 0) {
            scale = 1;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (scale == 0) {
            value = value * 10 + (c - '0');
        } else {
            scale /= 10;
            value += (c - '0') * scale;
        }
    }
    return static_cast<int>(std::lround(value));
}

std::string_view slot(std::string_view names, int index) {
    std::string_view name = names.substr(static_cast<std::size_t>(9 * index), 9);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

// Whole part of the quotient rounded down, so that dates before the year 1
// convert as well as later ones.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct Ymd {
    int year, month, day;
};

Ymd dashedParts(std::string_view dashed) {
    return {partValue(part(dashed, 6, 4)), partValue(part(dashed, 0, 2)), partValue(part(dashed, 3, 2))};
}

// The date's Julian day number (January 1, 2000 is 2451545), counted by the
// Gregorian rule for every year.
std::int32_t dayNumber(const Ymd& date) {
    std::int64_t m = date.month, y = date.year;
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        y -= 1;
    }
    std::int64_t c = floorDiv(y, 100);
    std::int64_t a = y - 100 * c;
    return static_cast<std::int32_t>(floorDiv(146097 * c, 4) + floorDiv(1461 * a, 4) + floorDiv(153 * m + 2, 5) +
                                     date.day + 1721119);
}

// 0 Sunday ... 6 Saturday: day number 0 was a Monday.
int weekdayOf(int month, int day, int year) {
    std::int64_t n = static_cast<std::int64_t>(dayNumber({year, month, day})) + 1;
    return static_cast<int>(n - 7 * floorDiv(n, 7));
}

// Two digits for month and day, the last four characters of the year's
// decimal text, zero-filled so that the date keeps its ten characters.
std::string writeDashed(const Ymd& date) {
    if (date.year >= 0 && date.month >= 0 && date.month <= 99 && date.day >= 0 && date.day <= 99) {
        // The usual case, written directly: payment schedules step through
        // hundreds of dates.
        int y = date.year % 10000;
        return {static_cast<char>('0' + date.month / 10),
                static_cast<char>('0' + date.month % 10),
                '-',
                static_cast<char>('0' + date.day / 10),
                static_cast<char>('0' + date.day % 10),
                '-',
                static_cast<char>('0' + y / 1000),
                static_cast<char>('0' + y / 100 % 10),
                static_cast<char>('0' + y / 10 % 10),
                static_cast<char>('0' + y % 10)};
    }
    char year[24];
    std::snprintf(year, sizeof year, "%04d", date.year);
    std::string_view y = year;
    char out[64];
    std::snprintf(out, sizeof out, "%02d-%02d-%s", date.month, date.day, y.substr(y.size() - 4).data());
    return out;
}

}  // namespace

int DATECHECK(std::string_view text, DateParts& parts) {
    std::string_view monthText = part(text, 0, 2);
    std::string_view dayText = part(text, 2, 2);
    int year = partValue(part(text, 4, 4));

    if (!listed(monthText, MONTHS)) return -1;
    std::string_view lastDay = listed(monthText, THIRTY_DAY_MONTHS) ? "30" : "31";
    if (monthText == "02") lastDay = gregorianLeap(year) ? "29" : "28";
    if (dayText < std::string_view("01") || dayText > lastDay) return -1;
    if (trimmed(text).size() != 8) return -1;

    parts.month = partValue(monthText);
    parts.day = partValue(dayText);
    parts.year = year;
    parts.weekday = weekdayOf(parts.month, parts.day, parts.year);
    parts.weekdayName = slot(WEEKDAY_NAMES, parts.weekday);
    parts.monthName = slot(MONTH_NAMES, parts.month);
    parts.longDate = parts.weekdayName + ", " + parts.monthName + " " + std::to_string(parts.day) + ", " +
                     std::to_string(parts.year);
    return 0;
}

std::int32_t DAYNUM(std::string_view dashed) { return dayNumber(dashedParts(dashed)); }

std::string NUMDATE(std::int32_t dayNumber) {
    std::int64_t j = static_cast<std::int64_t>(dayNumber) - 1721119;
    std::int64_t c = floorDiv(4 * j - 1, 146097);
    std::int64_t r = floorDiv(4 * j - 1 - 146097 * c, 4);
    std::int64_t a = floorDiv(4 * r + 3, 1461);
    r = floorDiv(4 * r + 3 - 1461 * a + 4, 4);
    std::int64_t m = floorDiv(5 * r - 3, 153);
    std::int64_t d = floorDiv(5 * r - 3 - 153 * m + 5, 5);
    std::int64_t y = 100 * c + a;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        y += 1;
    }
    return writeDashed({static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)});
}

std::string ADDDAYS(std::string_view dashed, std::int32_t n) { return NUMDATE(DAYNUM(dashed) + n); }

std::string ADDMONTHS(std::string_view dashed, std::int32_t n) {
    Ymd date = dashedParts(dashed);
    std::int64_t k = 12 * static_cast<std::int64_t>(date.year) + (date.month - 1) + n;
    date.year = static_cast<int>(floorDiv(k, 12));
    date.month = static_cast<int>(k - 12 * floorDiv(k, 12)) + 1;
    if (date.day > 28) {
        int length = 28 + (MONTH_LENGTH_DIGITS[static_cast<std::size_t>(date.month - 1)] - '0');
        if (date.month == 2 && gregorianLeap(date.year)) length += 1;
        if (date.day > length) date.day = length;
    }
    return writeDashed(date);
}

std::string dashedDate(std::string_view mmddyyyy) {
    return std::string(part(mmddyyyy, 0, 2)) + "-" + std::string(part(mmddyyyy, 2, 2)) + "-" +
           std::string(part(mmddyyyy, 4, std::string_view::npos));
}

std::string undashedDate(std::string_view dashed) {
    std::string out;
    for (char c : dashed)
        if (c != '-') out += c;
    return out;
}

}  // namespace lodex

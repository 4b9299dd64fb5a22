#pragma once
// The Gregorian calendar's leap years: every fourth year, but of the
// century years only every fourth.

namespace lodex {

constexpr bool gregorianLeap(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

}  // namespace lodex

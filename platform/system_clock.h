#pragma once
// The machine's clocks as the consoles need them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/failure.h"

namespace lodex {

// Milliseconds on CLOCK_MONOTONIC.
long long monotonicNowMs();
// Sleeps the whole time even when a signal interrupts the sleep.
void sleepForMs(int ms);
TimeOfDay localTimeOfDay();

// The environment variable that fixes today's date (YYYY-MM-DD), so that
// runs of the real programs date their reports alike.
inline constexpr const char* TODAY_ENV = "LODEX_TODAY";

// Today from the local clock, or from LODEX_TODAY when it holds a valid date.
CivilDate localToday();

// Whether LODEX_TODAY, when it is set, holds a valid date; false, saying
// why, when it cannot fix today's date.
bool fixedTodayIsValid(Failure* why);

// A date written YYYY-MM-DD that exists in the calendar (years 1-9999).
std::optional<CivilDate> parseIsoDate(std::string_view text);

}  // namespace lodex

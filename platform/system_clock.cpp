/*
 * Wraps the POSIX clocks for the consoles: a monotonic millisecond count, a sleep that resumes
 * after signals, the local time of day, and today's date. LODEX_TODAY can fix that date when it
 * holds a real calendar date. Both fixedTodayIsValid and localToday check the variable through
 * parseIsoDate, so a malformed value is reported by the first and quietly ignored by the second.
 */
#include "platform/system_clock.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "primitives/leap_year.h"

namespace lodex {

long long monotonicNowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

void sleepForMs(int ms) {
    if (ms <= 0) return;
    timespec left{ms / 1000, (ms % 1000) * 1000000L};
    // nanosleep writes the unslept remainder back into left, so each retry after EINTR sleeps only
    // what remains.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {}
}

TimeOfDay localTimeOfDay() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // The last field is hundredths of a second: 123456789 ns gives 12.
    return {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ts.tv_nsec / 10000000)};
}

namespace {

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && gregorianLeap(y) ? 29 : days[m - 1];
}

std::optional<int> digits(std::string_view s) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::optional<CivilDate> parseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto y = digits(text.substr(0, 4)), m = digits(text.substr(5, 2)), d = digits(text.substr(8, 2));
    // The day is checked against its month's length, so 2023-02-29 fails while 2024-02-29 passes.
    if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > daysInMonth(*y, *m)) return std::nullopt;
    return CivilDate{*y, *m, *d};
}

bool fixedTodayIsValid(Failure* why) {
    const char* fixed = std::getenv(TODAY_ENV);
    if (!fixed || parseIsoDate(fixed)) return true;
    return fail(why,
                Failure::saying(std::string(TODAY_ENV) + " must be a date written YYYY-MM-DD, not \"" + fixed + "\""));
}

CivilDate localToday() {
    if (const char* fixed = std::getenv(TODAY_ENV)) {
        if (auto d = parseIsoDate(fixed)) return *d;
    }
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace lodex

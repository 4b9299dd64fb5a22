#include "commissions/amount_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "primitives/pictures.h"

namespace lodex {

namespace {

constexpr std::int32_t MIN_CENTS = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t MAX_CENTS = std::numeric_limits<std::int32_t>::max();

// The amounts whose text fits ten characters: "9999999.99" and "-999999.99".
constexpr std::int64_t MAX_SHOWN_CENTS = 999'999'999;
constexpr std::int64_t MIN_SHOWN_CENTS = -99'999'999;

// Dollars, point, two cents; "-0.50" for minus fifty cents.
std::string amountText(std::int32_t cents) {
    std::int64_t a = cents;  // |INT32_MIN| does not fit int32
    std::int64_t dollars = a / 100;
    std::int64_t rest = a - 100 * dollars;
    std::string t = a < 0 ? "-" : "";
    t += std::to_string(std::llabs(dollars));
    t += '.';
    std::int64_t c = std::llabs(rest);
    t += static_cast<char>('0' + c / 10);
    t += static_cast<char>('0' + c % 10);
    return t;
}

bool amountShown(std::int32_t cents) { return cents >= MIN_SHOWN_CENTS && cents <= MAX_SHOWN_CENTS; }

// The ten characters of NUM2STR (right-aligned) and NUMIN (left-aligned).
std::string amountField(std::int32_t cents, bool rightAligned) {
    if (cents == 0) return std::string(AMOUNT_TEXT_WIDTH, ' ');
    if (!amountShown(cents)) return std::string(AMOUNT_TEXT_WIDTH, '*');
    std::string t = amountText(cents);
    std::string blanks(AMOUNT_TEXT_WIDTH - t.size(), ' ');
    return rightAligned ? blanks + t : t + blanks;
}

}  // namespace

std::string NUM2STR(std::int32_t cents) { return amountField(cents, true); }

std::string NUMIN(std::int32_t cents) { return amountField(cents, false); }

std::string shownAmount(std::int32_t cents, bool someStopped) {
    bool atRangeEnd = cents == MIN_CENTS || cents == MAX_CENTS;
    std::string t = amountShown(cents) || (someStopped && atRangeEnd) ? NUM2STR(cents) : "%" + amountText(cents);
    t.resize(SHOWN_AMOUNT_WIDTH, ' ');
    return t;
}

std::string percentEditText(double value, int width) {
    // The shortest text that reads back as the value: a rate typed as 9.7
    // must start as 9.7, not as 9.699999999999999 cut to 9.69999, which
    // leaving the field would store.
    std::string t = plainDecimal(value);
    if (t.starts_with("0."))
        t.erase(0, 1);
    else if (t.starts_with("-0."))
        t.erase(1, 1);
    t.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return t;
}

// The main program's fields read their numbers the same way.
double enteredNumber(std::string_view text) { return readDecimal(text); }

bool beginsWithPoint(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first != std::string_view::npos && text[first] == '.';
}

std::int32_t enteredAmount(std::string_view text) { return clampToCents(roundHalfEven(enteredNumber(text) * 100)); }

bool amountFits(double dollars) {
    if (!std::isfinite(dollars)) return false;
    double cents = roundHalfEven(dollars * 100);
    return cents >= static_cast<double>(MIN_SHOWN_CENTS) && cents <= static_cast<double>(MAX_SHOWN_CENTS);
}

double roundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    double whole = std::trunc(x);
    double frac = x - whole;  // exact: the two share sign and binade or better
    if (std::fabs(frac) != 0.5) return std::round(x);
    if (std::fmod(whole, 2.0) == 0) return whole;
    return whole + (x < 0 ? -1 : 1);
}

std::int32_t clampToCents(double cents) {
    if (std::isnan(cents)) return 0;
    if (cents <= static_cast<double>(MIN_CENTS)) return MIN_CENTS;
    if (cents >= static_cast<double>(MAX_CENTS)) return MAX_CENTS;
    return static_cast<std::int32_t>(cents);
}

}  // namespace lodex

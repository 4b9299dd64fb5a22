#pragma once
// Numeric pictures, as text: nothing here draws. Template output (TPLFORMAT)
// writes numbers, texts and literals through an output template, widening a
// field that overflows after a "%". The report-value formatter (PICFMT)
// turns one number into a text exactly as wide as its picture, marking
// overflow with a "%" in the first place. The screens write these texts
// through the toolkit (TPLPRINT).

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lodex {

// One value for a template field: a double, a single, an integer or a text.
struct TplValue {
    std::variant<double, float, long long, std::string> v;
    TplValue(double d) : v(d) {}
    TplValue(float f) : v(f) {}
    TplValue(int i) : v(static_cast<long long>(i)) {}
    TplValue(long long i) : v(i) {}
    TplValue(std::string s) : v(std::move(s)) {}
    TplValue(std::string_view s) : v(std::string(s)) {}
    TplValue(const char* s) : v(std::string(s)) {}
};

// The text template output writes for these values.
std::string TPLFORMAT(std::string_view tpl, const std::vector<TplValue>& values);

std::string PICFMT(double value, std::string_view picture);
std::string PICFMT(float value, std::string_view picture);
std::string PICFMT(long long value, std::string_view picture);
inline std::string PICFMT(int value, std::string_view picture) {
    return PICFMT(static_cast<long long>(value), picture);
}

// The shared picture texts both programs set up at start.
inline constexpr std::string_view PIC_TERM = "###.##";
inline constexpr std::string_view PIC_RATE = "###.###";
inline constexpr std::string_view PIC_MONEY = "$$##,###,###.##";
inline constexpr std::string_view PIC_MONEY_SHORT = "$$###,###.##";

// A number as plain decimal text, as the editors start from it and the
// messages quote it: no leading blank, no exponent, no trailing zeros
// (0 gives "0", 150000 gives "150000", 0.5 gives "0.5"). Up to 16
// significant digits for a double, 7 for a single.
std::string plainDecimal(double value);
std::string plainDecimal(float value);

// A finite number rounded as the pictures round it, written with exactly
// `decimals` places and nothing else: no padding, no grouping, no dollar
// (1234.5 gives "1234.50", 2.675 gives "2.68").
std::string decimalPlaces(double value, int decimals);

// A single as the number its text of 7 significant digits stands for, in
// double precision: a rate typed as 9.35 is held as 9.3500004, and figures
// worked out from the held value can differ by a cent from those of 9.35.
// A value that is no number (NaN, an infinity) stays as it is.
double decimalValue(float value);

// The decimal value of an edited field's text: blanks ignored, reading stops
// at the first character that cannot continue the number, blank text is 0.
double readDecimal(std::string_view text);

}  // namespace lodex

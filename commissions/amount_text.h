#pragma once
// Texts of the commission program's amounts and percentages, and the values
// of what the user types into its fields.

#include <cstdint>
#include <string>
#include <string_view>

namespace lodex {

inline constexpr int AMOUNT_TEXT_WIDTH = 10;

// An amount in cents as dollars, a point and two cents, no thousands
// separator, in ten characters: right-aligned (NUM2STR, for showing) or
// left-aligned (NUMIN, as the start text of a field). Zero is ten blanks.
// An amount whose text would be longer than ten characters (ten million
// dollars and more, or minus one million and less) is shown as ten "*":
// a cut text would show a wrong amount, and the forms refuse such entries.
std::string NUM2STR(std::int32_t cents);
std::string NUMIN(std::int32_t cents);

// The room an amount has on the commission screen: its ten places and the
// three blanks right of them, enough for the overflow mark and the twelve
// characters of "-21474836.48".
inline constexpr int SHOWN_AMOUNT_WIDTH = 13;

// An amount as the commission screen shows it, in SHOWN_AMOUNT_WIDTH
// characters: NUM2STR's text and blanks; a longer amount in full from the
// field's first place after the overflow mark "%", as the pictures show a
// value too wide for them. When the record's derived amounts did not all
// fit 32-bit cents (`someStopped`), one at an end of the range is no figure
// at all and keeps NUM2STR's ten "*".
std::string shownAmount(std::int32_t cents, bool someStopped);

// The start text of a percentage field, exactly `width` characters: the
// value's plain decimal text (the shortest that reads back as it, at most 16
// significant digits) without the "0" before the point below 1 (0.5 gives
// ".5"), blank-padded or cut.
std::string percentEditText(double value, int width);

// The value of a field's text (readDecimal): blanks are ignored, digits and
// one point are read up to the first character that cannot continue the
// number; a blank or empty text is 0.
double enteredNumber(std::string_view text);

// Whether the text, its leading blanks aside, begins with a point. Blanks do
// not count in the entered number, so " .5" is judged like ".5": the
// percentage fields and the settings box refuse both.
bool beginsWithPoint(std::string_view text);

// The entered number in cents, rounded to the nearest cent with an exact
// half going to the even cent. A value beyond the range of cents gives the
// nearest end of the range: the forms check amountFits first.
std::int32_t enteredAmount(std::string_view text);

// Whether an entered amount in dollars can be kept: its cents fit 32 bits
// and its text fits the ten characters of NUM2STR and NUMIN.
bool amountFits(double dollars);

// Rounds to the nearest whole number, an exact half going to the even one,
// whatever the floating-point rounding mode is.
double roundHalfEven(double x);

// A whole number of cents as int32: NaN gives 0, values beyond the range
// give its nearest end.
std::int32_t clampToCents(double cents);

}  // namespace lodex

#pragma once
// Numbers as decimal text, written from their decimal digits rather than
// their binary form, locale-free: the same text on every install. The
// pictures, the editors' start texts and the configuration file all write
// numbers this way.

#include <string>

namespace lodex {

// A finite number as decimal text: its significant digits (no leading
// zero, trailing zeros dropped) and how many of them stand before the point
// (zero or less below 1, more than the digits for trailing zeros). Fixed
// storage: every picture of every report line goes through here.
struct DecimalText {
    bool negative = false;
    int count = 0;    // digits in use; 0 for the value 0
    int pointAt = 0;  // digits before the point
    char digits[24] = {};
};

// A double as its text of 16 significant digits, rounded: 2.675, held
// slightly below 2.675, gives 2.675. Zero, also -0.0, has no sign.
DecimalText sixteenDigits(double value);

// The shortest text that reads back as the value, however many digits that
// takes (up to 17 for a double, 9 for a single).
DecimalText shortestDigits(double value);
DecimalText shortestDigits(float value);

// The shortest text that reads back as the double, at most 16 digits (one
// that needs 17 is rounded to 16): 9.7 gives 9.7, never 9.699999999999999.
DecimalText decimalText(double value);
// A single as its text of 7 significant digits: 6.1 gives 6.1, not 6.099.
DecimalText decimalText(float value);
// An integer exactly.
DecimalText decimalText(long long value);

// Rounds the text to `decimals` places, halves up in magnitude: only the
// first dropped digit decides.
void roundTo(DecimalText& t, int decimals);

// Whether a number below 1 is written with a 0 before its point ("0.5") or
// starts at the point (".5").
enum class LeadingZero { Written, Dropped };

// The text written out in full: sign, digits, point and decimals only where
// there are some; no exponent, no blanks. 0, and a text rounded to nothing,
// give "0".
std::string plainText(const DecimalText& t, LeadingZero zero = LeadingZero::Written);

}  // namespace lodex

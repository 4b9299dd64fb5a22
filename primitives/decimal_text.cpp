#include "primitives/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace lodex {

namespace {

void dropTrailingZeros(DecimalText& t) {
    while (t.count > 0 && t.digits[t.count - 1] == '0') --t.count;
}

// sci is "d[.ddd]e+XX" or "d[.ddd]e-XX" of a non-zero magnitude.
DecimalText fromScientific(std::string_view sci, bool negative) {
    DecimalText t;
    t.negative = negative;
    std::size_t i = 0;
    for (; i < sci.size() && sci[i] != 'e'; ++i)
        if (sci[i] != '.' && t.count < static_cast<int>(sizeof t.digits)) t.digits[t.count++] = sci[i];
    std::string_view exp = sci.substr(i + 1);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    t.pointAt = exponent + 1;
    dropTrailingZeros(t);
    return t;
}

constexpr int SHORTEST = -1;

// The value's digits from its scientific form: `precision` digits after the
// first, or the fewest that read back.
template <typename T>
DecimalText scientificDigits(T value, int precision) {
    if (value == 0) return {};  // also -0.0: zero has no sign
    char buf[64];
    T magnitude = std::fabs(value);
    auto r = precision == SHORTEST
                 ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific)
                 : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision);
    return fromScientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), value < 0);
}

}  // namespace

DecimalText shortestDigits(double value) { return scientificDigits(value, SHORTEST); }
DecimalText shortestDigits(float value) { return scientificDigits(value, SHORTEST); }

DecimalText sixteenDigits(double value) { return scientificDigits(value, 15); }

DecimalText decimalText(double value) {
    if (value == 0) return {};
    double magnitude = std::fabs(value);
    // Most values are amounts in whole cents. When the value is the double
    // nearest to some number of cents, that number is its shortest text:
    // below 1e13 no other number with at most two decimals lies as near.
    if (magnitude < 1e13) {
        double cents = std::nearbyint(magnitude * 100);
        if (cents / 100 == magnitude) {
            DecimalText t = decimalText(static_cast<long long>(cents));
            t.negative = value < 0;
            t.pointAt -= 2;
            return t;
        }
    }
    DecimalText t = shortestDigits(value);
    return t.count > 16 ? sixteenDigits(value) : t;
}

DecimalText decimalText(float value) { return scientificDigits(value, 6); }

DecimalText decimalText(long long value) {
    DecimalText t;
    t.negative = value < 0;
    unsigned long long magnitude =
        t.negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    if (magnitude == 0) return t;
    auto r = std::to_chars(t.digits, t.digits + sizeof t.digits, magnitude);
    t.count = t.pointAt = static_cast<int>(r.ptr - t.digits);
    dropTrailingZeros(t);
    return t;
}

// The carry runs through 9s as far as needed, into a new leading digit when
// every digit was 9.
void roundTo(DecimalText& t, int decimals) {
    int keep = t.pointAt + decimals;
    if (keep >= t.count) return;
    if (keep < 0) {  // the first dropped digit is a leading zero
        t.count = 0;
        return;
    }
    bool up = t.digits[keep] >= '5';
    t.count = keep;
    if (up) {
        int i = keep;
        while (i > 0 && t.digits[i - 1] == '9') --i;
        if (i == 0) {
            t.digits[0] = '1';
            t.count = 1;
            ++t.pointAt;
            return;
        }
        ++t.digits[i - 1];
        t.count = i;
    }
    dropTrailingZeros(t);
}

std::string plainText(const DecimalText& t, LeadingZero zero) {
    if (t.count == 0) return "0";  // also a text rounded away to nothing
    std::string out = t.negative ? "-" : "";
    if (t.pointAt <= 0 && zero == LeadingZero::Written) out += '0';
    for (int i = 0; i < t.pointAt; ++i) out += i < t.count ? t.digits[i] : '0';
    if (t.count > t.pointAt) {
        out += '.';
        for (int i = t.pointAt; i < 0; ++i) out += '0';
        out.append(t.digits + std::max(t.pointAt, 0), t.digits + t.count);
    }
    return out;
}

}  // namespace lodex

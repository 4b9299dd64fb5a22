#include "primitives/pictures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "primitives/decimal_text.h"

namespace lodex {

namespace {

// Numbers are rounded from their decimal text, not their binary form: 2.675,
// held slightly below 2.675, reads 2.675 and shows 2.68, and a rate of 6.1
// as a single shows 6.100, not 6.099. Callers pass finite values only.

// The value's decimal text rounded to `decimals` places. For amounts away
// from a half (by more than the 16-digit text and the product can differ),
// rounding the binary value gives the same digits as rounding its text,
// without writing the text first.
DecimalText roundedText(double value, int decimals) {
    double magnitude = std::fabs(value);
    if (value != 0 && decimals >= 0 && decimals <= 2 && magnitude < 1e9) {
        double y = magnitude * (decimals == 0 ? 1 : decimals == 1 ? 10 : 100);
        if (std::fabs(y - std::floor(y) - 0.5) > 1e-3) {
            DecimalText t = decimalText(static_cast<long long>(std::floor(y + 0.5)));
            t.negative = value < 0;
            t.pointAt -= decimals;
            return t;
        }
    }
    DecimalText t = sixteenDigits(value);
    roundTo(t, decimals);
    return t;
}

template <typename T>
DecimalText roundedText(T value, int decimals) {
    DecimalText t = decimalText(value);
    roundTo(t, decimals);
    return t;
}

// The layout of one number: how many decimals, whether the point is shown,
// whether the integer digits are grouped by three, whether "$" floats left
// of them.
struct NumberLayout {
    std::size_t decimals = 0;
    bool point = false;
    bool grouping = false;
    bool dollar = false;
};

// The characters of a number rounded to the layout's decimals: sign, dollar,
// digits, point, decimals. Their count is known before they are written, so
// the text is filled in place.
std::string numberText(const DecimalText& t, const NumberLayout& layout) {
    const int decimals = static_cast<int>(layout.decimals);
    const int whole = std::max(t.pointAt, 0);
    const int commas = layout.grouping && whole > 0 ? (whole - 1) / 3 : 0;
    const int length = t.negative + layout.dollar + std::max(whole, 1) + commas + layout.point + decimals;
    std::string out(static_cast<std::size_t>(length), '0');
    char* p = out.data();
    if (t.negative) *p++ = '-';
    if (layout.dollar) *p++ = '$';
    if (whole == 0) ++p;  // the single 0 before the point
    const int known = std::min(t.count, whole);
    for (int i = 0; i < whole; ++i) {
        if (commas > 0 && i > 0 && (whole - i) % 3 == 0) *p++ = ',';
        if (i < known) *p = t.digits[i];
        ++p;
    }
    if (layout.point) *p++ = '.';
    for (int k = 0, i = t.pointAt; k < decimals; ++k, ++i, ++p)
        if (i >= 0 && i < t.count) *p = t.digits[i];
    return out;
}

// A number that cannot be written in digits (NaN, an infinity) fills its
// field with the overflow mark followed by blanks.
std::string unwritable(std::size_t width) {
    if (width == 0) return {};
    std::string out(width, ' ');
    out[0] = '%';
    return out;
}

// A value's characters in the layout, or for a number that cannot be written
// the overflow mark filling the width.
template <typename T>
std::string formattedNumber(T value, const NumberLayout& layout, std::size_t width) {
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return unwritable(width);
    return numberText(roundedText(value, static_cast<int>(layout.decimals)), layout);
}

template <typename T>
std::string reportValue(T value, std::string_view picture) {
    NumberLayout layout;
    std::string_view rest = picture;
    if (rest.starts_with("$$")) {
        layout.dollar = true;
        rest.remove_prefix(2);
    }
    for (char c : rest) {
        if (c == '#' && layout.point) ++layout.decimals;
        if (c == ',') layout.grouping = true;
        if (c == '.') layout.point = true;
    }
    std::size_t width = picture.size();
    std::string text = formattedNumber(value, layout, width);
    if (text.size() <= width) return text.insert(0, width - text.size(), ' ');
    if (width == 0) return {};
    text.erase(0, text.size() - width);
    text[0] = '%';
    return text;
}

template <typename T>
std::string plainValue(T value) {
    // An unwritable number is shown as the 0 that reading its text gives.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return "0";
    return plainText(decimalText(value));
}

// --- template output ---------------------------------------------------

// A number given for a text field is written as its plain text; a text given
// for a numeric field is read as a number.
std::string asText(const TplValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                return x;
            else
                return plainValue(x);
        },
        v.v);
}

std::string numericField(const TplValue& v, const NumberLayout& layout, std::size_t width) {
    std::string text = std::visit(
        [&](const auto& x) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                return formattedNumber(readDecimal(x), layout, width);
            else
                return formattedNumber(x, layout, width);
        },
        v.v);
    if (text.size() > width) return text.insert(0, 1, '%');
    return std::string(width - text.size(), ' ') + text;
}

// Length of the numeric field starting at `i`, 0 when none starts there. A
// field is an optional "$$", "#"s with commas among them, and optionally a
// point followed by "#"s.
std::size_t numericFieldLength(std::string_view tpl, std::size_t i, NumberLayout& layout) {
    layout = {};
    std::size_t p = i;
    if (tpl.substr(p, 3) == "$$#") {
        layout.dollar = true;
        p += 2;
    }
    if (p >= tpl.size() || tpl[p] != '#') return 0;
    while (p < tpl.size()) {
        if (tpl[p] == '#') {
            ++p;
            continue;
        }
        std::size_t q = p;
        while (q < tpl.size() && tpl[q] == ',') ++q;
        if (q == p || q >= tpl.size() || tpl[q] != '#') break;
        layout.grouping = true;
        p = q;
    }
    if (p + 1 < tpl.size() && tpl[p] == '.' && tpl[p + 1] == '#') {
        layout.point = true;
        ++p;
        while (p < tpl.size() && tpl[p] == '#') {
            ++layout.decimals;
            ++p;
        }
    }
    return p - i;
}

// Length of the text field "\  \" starting at `i`, 0 when none starts there.
std::size_t textFieldLength(std::string_view tpl, std::size_t i) {
    if (tpl[i] != '\\') return 0;
    std::size_t p = i + 1;
    while (p < tpl.size() && tpl[p] == ' ') ++p;
    if (p >= tpl.size() || tpl[p] != '\\') return 0;
    return p - i + 1;
}

}  // namespace

// The template is written up to the first field that has no value left.
std::string TPLFORMAT(std::string_view tpl, const std::vector<TplValue>& values) {
    std::string out;
    out.reserve(tpl.size() + 8);
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < tpl.size()) {
        NumberLayout layout;
        std::size_t length = numericFieldLength(tpl, i, layout);
        if (length > 0) {
            if (next == values.size()) break;
            out += numericField(values[next++], layout, length);
            i += length;
            continue;
        }
        length = textFieldLength(tpl, i);
        if (length > 0 || tpl[i] == '!') {
            if (next == values.size()) break;
            std::string text = asText(values[next++]);
            if (length == 0) {
                out += text.empty() ? ' ' : text.front();
                ++i;
            } else {
                text.resize(length, ' ');
                out += text;
                i += length;
            }
            continue;
        }
        out += tpl[i++];
    }
    return out;
}

std::string decimalPlaces(double value, int decimals) {
    NumberLayout layout;
    layout.decimals = static_cast<std::size_t>(std::max(decimals, 0));
    layout.point = decimals > 0;
    return numberText(roundedText(value, decimals), layout);
}

std::string PICFMT(double value, std::string_view picture) { return reportValue(value, picture); }
std::string PICFMT(float value, std::string_view picture) { return reportValue(value, picture); }
std::string PICFMT(long long value, std::string_view picture) { return reportValue(value, picture); }

std::string plainDecimal(double value) { return plainValue(value); }
std::string plainDecimal(float value) { return plainValue(value); }

double decimalValue(float value) {
    if (!std::isfinite(value)) return value;
    return readDecimal(plainDecimal(value));
}

double readDecimal(std::string_view text) {
    std::string number;
    bool negative = false, started = false, point = false, digits = false;
    for (char c : text) {
        if (c == ' ') continue;
        if ((c == '-' || c == '+') && !started) {
            negative = c == '-';
        } else if (c == '.' && !point) {
            point = true;
            number += '.';
        } else if (c >= '0' && c <= '9') {
            digits = true;
            number += c;
        } else {
            break;
        }
        started = true;  // a sign only leads the number
    }
    if (!digits) return 0;
    double value = 0;
    auto r = std::from_chars(number.data(), number.data() + number.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Too many digits for a double: either huge or vanishingly small.
        bool huge = number.find_first_of("123456789") < number.find('.');
        value = huge ? std::numeric_limits<double>::infinity() : 0;
    }
    if (value == 0) return 0;  // never a negative zero
    return negative ? -value : value;
}

}  // namespace lodex

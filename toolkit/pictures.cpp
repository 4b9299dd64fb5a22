#include "toolkit/pictures.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "toolkit/screen.h"

namespace lodex {

namespace {

// A finite number as decimal text, split at the point: integer digits
// without leading zeros (empty below 1), decimals without trailing zeros.
struct DecimalText {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// sci is "d[.ddd]e+XX" or "d[.ddd]e-XX" of a non-zero magnitude.
DecimalText fromScientific(std::string_view sci, bool negative) {
    std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exp = sci.substr(e + 1);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);

    DecimalText t;
    t.negative = negative;
    int wholeCount = exponent + 1;
    int size = static_cast<int>(digits.size());
    if (wholeCount >= size) {
        t.whole = digits + std::string(static_cast<std::size_t>(wholeCount - size), '0');
    } else if (wholeCount <= 0) {
        t.fraction = std::string(static_cast<std::size_t>(-wholeCount), '0') + digits;
    } else {
        t.whole = digits.substr(0, static_cast<std::size_t>(wholeCount));
        t.fraction = digits.substr(static_cast<std::size_t>(wholeCount));
    }
    while (!t.fraction.empty() && t.fraction.back() == '0') t.fraction.pop_back();
    return t;
}

std::size_t significantDigits(std::string_view sci) {
    std::size_t count = 0;
    for (char c : sci.substr(0, sci.find('e')))
        if (c >= '0' && c <= '9') ++count;
    return count;
}

// Both formatters, the screen templates as well as the report pictures,
// round the decimal text a user would read for the value, not its binary
// form: 2.675 is held slightly below 2.675 but reads 2.675, so it shows 2.68,
// as anyone checking a money field by hand expects. A double reads as its
// shortest text of up to 16 significant digits, a single as its text of 7
// (a rate of 6.1 shows 6.100, not 6.099), an integer exactly.
// Callers pass finite values only.
DecimalText decimalText(double value) {
    if (value == 0) return {};  // also -0.0: zero has no sign
    char buf[64];
    double magnitude = std::fabs(value);
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    if (significantDigits(sci) > 16) {
        r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 15);
        sci = std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
    }
    return fromScientific(sci, value < 0);
}

DecimalText decimalText(float value) {
    if (value == 0) return {};
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 6);
    return fromScientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), value < 0);
}

DecimalText decimalText(long long value) {
    DecimalText t;
    t.negative = value < 0;
    unsigned long long magnitude = t.negative ? 0ULL - static_cast<unsigned long long>(value)
                                              : static_cast<unsigned long long>(value);
    if (magnitude != 0) t.whole = std::to_string(magnitude);
    return t;
}

// Rounds the text to `decimals` places, halves up in magnitude: only the
// first dropped digit decides, and the carry runs through 9s as far as needed.
void roundTo(DecimalText& t, std::size_t decimals) {
    if (t.fraction.size() <= decimals) {
        t.fraction.append(decimals - t.fraction.size(), '0');
        return;
    }
    bool up = t.fraction[decimals] >= '5';
    t.fraction.resize(decimals);
    if (!up) return;
    std::string digits = t.whole + t.fraction;
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[i - 1];
    t.whole = digits.substr(0, digits.size() - decimals);
    t.fraction = digits.substr(digits.size() - decimals);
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

// The characters of a rounded number: sign, dollar, digits, point, decimals.
std::string numberText(DecimalText t, const NumberLayout& layout) {
    roundTo(t, layout.decimals);
    std::string whole = t.whole.empty() ? "0" : t.whole;
    std::string out;
    out.reserve(whole.size() * 4 / 3 + layout.decimals + 4);
    if (t.negative) out += '-';
    if (layout.dollar) out += '$';
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (layout.grouping && i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    if (layout.point) out += '.';
    out += t.fraction;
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

template <typename T>
std::string reportValue(T value, std::string_view picture) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return unwritable(picture.size());
    }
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
    std::string text = numberText(decimalText(value), layout);
    std::size_t width = picture.size();
    if (text.size() <= width) return std::string(width - text.size(), ' ') + text;
    if (width == 0) return {};
    text.erase(0, text.size() - width);
    text[0] = '%';
    return text;
}

std::string plainText(const DecimalText& t) {
    std::string out = t.negative ? "-" : "";
    out += t.whole.empty() ? "0" : t.whole;
    if (!t.fraction.empty()) out += "." + t.fraction;
    return out;
}

template <typename T>
std::string plainValue(T value) {
    // An unwritable number is shown as the 0 that reading its text gives.
    if (!std::isfinite(value)) return "0";
    return plainText(decimalText(value));
}

// --- template output ---------------------------------------------------

// A number given for a text field is written as its plain text; a text given
// for a numeric field is read as a number.
std::string asText(const TplValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::string>)
                return x;
            else if constexpr (std::is_same_v<X, long long>)
                return plainText(decimalText(x));
            else
                return plainValue(x);
        },
        v.v);
}

std::string numericField(const TplValue& v, const NumberLayout& layout, std::size_t width) {
    std::string text = std::visit(
        [&](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::string>) {
                return numberText(decimalText(readDecimal(x)), layout);
            } else {
                if constexpr (std::is_floating_point_v<X>)
                    if (!std::isfinite(x)) return unwritable(width);
                return numberText(decimalText(x), layout);
            }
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

void TPLPRINT(std::string_view tpl, const std::vector<TplValue>& values) {
    PRINTTEXT(TPLFORMAT(tpl, values));
}

std::string PICFMT(double value, std::string_view picture) { return reportValue(value, picture); }
std::string PICFMT(float value, std::string_view picture) { return reportValue(value, picture); }
std::string PICFMT(long long value, std::string_view picture) {
    return reportValue(value, picture);
}

std::string plainDecimal(double value) { return plainValue(value); }
std::string plainDecimal(float value) { return plainValue(value); }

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

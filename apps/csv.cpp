#include "csv.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "cp437_text.h"
#include "dates/date.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

// The digits of the shortest form that reads back, written out without an
// exponent: 1e22 is 1 and 22 zeros, not the 23 digits of the exact double.
template <typename T>
std::string shortestDecimal(T value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string sign = sci.starts_with("-") ? "-" : "";
    if (!sign.empty()) sci.remove_prefix(1);
    std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int point = std::atoi(std::string(sci.substr(e + 1)).c_str()) + 1;  // digits before the point
    int count = static_cast<int>(digits.size());
    auto zeros = [](int n) { return std::string(static_cast<std::size_t>(n), '0'); };
    if (point <= 0) return sign + "0." + zeros(-point) + digits;
    if (point >= count) return sign + digits + zeros(point - count);
    auto whole = static_cast<std::size_t>(point);
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

std::string csvText(std::string_view cp437) {
    return utf8FromCp437(TRIMBOTH(cp437));
}

std::string csvNumber(double value) { return shortestDecimal(value); }
std::string csvNumber(float value) { return shortestDecimal(value); }

std::string csvMoney(double value) {
    if (!std::isfinite(value)) return shortestDecimal(value);
    char buf[400];
    // A balance worked down to zero must not read "-0.00".
    auto res = std::to_chars(buf, buf + sizeof buf, value + 0.0, std::chars_format::fixed, 2);
    std::string text(buf, res.ptr);
    return text == "-0.00" ? "0.00" : text;
}

std::string csvCents(long long cents) {
    long long c = cents;
    long long whole = c < 0 ? -c : c;
    std::string fraction = std::to_string(whole % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    return (c < 0 ? "-" : "") + std::to_string(whole / 100) + "." + fraction;
}

std::string csvDate(std::string_view mmddyyyy) {
    std::string text = TRIMBOTH(mmddyyyy);
    if (text.find_first_not_of('0') == std::string::npos) return "";
    DateParts parts;
    bool digits = text.size() == 8 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || DATECHECK(text, parts) != 0) return csvText(text);
    return text.substr(4, 4) + "-" + text.substr(0, 2) + "-" + text.substr(2, 2);
}

std::string csvField(std::string_view utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string csvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        row += csvField(fields[i]);
    }
    row += "\r\n";
    return row;
}

}  // namespace lodex

#include "csv.h"

#include <cmath>

#include "cp437_text.h"
#include "dates/date.h"
#include "primitives/decimal_text.h"
#include "primitives/pictures.h"
#include "toolkit/printer_prompts.h"
#include "toolkit/screen.h"

namespace lodex {

namespace {

// The digits of the shortest form that reads back, written out without an
// exponent: 1e22 is 1 and 22 zeros, not the 23 digits of the exact double.
template <typename T>
std::string shortestDecimal(T value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    return plainText(shortestDigits(value));
}

}  // namespace

std::string csvText(std::string_view cp437, CsvTexts texts) {
    std::string text = utf8FromCp437(TRIMBOTH(printableText(cp437)));
    if (texts == CsvTexts::Guarded && !text.empty() &&
        std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos)
        text.insert(0, "'");
    return text;
}

std::string csvNumber(double value) { return shortestDecimal(value); }
std::string csvNumber(float value) { return shortestDecimal(value); }

std::string csvMoney(double value) {
    if (!std::isfinite(value)) return shortestDecimal(value);
    // Rounded as the printed pictures round it, so that the CSV and the
    // report show the same cents; a balance worked down to zero must not
    // read "-0.00".
    std::string text = decimalPlaces(value, 2);
    return text == "-0.00" ? "0.00" : text;
}

std::string csvCents(long long cents) {
    long long c = cents;
    long long whole = c < 0 ? -c : c;
    std::string fraction = std::to_string(whole % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    return (c < 0 ? "-" : "") + std::to_string(whole / 100) + "." + fraction;
}

std::string csvDate(std::string_view mmddyyyy, CsvTexts texts) {
    std::string text = TRIMBOTH(mmddyyyy);
    if (text.find_first_not_of('0') == std::string::npos) return "";
    DateParts parts;
    bool digits = text.size() == 8 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || DATECHECK(text, parts) != 0) return csvText(text, texts);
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

/*
 * Reads and writes the settings file shared by the programs: three colours, company name, agent
 * name and service fee, one per line, with numbers in a locale-free text form. loadConfiguration
 * resets the settings to their defaults, then lets parseConfig fill in each line it can read and
 * turns the mask of lines that fell back into a message. The save functions write formatConfig's
 * text through replaceFile to the path configFilePath takes from an environment variable or a
 * built-in name. Each line that is missing or unreadable keeps its default and sets its bit in the
 * mask.
 */
#include "settings/config_file.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "primitives/decimal_text.h"
#include "primitives/trim.h"

namespace lodex {

namespace {

// Lines ended by CR LF, LF alone or CR alone: files edited on any system
// read alike.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        // A CR followed by LF is one line ending, so "a\r\nb" gives "a" and "b" with no empty line
        // between; a final line ending adds no empty line, because the loop stops at the end of
        // the text.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

bool readColour(const std::vector<std::string>& lines, std::size_t i, int& colour) {
    double v = 0;
    if (i >= lines.size() || !readConfigNumber(lines[i], v)) return false;
    // A colour must be a whole number from 0 to 255; 7.5 or 256 is refused, and the caller keeps
    // the default.
    if (v < 0 || v > 255 || v != std::floor(v)) return false;
    colour = static_cast<int>(v);
    return true;
}

}  // namespace

std::string configNumber(double v) {
    // NaN and the infinities are written as 0, so the file never holds text that readConfigNumber
    // would refuse.
    if (v == 0 || !std::isfinite(v)) return " 0 ";
    // 16 significant digits written out in full, starting at the point below
    // 1. Locale-free on purpose: the file must read the same on every install.
    return std::string(v < 0 ? "-" : " ") + plainText(sixteenDigits(std::fabs(v)), LeadingZero::Dropped) + " ";
}

// Accepts an optional sign, digits with at most one point, and an optional exponent marked E, e, D
// or d. No digit in the mantissa, or any other text after the number, returns false and leaves v
// unchanged.
bool readConfigNumber(std::string_view line, double& v) {
    std::string s(trimmed(line, BLANKS));
    if (s.empty()) return false;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // from_chars reads only "e", so "1.5D2" is rewritten and reads as 150.
        s[i] = 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    // from_chars takes no "+" before the number or its exponent, and no locale.
    std::erase(s, '+');
    double parsed = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // Out-of-range text such as 1e999 makes from_chars report an error, and the finiteness test
    // turns away any infinite result, so v only ever receives a finite number.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(parsed)) return false;
    v = parsed;
    return true;
}

std::string formatConfig(const SharedSettings& s) {
    std::string out;
    // The colours also go through configNumber, so 7 is written as " 7 ". Every line ends in CR
    // LF.
    for (int colour : {s.textColor, s.windowColor, s.messageColor}) out += configNumber(colour) + "\r\n";
    out += s.companyName + "\r\n";
    out += s.agentName + "\r\n";
    out += configNumber(s.serviceFee) + "\r\n";
    return out;
}

bool parseConfig(std::string_view text, SharedSettings& s, unsigned* fellBack) {
    std::vector<std::string> lines = splitLines(text);
    unsigned left = 0;
    if (!readColour(lines, 0, s.textColor)) left |= config::TEXT_COLOR;
    if (!readColour(lines, 1, s.windowColor)) left |= config::WINDOW_COLOR;
    if (!readColour(lines, 2, s.messageColor)) left |= config::MESSAGE_COLOR;
    // A name is the whole line, blanks included, and any text is accepted; only a missing line
    // falls back.
    if (lines.size() > 3)
        s.companyName = lines[3];
    else
        left |= config::COMPANY_NAME;
    if (lines.size() > 4)
        s.agentName = lines[4];
    else
        left |= config::AGENT_NAME;
    double fee = 0;
    if (lines.size() > 5 && readConfigNumber(lines[5], fee))
        s.serviceFee = fee;
    else
        left |= config::SERVICE_FEE;
    if (fellBack) *fellBack = left;
    // True only when every line was read; the readable lines are stored either way.
    return left == 0;
}

std::string fallbackText(unsigned fellBack) {
    if (fellBack == 0) return {};
    // When the mask equals config::ALL, one phrase stands for the whole list.
    if (fellBack == config::ALL) return configFileName() + " damaged; every setting is at its default";
    // The colours share one word, so that the longest list fits a message box.
    std::vector<std::string> colours, others;
    if (fellBack & config::TEXT_COLOR) colours.emplace_back("text");
    if (fellBack & config::WINDOW_COLOR) colours.emplace_back("window");
    if (fellBack & config::MESSAGE_COLOR) colours.emplace_back("message");
    if (fellBack & config::COMPANY_NAME) others.emplace_back("company");
    if (fellBack & config::AGENT_NAME) others.emplace_back("agent");
    if (fellBack & config::SERVICE_FEE) others.emplace_back("fee");
    std::string list;
    for (const std::string& c : colours) list += (list.empty() ? "" : ", ") + c;
    // For example, text, message and fee failing gives "text, message colors, fee".
    if (!colours.empty()) list += colours.size() == 1 ? " color" : " colors";
    for (const std::string& o : others) list += (list.empty() ? "" : ", ") + o;
    return configFileName() + " damaged; defaults for " + list;
}

bool writeConfigFile(const std::string& path, const SharedSettings& s, Failure* why) {
    return replaceFile(path, formatConfig(s), why);
}

std::string configFilePath() {
    const char* named = std::getenv(CONFIG_ENV);
    // An empty variable counts as unset.
    return named != nullptr && *named != '\0' ? std::string(named) : std::string(CONFIG_FILE_NAME);
}

std::string configFileName() {
    const std::string path = configFilePath();
    const std::size_t slash = path.find_last_of('/');
    // Only the part after the last slash is shown; a path that ends in a slash is shown whole.
    return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

std::string loadConfiguration(SharedSettings& s) {
    // Every setting is reset first, so a line that parseConfig cannot read keeps its default
    // rather than an earlier value.
    const SharedSettings defaults;
    s.textColor = defaults.textColor;
    s.windowColor = defaults.windowColor;
    s.messageColor = defaults.messageColor;
    s.companyName = defaults.companyName;
    s.agentName = defaults.agentName;
    s.serviceFee = defaults.serviceFee;
    const std::string path = configFilePath();
    clearLeftoverTemporaries(path);
    // No file: a first start, and nothing to say.
    if (!fileExists(path)) return {};
    std::string text;
    Failure why;
    // On a read failure all the defaults stay, and the message gives the path and the reason.
    if (!readWholeFile(path, text, &why)) return "Cannot read " + path + ": " + why.text() + "; defaults used";
    unsigned fellBack = 0;
    // The boolean result is not needed here: the mask alone decides the message, which is empty
    // when every line was read.
    parseConfig(text, s, &fellBack);
    return fallbackText(fellBack);
}

bool saveConfiguration(const SharedSettings& s, Failure* why) { return writeConfigFile(configFilePath(), s, why); }

// Writes the same text to the same path as the other overload, and also passes kept on to
// replaceFile.
bool saveConfiguration(const SharedSettings& s, Kept* kept, Failure* why) {
    return replaceFile(configFilePath(), formatConfig(s), kept, why);
}

}  // namespace lodex

/*
 * Reads a printed amortization schedule back into a PrintedSchedule. Each line is classified by
 * fixed columns or by a leading label, and its amounts are turned into cents by centsOf. A payment
 * or year line whose words do not fit adds a test failure and is skipped, so one bad line does not
 * stop the rest from being read. The CR LF overload only splits the bytes into lines for the
 * vector overload.
 */
#include "support/schedule_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace lodex::test {

namespace {

// The blank-separated words of a text.
std::vector<std::string> words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool isPaymentLine(const std::string& l) {
    // A payment line has its date's dashes at columns 9 and 12 (the date occupies columns 7 to 16)
    // and a digit at column 3, the last place of the four-column number.
    return l.size() >= 17 && l[9] == '-' && l[12] == '-' && l[3] >= '0' && l[3] <= '9';
}

// The amount after a label of the summary block.
long long after(const std::string& line, std::string_view label) {
    std::size_t at = line.find(label);
    // -1 marks a label that is not on the line.
    if (at == std::string::npos) return -1;
    return centsOf(words(line.substr(at + label.size())).at(0));
}

}  // namespace

long long centsOf(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c != ',' && c != '$') digits += c;
    // A word without a point fails the test but is still converted; for example "$1,234.56"
    // becomes "1234.56" and then 123456, with llround keeping a product just below a whole number
    // from dropping a cent.
    EXPECT_NE(digits.find('.'), std::string::npos) << "not an amount: " << text;
    return std::llround(std::stod(digits) * 100);
}

long long cents(double value) { return std::llround(value * 100); }

void PrintTo(const PrintedPayment& p, std::ostream* out) {
    *out << "payment " << p.number << " '" << p.date << "' " << p.payment << " " << p.interest << " " << p.principal
         << " " << p.balance << " (cents)";
}

void PrintTo(const PrintedYear& y, std::ostream* out) {
    *out << "year '" << y.year << "' " << y.interest << " " << y.principal << " " << y.balance << " " << y.totalInterest
         << " " << y.totalPrincipal << " (cents)";
}

PrintedSchedule readPrintedSchedule(const std::vector<std::string>& lines) {
    PrintedSchedule s;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (isPaymentLine(l)) {
            std::vector<std::string> amounts = words(l.substr(17));
            if (amounts.size() != 4) {
                ADD_FAILURE() << "payment line: " << l;
                continue;
            }
            s.payments.push_back({std::stoi(l.substr(0, 4)), l.substr(7, 10), centsOf(amounts[0]), centsOf(amounts[1]),
                                  centsOf(amounts[2]), centsOf(amounts[3])});
        } else if (l.starts_with("Total for    ")) {
            std::vector<std::string> amounts = words(l.substr(17));
            // A year total is followed by its "Accumulated" line holding the running interest and
            // principal; the year itself is the four columns after the 13-character label.
            std::vector<std::string> accumulated =
                i + 1 < lines.size() ? words(lines[i + 1]) : std::vector<std::string>{};
            if (amounts.size() != 3 || accumulated.size() != 3 || accumulated[0] != "Accumulated") {
                ADD_FAILURE() << "year block: " << l;
                continue;
            }
            s.years.push_back({l.substr(13, 4), centsOf(amounts[0]), centsOf(amounts[1]), centsOf(amounts[2]),
                               centsOf(accumulated[1]), centsOf(accumulated[2])});
        } else if (l.starts_with("Loan amount")) {
            s.totalPrincipal = after(l, "Total principal");
        } else if (l.starts_with("Interest rate%")) {
            s.totalInterest = after(l, "Total interest");
        } else if (l.starts_with("First payment due ")) {
            s.firstDate = l.substr(18, 10);
        } else if (l.starts_with("Last payment due  ")) {
            s.lastDate = l.substr(18, 10);
            // -1 when the line names no final payment.
            s.finalPayment = after(l, "plus a final payment of");
        }
    }
    return s;
}

PrintedSchedule readPrintedSchedule(std::string_view printed) {
    std::vector<std::string> lines;
    // Only text ending in CR LF becomes a line, so bytes after the last CR LF are not read.
    for (std::size_t at = 0, end; (end = printed.find("\r\n", at)) != std::string_view::npos; at = end + 2)
        lines.emplace_back(printed.substr(at, end - at));
    return readPrintedSchedule(lines);
}

}  // namespace lodex::test

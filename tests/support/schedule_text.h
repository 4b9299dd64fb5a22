#pragma once
// The printed amortization schedule read back into its figures, in cents, so
// that every other view of the same loan can be held against it figure by
// figure.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lodex::test {

struct PrintedPayment {
    int number = 0;
    std::string date;  // as printed, MM-DD-YYYY or blank
    long long payment = 0, interest = 0, principal = 0, balance = 0;
    friend bool operator==(const PrintedPayment&, const PrintedPayment&) = default;
};

struct PrintedYear {
    std::string year;  // as printed: four places, blank in a schedule without dates
    long long interest = 0, principal = 0, balance = 0, totalInterest = 0, totalPrincipal = 0;
    friend bool operator==(const PrintedYear&, const PrintedYear&) = default;
};

struct PrintedSchedule {
    std::vector<PrintedPayment> payments;
    std::vector<PrintedYear> years;
    long long totalInterest = 0, totalPrincipal = 0, finalPayment = 0;
    std::string firstDate, lastDate;
};

// Failures show the figures.
void PrintTo(const PrintedPayment& p, std::ostream* out);
void PrintTo(const PrintedYear& y, std::ostream* out);

// The report's lines, or the bytes a printer got (CR LF between lines).
PrintedSchedule readPrintedSchedule(const std::vector<std::string>& lines);
PrintedSchedule readPrintedSchedule(std::string_view printed);

// A printed amount ("$1,234.56", "-0.10", "79570.49") in cents.
long long centsOf(std::string_view text);
// A computed amount in cents, rounded.
long long cents(double value);

}  // namespace lodex::test

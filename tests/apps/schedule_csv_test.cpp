#include "schedule_csv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "clients/mortgage.h"
#include "command_line.h"
#include "lodex_commands.h"
#include "program_run.h"
#include "support/schedule_text.h"

namespace lodex {
namespace {

std::vector<std::string> split(const std::string& text, std::string_view separator) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find(separator, at)) != std::string::npos; at = end + separator.size())
        out.push_back(text.substr(at, end - at));
    if (separator == ",") out.push_back(text.substr(at));
    return out;
}

// The CSV's rows as fields; none of these loans has a quoted field.
std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& row : split(csv, "\r\n")) rows.push_back(split(row, ","));
    return rows;
}

// A CSV date as the printed schedule writes it.
std::string printedDate(const std::string& iso) {
    if (iso.empty()) return "  -  -    ";
    EXPECT_EQ(iso.size(), 10u) << iso;
    EXPECT_TRUE(iso[4] == '-' && iso[7] == '-') << iso;
    return iso.substr(5, 2) + "-" + iso.substr(8, 2) + "-" + iso.substr(0, 4);
}

// What the CSV says, in the printed schedule's terms.
test::PrintedSchedule readCsvSchedule(const std::string& csv, bool dated) {
    using test::centsOf;
    test::PrintedSchedule s;
    auto rows = csvRows(csv);
    EXPECT_GE(rows.size(), 2u);
    if (rows.size() < 2) return s;
    EXPECT_EQ(rows[1].at(0), "loan");
    s.firstDate = printedDate(rows[1].at(4));
    s.lastDate = s.firstDate;
    for (std::size_t i = 2; i < rows.size(); ++i) {
        const auto& f = rows[i];
        EXPECT_EQ(f.size(), 9u) << i;
        if (f.size() != 9) continue;
        if (f[0] == "payment") {
            s.payments.push_back(
                {std::stoi(f[1]), printedDate(f[2]), centsOf(f[3]), centsOf(f[4]), centsOf(f[5]), centsOf(f[6])});
            s.totalInterest = centsOf(f[7]);
            s.totalPrincipal = centsOf(f[8]);
            s.finalPayment = centsOf(f[3]);
            s.lastDate = printedDate(f[2]);
        } else {
            EXPECT_EQ(f[0], "year");
            std::string year = dated ? f[1] : "    ";
            s.years.push_back({year, centsOf(f[4]), centsOf(f[5]), centsOf(f[6]), centsOf(f[7]), centsOf(f[8])});
        }
    }
    return s;
}

struct Loan {
    double amount;
    float rate, years;
    const char* first;
};

ClientRecord client(const Loan& l) {
    ClientRecord r;
    set(r, client::CLIENT_NAME, "Pat Doe");
    set(r, client::PROPERTY, "7 Oak Lane");
    set(r, client::MORTGAGE_AMOUNT, l.amount);
    set(r, client::INTEREST_RATE, l.rate);
    set(r, client::TERM, l.years);
    set(r, client::PAYMENT_PI, paymentPI(l.amount, l.rate, l.years));
    set(r, client::FIRST_PAYMENT_DATE, l.first);
    return r;
}

// Rates a single does not hold exactly, among them loans whose final
// payment the single's rate moved by cents; dates at the ends of months,
// across February 2100, and none at all.
TEST(ScheduleCsv, AgreesWithThePrintedScheduleOnEveryFigure) {
    const Loan loans[] = {
        {80000, 5.28f, 30, "01011994"},     {400000, 5.28f, 30, "03152026"},   {400000, 5.99f, 30, "01312026"},
        {400000, 6.72f, 30, "06302030"},    {400000, 9.44f, 30, "11302024"},   {250000, 4.999f, 15, "07011999"},
        {123456.78, 7.13f, 30, "08312085"}, {99999.99, 3.37f, 25, "02292096"}, {150000, 8.61f, 20, "        "},
        {1000, 12.3f, 1, "01311994"},
    };
    for (const Loan& l : loans) {
        SCOPED_TRACE(std::to_string(l.amount) + " at " + std::to_string(l.rate) + " from " + l.first);
        ClientRecord r = client(l);
        std::string text = scheduleReport(r, ReportFormat::Text, "Agent", "07041993");
        std::string csv = scheduleReport(r, ReportFormat::Csv, "Agent", "07041993");
        test::PrintedSchedule printed = test::readPrintedSchedule(text);
        test::PrintedSchedule fromCsv = readCsvSchedule(csv, l.first[0] != ' ');
        ASSERT_EQ(fromCsv.payments.size(), printed.payments.size());
        ASSERT_GE(printed.payments.size(), 12u);
        for (std::size_t i = 0; i < printed.payments.size(); ++i)
            EXPECT_EQ(fromCsv.payments[i], printed.payments[i]) << "payment " << i + 1;
        ASSERT_EQ(fromCsv.years.size(), printed.years.size());
        for (std::size_t i = 0; i < printed.years.size(); ++i)
            EXPECT_EQ(fromCsv.years[i], printed.years[i]) << "year " << printed.years[i].year;
        EXPECT_EQ(fromCsv.totalInterest, printed.totalInterest);
        EXPECT_EQ(fromCsv.totalPrincipal, printed.totalPrincipal);
        EXPECT_EQ(fromCsv.finalPayment, printed.finalPayment);
        EXPECT_EQ(fromCsv.firstDate, printed.firstDate);
        EXPECT_EQ(fromCsv.lastDate, printed.lastDate);
    }
}

// The loan of a schedule stands in its file: amount, rate and term as the
// payments were worked out from them, the first date, client and property.
TEST(ScheduleCsv, StartsWithTheLoanItIsTheScheduleOf) {
    ClientRecord r = client({80000, 5.28f, 30, "01011994"});
    auto rows = csvRows(scheduleCsv(r));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"loan", "80000.00", "5.28", "30", "1994-01-01", "Pat Doe", "7 Oak Lane"}));
    EXPECT_EQ(rows[2].at(0), "payment");
}

// Payments are dated as spreadsheets read dates, in a calendar where 2100 has
// no February 29; a loan without a first payment date has no dates at all,
// and its years are numbered from its first.
TEST(ScheduleCsv, DatesAreIsoDatesOrBlank) {
    auto dated = csvRows(scheduleCsv(client({80000, 8, 30, "12312099"})));
    ASSERT_GE(dated.size(), 7u);
    EXPECT_EQ(dated[2].at(2), "2099-12-31");
    EXPECT_EQ(dated[3].at(0) + "," + dated[3].at(1), "year,2099");
    EXPECT_EQ(dated[4].at(2), "2100-01-31");
    EXPECT_EQ(dated[5].at(2), "2100-02-28");
    EXPECT_EQ(dated[6].at(2), "2100-03-28");
    for (const auto& row : dated)
        if (row.at(0) == "payment") {
            EXPECT_EQ(row.at(2).size(), 10u) << row.at(2);
        }

    for (const char* none : {"        ", "00000000", "13329999"}) {
        SCOPED_TRACE(none);
        auto rows = csvRows(scheduleCsv(client({80000, 8, 30, none})));
        EXPECT_EQ(rows[1].at(4), "");
        int years = 0;
        for (const auto& row : rows) {
            if (row.at(0) == "payment") {
                EXPECT_EQ(row.at(2), "");
            }
            if (row.at(0) != "year") continue;
            EXPECT_EQ(row.at(1), std::to_string(++years));
        }
        EXPECT_EQ(years, 30);
    }
}

// The case that showed the two walks apart: the text and the CSV of the same
// command give the same total interest.
class ScheduleCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lodex-schedule-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ScheduleCommand, TextAndCsvGiveTheSameTotalInterest) {
    const std::string loan = "schedule --amount 80000 --rate 5.28 --years 30 --first 01-01-1994";
    test::ProgramRun text = test::runProgram(dir.string(), "LODEX", loan);
    test::ProgramRun csv = test::runProgram(dir.string(), "LODEX", loan + " --format csv");
    ASSERT_EQ(text.status, 0) << text.err;
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(text.out.find("Total interest       $79,570.49"), std::string::npos);
    auto rows = csvRows(csv.out);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2].at(7), "79570.49");
}

}  // namespace
}  // namespace lodex

// The commission report of a period and the year-end summary, from the
// command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commissions/lodexcom_fixture.h"
#include "program_run.h"
#include "support/pdf_text.h"

namespace lodex {
namespace {

using test::closedSale;

class CommissionPeriod : public test::LodexcomTest {
protected:
    void SetUp() override {
        LodexcomTest::SetUp();
        // Amounts use digit separators: 100'00 is 10000, and the last argument is the agent's net.
        // Fay's sale has no date, so only the report without a period takes it. The summary shows
        // 'L' counted as listed and 'S' as sold.
        writeRecords({closedSale("Ann Early", "12311992", 'L', 100'00, 50'00),
                      closedSale("Bo First", "01011993", 'L', 1000'00, 400'00),
                      closedSale("Cy March", "03151993", 'S', 2000'00, 900'00),
                      closedSale("Di March", "03311993", 'L', 3000'00, 1200'00),
                      closedSale("Ed Last", "12311993", 'S', 500'00, -25'50),
                      closedSale("Fay Open", "", 'S', 700'00, 70'00)});
    }
    test::ProgramRun lodexcom(const std::string& args) const {
        // dir ends in "/", which is cut off to give the folder the program runs in; "--data ." is
        // then that folder.
        return test::runProgram(dir.substr(0, dir.size() - 1), "LODEXCOM", args + " --data .");
    }
    static bool lists(const std::string& out, const std::string& seller) {
        return out.find(seller) != std::string::npos;
    }
};

TEST_F(CommissionPeriod, TheReportTakesTheSalesClosedInThePeriodAndNamesIt) {
    struct Case {
        std::string args, title;
        std::vector<std::string> in;
    };
    const std::vector<Case> cases{
        {"", "Commissions\r", {"Ann", "Bo", "Cy", "Di", "Ed", "Fay"}},
        {"--year 1993", "Commissions of 1993\r", {"Bo", "Cy", "Di", "Ed"}},
        {"--from 01-01-1993 --to 03-31-1993", "Commissions 01-01-1993 to 03-31-1993\r", {"Bo", "Cy", "Di"}},
        {"--from 03-16-1993", "Commissions from 03-16-1993\r", {"Di", "Ed"}},
        {"--to 01-01-1993", "Commissions to 01-01-1993\r", {"Ann", "Bo"}},
        {"--year 1990", "Commissions of 1990\r", {}},
    };
    for (const Case& c : cases) {
        test::ProgramRun run = lodexcom("report " + c.args);
        ASSERT_EQ(run.status, 0) << c.args << ": " << run.err;
        EXPECT_TRUE(lists(run.out, c.title)) << c.args << "\n" << run.out;
        // Two-letter names carry a trailing blank so "Bo" or "Di" cannot match inside other text.
        for (const char* seller : {"Ann", "Bo ", "Cy ", "Di ", "Ed ", "Fay"}) {
            bool wanted = false;
            for (const std::string& s : c.in) wanted = wanted || std::string(seller).starts_with(s);
            // Three-letter names get the blank added here, so every seller is searched as name
            // plus one blank.
            EXPECT_EQ(lists(run.out, std::string(seller) + (seller[2] == ' ' ? "" : " ")), wanted)
                << c.args << ": " << seller;
        }
    }
    // The totals are those of the sales in the period: 400 + 1200 listed.
    test::ProgramRun q1 = lodexcom("report --format csv --from 01-01-1993 --to 03-31-1993");
    EXPECT_TRUE(lists(q1.out, "total lists,,,,,,80000.00,1600.00")) << q1.out;
}

TEST_F(CommissionPeriod, AWrongPeriodIsRefused) {
    // Each case is refused: month 13, 30 February, year-first order, a start after the end, a year
    // together with a start, and a two-digit year. Each must give status 2, nothing on standard
    // output and a one-line error.
    for (const std::string args : {"--from 13-01-1993", "--to 02-30-1993", "--from 1993-01-01",
                                   "--from 03-01-1993 --to 02-01-1993", "--year 1993 --from 01-01-1993", "--year 93"}) {
        test::ProgramRun run = lodexcom("report " + args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
    }
}

TEST_F(CommissionPeriod, TheSummaryGivesEachMonthAndTheYearFromTheReportsTotals) {
    test::ProgramRun csv = lodexcom("summary --year 1993 --format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Months without sales still appear as zeros. January nets 400, March 900 + 1200 = 2100, and
    // December -25.50, so the year totals 2474.50. Ann (1992) and Fay (no date) are left out.
    EXPECT_EQ(csv.out,
              "month,listed,sold,gross_commission,agent_net\r\n"
              "1993-01,1,0,1000.00,400.00\r\n"
              "1993-02,0,0,0.00,0.00\r\n"
              "1993-03,1,1,5000.00,2100.00\r\n"
              "1993-04,0,0,0.00,0.00\r\n"
              "1993-05,0,0,0.00,0.00\r\n"
              "1993-06,0,0,0.00,0.00\r\n"
              "1993-07,0,0,0.00,0.00\r\n"
              "1993-08,0,0,0.00,0.00\r\n"
              "1993-09,0,0,0.00,0.00\r\n"
              "1993-10,0,0,0.00,0.00\r\n"
              "1993-11,0,0,0.00,0.00\r\n"
              "1993-12,0,1,500.00,-25.50\r\n"
              "total 1993,2,2,6500.00,2474.50\r\n");
    // The year's net is the report's total of the same sales.
    test::ProgramRun report = lodexcom("report --year 1993 --format csv");
    // The report's net total for 1993 must be the summary's 2474.50.
    EXPECT_TRUE(lists(report.out, "total all,,,,,,130000.00,2474.50")) << report.out;

    test::ProgramRun text = lodexcom("summary --year 1993");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(lists(text.out, "Year-end summary 1993")) << text.out;
    EXPECT_TRUE(lists(text.out, "March")) << text.out;
    // The text summary ends with a form feed and CR LF.
    EXPECT_TRUE(text.out.ends_with("\x0C\r\n"));

    test::ProgramRun pdf = lodexcom("summary --year 1993 --format pdf -o summary.pdf");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    // Text is taken out of the PDF, where the amounts appear with "$" and thousands separators.
    const std::string designed = test::pdfText(dir + "summary.pdf");
    for (const char* wanted : {"Year-end summary 1993", "March", "$5,000.00", "$2,100.00", "$6,500.00", "$2,474.50"})
        EXPECT_NE(designed.find(wanted), std::string::npos) << wanted << "\n" << designed;
}

}  // namespace
}  // namespace lodex

// F4's menu: the commission report of a period and the year-end summary, on
// the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commissions/lodexcom.h"
#include "lodexcom_fixture.h"
#include "toolkit/desktop.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

using test::closedSale;
using test::textAt;

// Ann's sale closed 12-31-1992 and Bo's 01-01-1993, both listings; Cy's is a sell closed
// 03-15-1993; the file is loaded before each test.
class ReportPeriod : public test::LodexcomTest {
protected:
    void SetUp() override {
        LodexcomTest::SetUp();
        drawDesktop();
        writeRecords({closedSale("Ann Early", "12311992", 'L', 100'00, 50'00),
                      closedSale("Bo First", "01011993", 'L', 1000'00, 400'00),
                      closedSale("Cy March", "03151993", 'S', 2000'00, 900'00)});
        load();
    }
    // The rows of a screen that hold the text.
    static int rowsWith(const Screen& s, const std::string& text) {
        int n = 0;
        for (int row = 1; row <= SCREEN_ROWS; ++row) n += textAt(s, row, 1, 80).find(text) != std::string::npos;
        return n;
    }
};

TEST_F(ReportPeriod, TheReportOfAPeriodListsItsSalesUnderItsTitle) {
    con.keys({mark("menu"), key::Enter, mark("period")});
    con.type("01011993").key(key::Enter).type("06301993").key(key::Enter);
    // 's' sends the report to the screen; the last Enter comes at a later time so the report's
    // pause check does not take it.
    con.keys({'s', mark("done")}).keyAt(100000, key::Enter);
    commissionReport();
    EXPECT_EQ(rowsWith(con.screenAt("menu"), " Commission report "), 1);
    EXPECT_EQ(rowsWith(con.screenAt("menu"), " Year-end summary "), 1);
    EXPECT_EQ(rowsWith(con.screenAt("period"), "Sales closed from :"), 1);
    const Screen& done = con.screenAt("done");
    EXPECT_EQ(rowsWith(done, "Commissions 01-01-1993 to 06-30-1993"), 1);
    EXPECT_EQ(rowsWith(done, "Bo First"), 1);
    EXPECT_EQ(rowsWith(done, "Cy March"), 1);
    EXPECT_EQ(rowsWith(done, "Ann Early"), 0);
    // Bo and Cy only: prices of 20 × (1,000.00 + 2,000.00) make $60,000, and commissions of 400.00
    // + 900.00 make $1,300.00.
    EXPECT_EQ(rowsWith(done, "Total All        $    60,000        Commissions $  1,300.00"), 1) << test::dump(done);
}

TEST_F(ReportPeriod, AWrongPeriodIsSaidAndAskedAgainAndEscGoesBack) {
    Screen before = screen();
    // The period runs from 03-01-1993 back to 02-01-1993; Enter dismisses the message, and Esc
    // leaves the box asked again.
    con.keys({key::Enter}).type("03011993").key(key::Enter).type("02011993").key(key::Enter);
    con.keys({mark("said"), key::Enter, key::Esc});
    commissionReport();
    EXPECT_EQ(messages(), std::vector<std::string>{"The period ends before it starts"});
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
    EXPECT_EQ(con.keysLeft(), 0u);
}

TEST_F(ReportPeriod, TheSummaryOfTheYearProposedShowsItsMonths) {
    // Down picks the summary, and Enter takes the proposed year.
    con.keys({key::Down, key::Enter, mark("year"), key::Enter, 's', mark("done")}).keyAt(100000, key::Enter);
    commissionReport();
    EXPECT_EQ(rowsWith(con.screenAt("year"), "Year-end summary of:"), 1);
    EXPECT_EQ(rowsWith(con.screenAt("year"), "1993"), 1);
    const Screen& done = con.screenAt("done");
    EXPECT_EQ(rowsWith(done, "Year-end summary 1993"), 1);
    // Bo's listing counts in January and Cy's sell in March; Ann's 1992 sale is outside the year,
    // so each total is 1.
    EXPECT_EQ(textAt(done, 7, 1, 61), "January          1      0    $     1,000.00    $       400.00");
    EXPECT_EQ(textAt(done, 9, 1, 61), "March            0      1    $     2,000.00    $       900.00");
    EXPECT_EQ(textAt(done, 20, 1, 61), "Total            1      1    $     3,000.00    $     1,300.00");
}

}  // namespace
}  // namespace lodex

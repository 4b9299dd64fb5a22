// The What if screen, reached from a client's mortgage data with F6.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client_screen_fixture.h"
#include "clients/screens.h"
#include "platform/printer.h"
#include "support/pdf_text.h"

namespace lodex {
namespace {

using namespace test;

class WhatIfScreen : public ClientScreenTest {
protected:
    void SetUp() override {
        ClientScreenTest::SetUp();
        output = std::filesystem::temp_directory_path() / ("lodex-whatif-" + std::to_string(::getpid()) + ".txt");
        std::filesystem::remove(output);
        device = filePrinter(output.string());
        setPrinter(device.get());
    }
    void TearDown() override {
        setPrinter(nullptr);
        std::filesystem::remove(output);
        ClientScreenTest::TearDown();
    }
    std::string printed() {
        std::ifstream in(output, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Mary Smith's loan: 80,000 at 8 % for 30 years from 08-01-1993, 100
    // of taxes and 50 of insurance a month; her mortgage data open.
    void openSmith() {
        start({loanClient("Mary Smith", 100000, 20000, 8, 30, 1200, 600)});
        con.keys({key::Enter});
    }
    std::filesystem::path output;
    std::unique_ptr<PrinterDevice> device;
};

TEST_F(WhatIfScreen, TheFiguresFollowTheEntries) {
    openSmith();
    con.keys({key::F6, mark("opened")});
    enter("200");
    con.keys({mark("extra")});
    enter("10000");
    enter("24");
    con.keys({mark("lump")});
    enter("y");
    con.keys({mark("biweekly"), key::Esc, mark("back")});
    EXPECT_FALSE(run(clientDatabase));

    const Screen& opened = con.screenAt("opened");
    EXPECT_EQ(textAt(opened, 2, 38, 7), "What If") << dump(opened);
    EXPECT_TRUE(editing(opened, 8, 25));
    // The plain loan on both sides until something is entered.
    EXPECT_EQ(textAt(opened, 13, 25, 48), "             360             360           $0.00");
    EXPECT_EQ(textAt(opened, 14, 25, 48), "      07-01-2023      07-01-2023     0 yrs 0 mos");
    EXPECT_EQ(textAt(opened, 15, 25, 32), "     $131,326.23     $131,326.23");
    // 15 and 30 years at her rate, the third loan without a term.
    EXPECT_EQ(textAt(opened, 18, 25, 48), "       15.00             30.00              0.00");
    EXPECT_EQ(textAt(opened, 20, 25, 30), "     $764.52           $587.01");
    EXPECT_EQ(textAt(opened, 21, 25, 30), "     $914.52           $737.01");
    EXPECT_EQ(textAt(opened, 20, 61, 12), std::string(12, ' '));

    const Screen& extra = con.screenAt("extra");
    EXPECT_EQ(textAt(extra, 8, 25, 12), "     $200.00");
    EXPECT_EQ(textAt(extra, 13, 25, 48), "             360             171      $77,224.93");
    EXPECT_EQ(textAt(extra, 14, 25, 48), "      07-01-2023      10-01-2007    15 yrs 9 mos");
    EXPECT_EQ(textAt(con.screenAt("lump"), 9, 55, 3), " 24");
    EXPECT_EQ(textAt(con.screenAt("biweekly"), 10, 25, 1), "Y");
    EXPECT_EQ(textAt(con.screenAt("back"), 2, 35, 13), "Mortgage Data");
    // The entries stay with her for the run.
    const WhatIfEntries& kept = lodex().whatIfs.at(1);
    EXPECT_EQ(kept.prepayment.extraPrincipal, 200);
    EXPECT_EQ(kept.prepayment.lumpSum, 10000);
    EXPECT_EQ(kept.prepayment.lumpAt, 24);
    EXPECT_TRUE(kept.prepayment.biweekly);
}

TEST_F(WhatIfScreen, ARefusedEntryIsSaidAndEditedAgain) {
    openSmith();
    con.keys({key::F6, key::Enter, key::Enter});
    enter("400");  // beyond the 360 payments
    con.keys({mark("refused"), key::Enter});
    enter("12");
    con.keys({mark("accepted")});
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_TRUE(messageShown(con.screenAt("refused"), "Payment number = 0 to 360")) << dump(con.screenAt("refused"));
    EXPECT_EQ(lodex().whatIfs.at(1).prepayment.lumpAt, 12);
}

TEST_F(WhatIfScreen, F9PrintsThePrepaymentAnalysisAndEscGoesBack) {
    openSmith();
    con.keys({key::F6});
    enter("200", key::F9);
    // The keys end with the print: a key while it runs would pause it.
    con.keys({mark("preview"), key::Esc, 'Y'});
    EXPECT_FALSE(run(clientDatabase));
    EXPECT_EQ(textAt(con.screenAt("preview"), 2, 22, 37), "P R E P A Y M E N T   A N A L Y S I S")
        << dump(con.screenAt("preview"));
    std::string job = printed();
    EXPECT_NE(job.find("Payments.............             360             171" + std::string(25, ' ') + "\r\n"),
              std::string::npos)
        << job;
    EXPECT_NE(job.find("Time saved...........                    15 yrs 9 mos"), std::string::npos);
    EXPECT_EQ(job.find("\x0C"), job.rfind("\x0C")) << "one page";
    EXPECT_EQ(job.find("Loan 3"), std::string::npos) << "a loan without a term is left out";
    // The screen as it was, to go on with.
    EXPECT_EQ(textAt(2, 38, 7), "What If");
    EXPECT_EQ(textAt(8, 25, 12), "     $200.00");
}

TEST_F(WhatIfScreen, F4ShowsTheScheduleWithItsExtraPrincipal) {
    openSmith();
    con.keys({key::F6});
    enter("200", key::F4);
    con.keys({mark("schedule"), key::Esc, key::Enter, mark("back")});
    EXPECT_FALSE(run(clientDatabase));
    const Screen& shown = con.screenAt("schedule");
    EXPECT_EQ(textAt(shown, 15, 2, 35), "Extra principal      $200.00 each p") << dump(shown);
    EXPECT_EQ(textAt(shown, 20, 2, 44), "Pmt#     Date       Payment        Extra    ");
    EXPECT_EQ(textAt(shown, 23, 2, 40), "   1 08-01-1993      587.01       200.00");
    EXPECT_EQ(textAt(con.screenAt("back"), 2, 38, 7), "What If");
}

// The PDF printer draws the designed pages of F9 and F4: the analysis on
// one page, the schedule with the extra principal's column.
TEST_F(WhatIfScreen, ThePdfPrinterDrawsTheDesignedPagesOfF9AndF4) {
    const std::filesystem::path dir = output.string() + ".designed";
    std::filesystem::create_directories(dir);
    std::unique_ptr<PrinterDevice> pdf = pdfPrinter(dir.string());
    setPrinter(pdf.get());
    openSmith();
    con.keys({key::F6});
    // Each print ends its keys: a key while it runs would pause it.
    enter("200", key::F9);
    con.keys({key::Esc, 'Y'});
    EXPECT_FALSE(run(clientDatabase));
    con.keys({key::Enter, key::F6, key::F4, key::Esc, 'Y'});
    EXPECT_FALSE(run(clientDatabase));
    const std::string analysis = (dir / "Prepayment analysis - Mary Smith - 1993-07-04.pdf").string();
    const std::string schedule = (dir / "Amortization schedule - Mary Smith - 1993-07-04.pdf").string();
    ASSERT_TRUE(std::filesystem::exists(analysis)) << rowText(25);
    ASSERT_TRUE(std::filesystem::exists(schedule)) << rowText(25);
    EXPECT_EQ(pdfInfo(analysis, "Pages"), "1");
    EXPECT_NE(pdfText(analysis).find("Time saved 15 yrs 9 mos"), std::string::npos) << pdfText(analysis);
    EXPECT_NE(pdfText(schedule).find("Pmt # Date Payment Extra Interest Principal Balance"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// A new client's entries are kept under the number it is to be saved at:
// left unsaved, it takes them with it, so that the next new client, saved
// at that number, neither starts from them nor keeps them.
TEST_F(WhatIfScreen, ANewClientLeftUnsavedTakesItsEntriesWithIt) {
    start({loanClient("Mary Smith", 100000, 20000, 8, 30)});
    auto newClientWithExtra = [&](const std::string& extra, int saveAnswer, const std::string& opened) {
        con.keys({key::Down, key::Enter, key::Enter, key::Enter, key::Enter});  // past date, name and property
        for (const char* v : {"150000", "30000", "7", "15"}) enter(v);
        con.keys({key::F6, mark(opened)});
        enter(extra);
        con.keys({key::Esc, key::Esc, saveAnswer});
    };
    newClientWithExtra("200", 'n', "first");
    EXPECT_TRUE(run(clientDatabase));
    EXPECT_EQ(textAt(con.screenAt("first"), 2, 38, 7), "What If") << dump(con.screenAt("first"));
    EXPECT_FALSE(lodex().whatIfs.contains(2));

    newClientWithExtra("300", 'y', "second");
    EXPECT_TRUE(run(clientDatabase));
    EXPECT_EQ(textAt(con.screenAt("second"), 8, 25, 12), "0           ") << "the extra principal being edited";
    EXPECT_EQ(lodex().clients.count, 2);
    EXPECT_EQ(lodex().whatIfs.at(2).prepayment.extraPrincipal, 300);
    EXPECT_FALSE(lodex().whatIfs.contains(1));
}

}  // namespace
}  // namespace lodex

/*
 * Tests the report viewer's scrolling, frame and key line, the amortization progress shown on the
 * message line, and the F4 and F9 report commands. Each test queues its keys with con.keys and
 * con.mark before calling the code under test, then checks the screens captured at the marks.
 * ReportCommands fills a client record and draws a screen that each command must leave untouched.
 * It also routes printing into a temporary file through filePrinter, which printed() reads back.
 * TearDown detaches the printer before the file is removed.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "clients/amortization.h"
#include "clients/analysis.h"
#include "clients/lodex.h"
#include "clients/mortgage.h"
#include "clients/reports.h"
#include "platform/printer.h"
#include "settings/shared_settings.h"
#include "support/pdf_text.h"
#include "support/schedule_text.h"
#include "support/screen_reader.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

using test::textAt;

std::vector<std::string> numberedReport(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        std::string l = "Report line " + std::to_string(i);
        lines.push_back(l + std::string(78 - l.size(), ' '));
    }
    return lines;
}

// The report line at the top of the viewer's window, 0 for a blank row.
int topShown(const Screen& s) {
    // Row 2 from column 2 is the first report row inside the frame.
    std::string t = textAt(s, 2, 2, 78);
    // rfind at position 0 is a prefix test, so a blank or padded row yields 0 rather than a parse
    // error.
    if (t.rfind("Report line ", 0) != 0) return 0;
    // Skips the 12 characters of "Report line "; stoi stops at the trailing padding.
    return std::stoi(t.substr(12));
}

using ReportViewer = test::ScreenTest;

TEST_F(ReportViewer, ScrollsWithTheExtendedKeysWithinTheReport) {
    // A report of 100 lines scrolls until line 78 is at the top.
    struct Step {
        int key;
        int topAfter;
    };
    // Traced for 100 lines shown 22 at a time: PgDn moves the top by 22 (3 to 25), End and clamped
    // moves stop at 78, PgUp from 77 gives 55, Home gives 1, and '2' and F10 leave the window
    // where it is.
    const Step steps[] = {
        {key::Down, 2}, {key::Down, 3},  {key::PgDn, 25}, {key::End, 78},  {key::Down, 78}, {key::PgDn, 78},
        {key::Up, 77},  {key::PgUp, 55}, {key::Home, 1},  {key::Up, 1},    {key::PgUp, 1},  {'2', 1},
        {key::F10, 1},  {key::PgDn, 23}, {key::PgDn, 45}, {key::PgDn, 67}, {key::PgDn, 78},
    };
    auto afterKey = [](std::size_t n) { return "after key " + std::to_string(n); };
    con.mark(afterKey(0));
    // The screen after step i is marked afterKey(i + 1), so afterKey(0) holds the first drawing
    // before any key.
    for (std::size_t i = 0; i < std::size(steps); ++i) con.key(steps[i].key).mark(afterKey(i + 1));
    // Esc is queued last because the viewer reads keys until it sees it; without it the call would
    // not return.
    con.key(key::Esc);
    reportViewer(numberedReport(100));

    // One captured screen for each of the seventeen step keys and the closing Esc.
    ASSERT_EQ(con.screensAtKeys().size(), std::size(steps) + 1);
    EXPECT_EQ(topShown(con.screenAt(afterKey(0))), 1);
    for (std::size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(topShown(con.screenAt(afterKey(i + 1))), steps[i].topAfter) << afterKey(i + 1);
    const Screen& end = con.screenAt(afterKey(5));  // End, then Down at the last top line
    EXPECT_EQ(textAt(end, 23, 2, 14), "Report line 99");
}

TEST_F(ReportViewer, DrawsTheFrameTheKeyLineAndTwentyTwoRows) {
    con.mark("shown").key(key::Esc);
    // textColor is set before drawing, so the frame and body take 0x1E while the key line keeps
    // windowColor.
    shared().textColor = 0x1E;
    reportViewer(numberedReport(30));
    const Screen& s = con.screenAt("shown");
    EXPECT_EQ(textAt(s, 1, 1, 1), "\xDA");
    EXPECT_EQ(textAt(s, 24, 80, 1), "\xD9");
    EXPECT_EQ(textAt(s, 23, 2, 14), "Report line 22");
    EXPECT_EQ(test::attrAt(s, 12, 40), 0x1E);
    EXPECT_EQ(test::attrAt(s, 1, 1), 0x1E);
    // 16 spaces, 47 characters of keys and 17 spaces make 80 columns; the literal is split so the
    // hex digit D of "Dn" is not absorbed into the \x19 escape.
    EXPECT_EQ(textAt(s, 25, 1, 80), std::string(16, ' ') +
                                        "<\x18"
                                        "Up>     <\x19"
                                        "Dn>     <PgUp>     <PgDn>     <Esc>" +
                                        std::string(17, ' '));
    EXPECT_EQ(test::attrAt(s, 25, 1), shared().windowColor);
}

TEST_F(ReportViewer, AShortReportScrollsOnToLine22AtTheTop) {
    con.keys({key::PgDn, mark("after PgDn"), key::End, mark("after End"), key::Esc});
    reportViewer(numberedReport(21));
    // With only 21 lines, PgDn and End move the top past the report's end, leaving row 2 blank.
    EXPECT_EQ(topShown(con.screenAt("after PgDn")), 0);
    EXPECT_EQ(textAt(con.screenAt("after PgDn"), 2, 2, 78), std::string(78, ' '));
    EXPECT_EQ(topShown(con.screenAt("after End")), 0);
}

TEST_F(ReportViewer, TheScheduleShowsItsProgressOnTheMessageLine) {
    // The progress occupies the message line: a pass label, a percent at columns 8 to 12, and a
    // 50-cell bar between \xB3 marks at columns 13 and 64.
    AmortizationProgress p = messageLineProgress();
    p.passStarts(1);
    EXPECT_EQ(test::rowText(25), "Pass 1:     \xB3" + std::string(50, ' ') + "\xB3" + std::string(16, ' '));
    p.step(37);
    EXPECT_EQ(textAt(25, 8, 5), " 37% ");
    // 37 percent of 50 cells is 18.5, drawn as 18 filled cells.
    EXPECT_EQ(textAt(25, 13, 52), "\xB3" + std::string(18, '\xB2') + std::string(32, ' ') + "\xB3");
    p.step(100);
    EXPECT_EQ(textAt(25, 8, 57), " 100%\xB3" + std::string(50, '\xB2') + "\xB3");
    p.passStarts(2);
    // Starting a new pass clears the percent and empties the bar again.
    EXPECT_EQ(textAt(25, 1, 14), "Pass 2:     \xB3 ");
    EXPECT_TRUE(test::allAttr(25, 1, 80, shared().windowColor));
}

class ReportCommands : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // State from an earlier test is cleared before the record is filled, so only these fields
        // are set.
        resetLodexState();
        ClientRecord& r = lodex().current.record;
        set(r, client::CLIENT_NAME, "John Smith");
        set(r, client::PROPERTY, "12 Elm Street");
        set(r, client::ANALYSIS_DATE, "12061993");
        set(r, client::FIRST_PAYMENT_DATE, "01011994");
        set(r, client::PURCHASE_PRICE, 100000.0);
        set(r, client::MORTGAGE_AMOUNT, 80000.0);
        set(r, client::INTEREST_RATE, 8.0f);
        set(r, client::TERM, 30.0f);
        set(r, client::PAYMENT_PI, 587.01);
        // This title and message line form the screen every command must restore; before keeps a
        // copy of it.
        PRINTAT("Mortgage Data", 2, 34, shared().windowColor);
        BOTMSG("<F2>=delete  <F4>=amortize", shared().windowColor);
        before = screen();
        // The process id keeps test runs in separate processes from sharing one output file.
        output = std::filesystem::temp_directory_path() / ("lodex-report-" + std::to_string(::getpid()) + ".txt");
        // A file left by an earlier run would otherwise be read back by printed().
        std::filesystem::remove(output);
        device = filePrinter(output.string());
        // setPrinter takes a raw pointer; device owns the printer and outlives every print in the
        // test.
        setPrinter(device.get());
    }
    void TearDown() override {
        // The printer is detached first, so nothing points at the device while the file is removed
        // and the fixture is torn down.
        setPrinter(nullptr);
        resetLodexState();
        std::filesystem::remove(output);
        ScreenTest::TearDown();
    }
    std::string printed() {
        // Binary mode keeps \r\n and form feeds as written; if nothing was printed the file is
        // absent, nothing is copied, and the result is "".
        std::ifstream in(output, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    Screen before;
    std::filesystem::path output;
    std::unique_ptr<PrinterDevice> device;
};

TEST_F(ReportCommands, TheScheduleIsShownThenTheScreenComesBackUnprinted) {
    con.setToday({1994, 3, 9});
    // End shows the schedule's last rows, Esc leaves the viewer, and Enter takes the default N at
    // the print question.
    con.keys({mark("schedule"), key::End, mark("after End"), key::Esc, mark("print question"), key::Enter});
    amortizationCommand();
    const Screen& shown = con.screenAt("schedule");
    EXPECT_EQ(textAt(shown, 2, 2, 62), "03-09-1994                  LOAN AMORTIZATION SCHEDULE        ");
    EXPECT_EQ(textAt(shown, 10, 2, 23), "Loan amount       $80,0");
    // The last rows of the schedule, without its page-eject line.
    EXPECT_EQ(textAt(con.screenAt("after End"), 21, 2, 17), "Total for    2023");
    EXPECT_EQ(textAt(con.screenAt("print question"), 10, 30, 23), "Print hardcopy? Y/N [N]");
    // Every cell must match, attributes included, so the command restored the screen exactly.
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
    EXPECT_EQ(printed(), "");
}

TEST_F(ReportCommands, TheAnalysisIsPrintedLineByLineAndTheMessageLineComesBack) {
    // 'y' answers the print question, so the analysis goes to the file printer.
    con.keys({mark("analysis"), key::Esc, 'y'});
    analysisCommand();
    // The message line was cleared before building, then the viewer's keys.
    EXPECT_EQ(textAt(con.screenAt("analysis"), 25, 17, 5), "<\x18Up>");
    std::string expected;
    // Each report line is sent with a CR LF ending, so the expected job is the built lines joined
    // that way.
    for (const std::string& l : BUILDANALYSIS(lodex().current.record, shared().companyName, shared().agentName))
        expected += l + "\r\n";
    EXPECT_EQ(printed(), expected);
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
}

TEST_F(ReportCommands, APdfOfEachReportHoldsWhatTheFilePrinterGetsPageForPage) {
    struct Case {
        void (*command)();
        const char* title;
    };
    const Case cases[] = {
        {amortizationCommand, "Amortization schedule - John Smith - 1994-03-09"},
        {analysisCommand, "Mortgage analysis - John Smith - 1994-03-09"},
    };
    // The folder is named after the per-process output file, so concurrent runs do not collide.
    const std::filesystem::path dir = output.string() + ".pdfs";
    std::filesystem::create_directories(dir);
    std::unique_ptr<PrinterDevice> pdf = pdfPrinter(dir.string());
    con.setToday({1994, 3, 9});
    // The printout's style; the designed pages are the commands' tests'.
    ::setenv("LODEX_PDF_STYLE", "plain", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::filesystem::remove(output);
        // Each report is printed twice with the same keys: once to the file for its text, then to
        // the PDF printer.
        setPrinter(device.get());
        con.keys({key::Esc, 'y'});
        c.command();
        const std::string text = printed();
        setPrinter(pdf.get());
        con.keys({key::Esc, 'y'});
        c.command();

        const std::string file = (dir / (std::string(c.title) + ".pdf")).string();
        ASSERT_TRUE(std::filesystem::exists(file)) << test::rowText(25);
        EXPECT_EQ(test::pdfPages(file), test::printedPages(text));
        // A page for each page eject the report sends.
        EXPECT_EQ(test::pdfInfo(file, "Pages"), std::to_string(std::count(text.begin(), text.end(), '\x0C')));
        EXPECT_EQ(test::pdfInfo(file, "Author"), TRIMBOTH(shared().agentName));
        // The screen is back, and the message line says where the file went.
        const std::string message = TRIMBOTH(test::rowText(25));
        // A long path gives way in its middle: the folder's start and the
        // file's whole name show.
        const std::string name = file.substr(file.rfind('/'));
        // "Saved as " takes 9 of the 80 columns, so a path longer than 71 characters must be
        // shortened.
        ASSERT_GT(file.size(), 80u - 9);
        EXPECT_EQ(message.size(), 80u);
        // The first 14 characters are the 9 of "Saved as " and the first 5 of the path.
        EXPECT_EQ(message.substr(0, 14), "Saved as " + file.substr(0, 5)) << message;
        // name keeps its leading '/', so the message ends with "..." and then the whole file name.
        EXPECT_EQ(message.substr(message.size() - name.size() - 3), "..." + name) << message;
        for (int row = 1; row < 25; ++row) EXPECT_EQ(test::rowText(row), test::textAt(before, row, 1, 80));
    }
    ::unsetenv("LODEX_PDF_STYLE");
    std::filesystem::remove_all(dir);
}

// The PDF printer draws the designed pages of F4 and F9 by default: the
// schedule with a bookmark for each year, the analysis on one page.
TEST_F(ReportCommands, ThePdfPrinterDrawsTheDesignedPagesOfEachReport) {
    const std::filesystem::path dir = output.string() + ".designed";
    std::filesystem::create_directories(dir);
    std::unique_ptr<PrinterDevice> pdf = pdfPrinter(dir.string());
    setPrinter(pdf.get());
    con.setToday({1994, 3, 9});
    con.keys({key::Esc, 'y'});
    amortizationCommand();
    // The file is named from the report title, the client's name and today's date in
    // year-month-day form.
    const std::string schedule = (dir / "Amortization schedule - John Smith - 1994-03-09.pdf").string();
    ASSERT_TRUE(std::filesystem::exists(schedule)) << test::rowText(25);
    std::size_t years = 0;
    for (const std::string& l : BUILDAMORT(lodex().current.record, shared().agentName, "03-09-1994"))
        if (l.starts_with("Total for")) ++years;
    EXPECT_GT(years, 20u);
    EXPECT_EQ(test::pdfOutline(schedule).size(), years);
    EXPECT_NE(test::pdfText(schedule).find("Loan summary"), std::string::npos);

    con.keys({key::Esc, 'y'});
    analysisCommand();
    const std::string analysis = (dir / "Mortgage analysis - John Smith - 1994-03-09.pdf").string();
    ASSERT_TRUE(std::filesystem::exists(analysis)) << test::rowText(25);
    EXPECT_EQ(test::pdfInfo(analysis, "Pages"), "1");
    EXPECT_NE(test::pdfText(analysis).find("Qualifying ratios"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// What F4 prints is the loan's one walk, figure by figure: here a rate that a
// single does not hold (5.28) and a first payment on the 31st.
TEST_F(ReportCommands, ThePrintedScheduleIsTheLoansPaymentWalk) {
    ClientRecord& r = lodex().current.record;
    set(r, client::INTEREST_RATE, 5.28f);
    set(r, client::PAYMENT_PI, paymentPI(80000, 5.28f, 30));
    set(r, client::FIRST_PAYMENT_DATE, "01311994");
    con.keys({key::Esc, 'y'});
    amortizationCommand();
    test::PrintedSchedule shown = test::readPrintedSchedule(printed());
    // The expected figures come from paymentSchedule on the same record, rounded to cents like the
    // printout, so the test checks agreement rather than fixed numbers.
    PaymentSchedule walk = paymentSchedule(loanTerms(r));

    ASSERT_EQ(shown.payments.size(), 360u);
    ASSERT_EQ(walk.payments.size(), shown.payments.size());
    std::vector<test::PrintedYear> years;
    for (std::size_t i = 0; i < walk.payments.size(); ++i) {
        const ScheduledPayment& p = walk.payments[i];
        test::PrintedPayment expected{p.number,
                                      p.date,
                                      test::cents(p.payment),
                                      test::cents(p.interest),
                                      test::cents(p.principal),
                                      test::cents(p.balance)};
        EXPECT_EQ(shown.payments[i], expected) << "payment " << p.number;
        // A year's totals row is expected only where a payment ends a year, and it carries that
        // year's interest and principal with the running totals.
        if (p.yearEnds)
            years.push_back({std::to_string(p.yearEnds->calendarYear), test::cents(p.yearEnds->interest),
                             test::cents(p.yearEnds->principal), test::cents(p.balance), test::cents(p.totalInterest),
                             test::cents(p.totalPrincipal)});
    }
    EXPECT_EQ(shown.years, years);
    EXPECT_EQ(shown.totalInterest, test::cents(walk.totalInterest));
    EXPECT_EQ(shown.finalPayment, test::cents(walk.finalPayment));
    EXPECT_EQ(shown.lastDate, "12-28-2023");
}

}  // namespace
}  // namespace lodex

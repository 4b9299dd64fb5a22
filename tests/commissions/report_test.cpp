/*
 * Tests the commission report at two levels. reportLine, addToTotals and totalsBlock turn records
 * into fixed-column lines and a totals block, and pageHeader builds each page's six header lines.
 * commissionReport runs the whole flow from F4's menu through the period box and the destination
 * prompt to the screen, a printer or a PDF. CommissionReportTest works in a temporary current
 * directory, paints a recognizable screen so its restoring can be checked, and installs
 * RecordingPrinter, which keeps each write with the keys pressed and the message line at that
 * moment. keyAt places keys at set points of the script to time answers around the pause checks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "commissions/lodexcom.h"
#include "commissions/report_lines.h"
#include "platform/printer.h"
#include "settings/shared_settings.h"
#include "support/pdf_text.h"
#include "support/screen_reader.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;
using test::attrAt;
using test::rowText;
using test::textAt;

// Sets only the fields the report reads; amounts are in cents.
CommissionRecord sale(const std::string& date, char flag, const std::string& seller, const std::string& buyer,
                      const std::string& property, std::int32_t priceCents, std::int32_t netCents) {
    CommissionRecord r;
    set(r, commission::SALE_DATE, date);
    set(r, commission::LIST_OR_SELL, flag);
    set(r, commission::SELLER, seller);
    set(r, commission::BUYER, buyer);
    set(r, commission::PROPERTY_LINE1, property);
    set(r, commission::SALE_PRICE, priceCents);
    set(r, commission::NET_TO_AGENT, netCents);
    return r;
}

// Four sales, in the order of their sellers' last names.
std::vector<CommissionRecord> fixture() {
    // Bob's NUL flag and Dee's blank flag both count as sells, and Cy's two amounts are too wide
    // for their fields.
    return {
        sale("07041993", 'L', "Ann Adams", "Mary Smith", "12 Elm Street", 15000050, 450000),
        sale("12251995", '\0', "Bob Baker-Worthington", "Buyer With A Long Name", "1234 Long Property Road", 0, -12345),
        sale("01011990", 'S', "Cy Cole", "Al Bo", "9 Oak", 100000000, 1000000),
        sale("03151994", ' ', "Dee Dunn", "Ed Fox", "1 Main St", 5000000, 100025),
    };
}

// The fixture's lines, column by column: date, flag, seller, buyer,
// property, sale price in whole dollars, net commission to the agent.
const std::vector<std::string> FIXTURE_LINES = {
    "07-04-93 L Ann Adams       Mary Smith      12 Elm Street   $ 150,001   $4,500.00",
    "12-25-95   Bob Baker-Worth Buyer With A Lo 1234 Long Prope $       0   $ -123.45",
    // Both amounts overflow their fields: the line grows to 84 columns.
    "01-01-90 S Cy Cole         Al Bo           9 Oak           $%1,000,000   $%10,000.00",
    "03-15-94   Dee Dunn        Ed Fox          1 Main St       $  50,000   $1,000.25",
};

// Lists hold only Ann's $150,000.50, shown as $150,001. Sells are 0 + 1,000,000 + 50,000 =
// $1,050,000, with commissions of -123.45 + 10,000.00 + 1,000.25 = 10,876.80. All adds the two.
const std::vector<std::string> FIXTURE_TOTALS = {
    std::string(80, '='),
    " ",
    "           Total Lists      $   150,001        Commissions $  4,500.00",
    "           Total Sells      $ 1,050,000        Commissions $ 10,876.80",
    " ",
    "           Total All        $ 1,200,001        Commissions $ 15,376.80",
};

const std::string HEADINGS = "Date     T Seller          Buyer           Property         Sale Pr   Commission";

TEST(ReportLines, FillTheirColumnsFromTheStoredRecord) {
    std::vector<CommissionRecord> records = fixture();
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(reportLine(records[i]), FIXTURE_LINES[i]) << i;
    EXPECT_EQ(FIXTURE_LINES[0].size(), 80u);
    // Cy's two amounts, each marked with '%', push his line past 80 columns to 84.
    EXPECT_EQ(FIXTURE_LINES[2].size(), 84u);
}

TEST(ReportLines, TotalListingsApartFromEveryOtherFlag) {
    // Selling sides and records with a blank or NUL flag all count as sells.
    ReportTotals totals;
    for (const CommissionRecord& r : fixture()) addToTotals(totals, r);
    EXPECT_EQ(totalsBlock(totals), FIXTURE_TOTALS);
    // With no records the block is still whole, with zeros.
    EXPECT_EQ(totalsBlock(ReportTotals{})[5], "           Total All        $         0        Commissions $      0.00");
}

TEST(ReportLines, TotalsOfAFullFileOfTheLargestAmountsAreExact) {
    // 500 sales of 9,999,999 each with 21,474,836.48 below zero to the
    // agent: both totals go far past 32 bits and stay to the cent.
    ReportTotals totals;
    // 500 × 999,999,900 cents is $4,999,999,500, and 500 × -2,147,483,648 cents is
    // -$10,737,418,240.00; both are marked '%' as too wide but printed in full.
    const CommissionRecord largest =
        sale("07041993", 'L', "A B", "C", "D", 999'999'900, std::numeric_limits<std::int32_t>::min());
    for (int i = 0; i < 500; ++i) addToTotals(totals, largest);
    const std::string amounts = "      $%4,999,999,500        Commissions $%-10,737,418,240.00";
    EXPECT_EQ(totalsBlock(totals)[2], "           Total Lists" + amounts);
    EXPECT_EQ(totalsBlock(totals)[5], "           Total All  " + amounts);
}

TEST(ReportLines, PageHeaderCentresByTabPositions) {
    // Drops the weekday and the comma after it.
    EXPECT_EQ(headingDate("Sunday, July 4, 1993"), "July 4, 1993");
    EXPECT_EQ(headingDate("Wednesday, December 6, 1993"), "December 6, 1993");

    std::vector<std::string> h = pageHeader("July 4, 1993", 1, "Your company name here", "Your name here");
    ASSERT_EQ(h.size(), 6u);
    // The 12-character date plus 58 spaces puts "Page 1 " at column 71.
    EXPECT_EQ(h[0], "July 4, 1993" + std::string(58, ' ') + "Page 1 ");
    EXPECT_EQ(h[1], std::string(29, ' ') + "Your company name here");  // column 41 - 22 / 2
    // "Commissions" has 11 characters, so it starts at 41 - 5 = 36, after 35 spaces.
    EXPECT_EQ(h[2], std::string(35, ' ') + "Commissions");
    EXPECT_EQ(h[3], std::string(30, ' ') + "AGENT: Your name here");  // column 41 - 21 / 2
    EXPECT_EQ(h[4], HEADINGS);
    EXPECT_EQ(h[5], std::string(80, '-'));

    std::vector<std::string> odd = pageHeader("May 1, 2000", 12, "ABC", "");
    EXPECT_EQ(odd[0].substr(70), "Page 12 ");
    EXPECT_EQ(odd[1], std::string(39, ' ') + "ABC");
    // Halves are taken as integers: "ABC" starts at 41 - 1 = 40 and "AGENT: " at 41 - 3 = 38; a
    // two-digit page number still starts at column 71.
    EXPECT_EQ(odd[3], std::string(37, ' ') + "AGENT: ");
}

// A printer that keeps what it is sent, and how many keys the user had
// pressed when each write came.
class RecordingPrinter : public PrinterDevice {
public:
    // Reads the console only for the number of screens kept at keys so far.
    explicit RecordingPrinter(const ScriptedConsole& con) : con_(con) {}
    bool ready() override { return isReady; }
    PrintJob job;
    bool open(const PrintJob& j) override {
        job = j;
        ++opens;
        return true;
    }
    bool write(std::string_view b) override {
        // With n ≥ 0 the first n writes succeed and every later one fails without being kept; -1
        // never fails.
        if (writesBeforeFailure >= 0 && writes >= writesBeforeFailure) return false;
        ++writes;
        bytes += b;
        // The size of screensAtKeys serves as the count of keys pressed before this write.
        keysAtWrite.push_back(con_.screensAtKeys().size());
        messageAtWrite.push_back(test::rowText(25));
        return true;
    }
    bool close() override {
        ++closes;
        return true;
    }
    // The text that follows "Printing stopped: " in the report's message.
    Failure failure() const override { return Failure::saying("paper jam"); }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::size_t start = 0, end;
        // Splits on CRLF; any bytes after the last CRLF fail the test and are left out.
        while ((end = bytes.find("\r\n", start)) != std::string::npos) {
            out.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        EXPECT_EQ(start, bytes.size()) << "bytes after the last line end";
        return out;
    }

    bool isReady = true;
    int writesBeforeFailure = -1;
    std::string bytes;
    std::vector<std::size_t> keysAtWrite;
    std::vector<std::string> messageAtWrite;  // the message line as each write came
    int opens = 0, closes = 0, writes = 0;

private:
    const ScriptedConsole& con_;
};

class CommissionReportTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "lodexrptXXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        home = fs::current_path();
        // load writes COMMISSION_FILE_NAME by its bare name, so the test runs inside the temporary
        // directory and keeps home to return to.
        fs::current_path(dir);
        setPrinter(&device);
        lodexcom().today = "07041993";
        // Clears any file and index an earlier test left in the program-wide state.
        closeFile();
    }
    void TearDown() override {
        closeFile();
        // Unhooks the printer before device, a member, is destroyed.
        setPrinter(nullptr);
        fs::current_path(home);
        fs::remove_all(dir);
        ScreenTest::TearDown();
    }
    static void closeFile() {
        lodexcom().file.file.close();
        lodexcom().file.index.clear();
    }

    void load(const std::vector<CommissionRecord>& records) {
        {
            std::ofstream out(COMMISSION_FILE_NAME, std::ios::binary | std::ios::trunc);
            for (const CommissionRecord& r : records)
                out.write(reinterpret_cast<const char*>(r.bytes.data()), COMMISSION_RECORD_LENGTH);
        }
        ASSERT_TRUE(loadCommissionFile(lodexcom().file, COMMISSION_FILE_NAME));
        // The browser's screen, to be found again afterwards.
        for (int r = 1; r <= 25; ++r) PRINTAT(std::string(80, static_cast<char>('a' + r)), r, 1, 0x1E);
        before = screen();
    }

    // `n` sales of $100,000.00 each with $1,000.00 to the agent, sellers
    // "Seller 001" ... in this order.
    static std::vector<CommissionRecord> numberedSales(int n, char flag = 'S') {
        std::vector<CommissionRecord> v;
        for (int i = 1; i <= n; ++i) {
            // 1000 + i cut to its last three digits: i = 7 gives "007", so the names sort in
            // number order.
            std::string number = std::to_string(1000 + i).substr(1);
            v.push_back(sale("02011994", flag, "Seller " + number, "Buyer", "Street", 10000000, 100000));
        }
        return v;
    }

    // F4's menu on its first entry, the commission report, and the period
    // box taken blank: every sale.
    void everySaleReport() { con.keys({key::Enter, key::F10}); }

    int screensShowing(const std::string& message) const {
        int n = 0;
        for (const Screen& s : con.screensAtKeys())
            if (textAt(s, 25, 1, static_cast<int>(message.size())) == message) ++n;
        return n;
    }

    fs::path dir, home;
    RecordingPrinter device{con};
    Screen before;
};

std::string padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

TEST_F(CommissionReportTest, ToTheScreenWithEnterAtTheDestinationPrompt) {
    load(fixture());
    // Keys after the destination come later, or the pause check would take them.
    everySaleReport();
    // Enter takes the proposed S.
    con.mark("prompt").key(key::Enter).mark("done").keyAt(100000, key::Enter);
    commissionReport();

    const Screen& prompt = con.screenAt("prompt");
    EXPECT_EQ(textAt(prompt, 15, 34, 15), "Send report to:");
    EXPECT_EQ(textAt(prompt, 17, 27, 26), "<S>creen or <P>rinter? [S]");
    EXPECT_EQ(attrAt(prompt, 17, 51), 240);
    EXPECT_EQ(textAt(prompt, 25, 1, 10), "<Esc>=exit");

    const Screen& done = con.screenAt("done");
    std::vector<std::string> rows = pageHeader("July 4, 1993", 1, "Your company name here", "Your name here");
    rows.push_back(FIXTURE_LINES[0]);
    rows.push_back(FIXTURE_LINES[1]);
    // A line wider than the screen goes on in the next row.
    rows.push_back(FIXTURE_LINES[2].substr(0, 80));
    rows.push_back(FIXTURE_LINES[2].substr(80));
    rows.push_back(FIXTURE_LINES[3]);
    rows.insert(rows.end(), FIXTURE_TOTALS.begin(), FIXTURE_TOTALS.end());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(textAt(done, static_cast<int>(i) + 1, 1, 80), padded(rows[i])) << "row " << i + 1;
    // 6 header rows, the four sale lines in five rows and 6 totals rows fill 17 rows, so row 18
    // stays blank.
    EXPECT_EQ(textAt(done, 18, 1, 80), std::string(80, ' '));
    EXPECT_EQ(attrAt(done, 7, 1), 7);
    EXPECT_EQ(attrAt(done, 24, 80), 7);
    EXPECT_EQ(textAt(done, 25, 1, 23), "Done. Press any key... ");
    EXPECT_EQ(attrAt(done, 25, 1), 112);

    // The browser's screen is back, and the printer was never opened.
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
    EXPECT_EQ(device.opens, 0);
    EXPECT_EQ(con.keysLeft(), 0u);
}

TEST_F(CommissionReportTest, EscAtTheDestinationPromptGoesBack) {
    load(fixture());
    everySaleReport();
    con.key(key::Esc);
    commissionReport();
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
    EXPECT_EQ(device.opens, 0);
}

TEST_F(CommissionReportTest, NoRecordsToProcess) {
    before = screen();
    con.mark("message").key(key::Enter);
    commissionReport();
    EXPECT_EQ(textAt(con.screenAt("message"), 8, 31, 21), "No records to process");
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
    EXPECT_EQ(con.keysLeft(), 0u);
}

TEST_F(CommissionReportTest, EighteenSalesOnTheScreenStopOnceForMore) {
    load(numberedSales(18));
    everySaleReport();
    // 6 header rows and 18 lines fill rows 1 to 24, so "More" comes once; both answers are timed
    // after the output.
    con.key('s').mark("more").keyAt(100000, key::Enter).mark("done").keyAt(200000, key::Enter);
    commissionReport();

    ASSERT_EQ(con.keysLeft(), 0u);
    EXPECT_EQ(screensShowing("More"), 1);
    // The stop comes with the screen full: the header and all 18 lines.
    const Screen& more = con.screenAt("more");
    EXPECT_EQ(textAt(more, 25, 1, 4), "More");
    EXPECT_EQ(textAt(more, 5, 1, 80), HEADINGS);
    EXPECT_EQ(textAt(more, 24, 12, 10), "Seller 018");
    // The totals then scroll the header away.
    const Screen& done = con.screenAt("done");
    // The 6 totals rows scroll the first six away (24 + 6 rows on 24), so Seller 001 rises from
    // row 7 to row 1; the totals are 18 × $100,000 and 18 × $1,000.
    EXPECT_EQ(textAt(done, 1, 12, 10), "Seller 001");
    EXPECT_EQ(textAt(done, 24, 1, 80),
              padded("           Total All        $ 1,800,000        Commissions $ 18,000.00"));
    EXPECT_EQ(textAt(done, 25, 1, 22), "Done. Press any key...");
}

TEST_F(CommissionReportTest, PrintedPagesHoldFiftyFourSalesAndStopForMoreTwiceEach) {
    load(numberedSales(78));
    everySaleReport();
    con.key('p');
    for (int k = 1; k <= 4; ++k) con.keyAt(100000 * k, key::Enter);
    commissionReport();

    ASSERT_EQ(con.keysLeft(), 0u);
    EXPECT_EQ(screensShowing("More"), 3);
    EXPECT_EQ(device.opens, 1);
    EXPECT_EQ(device.closes, 1);

    std::vector<std::string> lines = device.lines();
    // Page 1 has 6 header lines, 54 sales and a form feed line; page 2 has its header, the other
    // 24 sales, 6 totals lines and the closing form feed, 98 lines in all.
    ASSERT_EQ(lines.size(), 6u + 54 + 1 + 6 + 24 + 6 + 1);
    EXPECT_EQ(lines[0].substr(70), "Page 1 ");
    EXPECT_EQ(lines[4], HEADINGS);
    EXPECT_EQ(lines[60], "\x0C");
    EXPECT_EQ(lines[61].substr(70), "Page 2 ");
    EXPECT_EQ(lines[66], std::string(80, '-'));
    EXPECT_EQ(lines[91], std::string(80, '='));
    EXPECT_EQ(lines[96], "           Total All        $ 7,800,000        Commissions $ 78,000.00");
    EXPECT_EQ(lines[97], "\x0C");

    // Sale k and the keys pressed before it was printed: the menu, the
    // period and the destination, then one "More" after sales 18 and 42 of
    // page 1 and sale 18 of page 2.
    int k = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with("02-01-94")) continue;
        ++k;
        EXPECT_EQ(lines[i].substr(18, 3), std::to_string(1000 + k).substr(1));
        // Enter, F10 and 'p' come before any sale; each answered "More" adds one key, after sales
        // 18 and 42 and then at sale 72, since the screen count starts again with page 2's header
        // (6 + 18 = 24).
        auto expectedKeys = static_cast<std::size_t>(3 + (k > 18) + (k > 42) + (k > 72));
        EXPECT_EQ(device.keysAtWrite[i], expectedKeys) << "sale " << k;
        // "More" stays on the message line once it has been answered.
        EXPECT_EQ(TRIMBOTH(device.messageAtWrite[i]), k > 18 ? "More" : "Press any key to pause") << "sale " << k;
    }
    EXPECT_EQ(k, 78);
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
}

TEST_F(CommissionReportTest, EscAtAPauseStillPrintsTheTotalsAndTheClosingFormFeed) {
    load(numberedSales(10, 'L'));
    // Any key pauses while the lines go out; Esc then stops them.
    everySaleReport();
    // Upper-case 'P' picks the printer too; 'x' at point 3 lands while lines go out and pauses,
    // and Esc at point 4 answers the pause.
    con.key('P').keyAt(3, 'x').mark("paused").keyAt(4, key::Esc).mark("done").keyAt(100000, key::Enter);
    commissionReport();

    ASSERT_EQ(con.keysLeft(), 0u);
    EXPECT_EQ(textAt(con.screenAt("paused"), 25, 1, 25), "<Enter>=more   <Esc>=exit");
    EXPECT_EQ(textAt(con.screenAt("done"), 25, 1, 22), "Done. Press any key...");

    std::vector<std::string> lines = device.lines();
    ASSERT_GE(lines.size(), 6u + 1 + 6 + 1);
    // How many sales got out before Esc is not fixed; everything else is counted from it, with 6
    // header lines, 6 totals lines and 1 form feed.
    std::size_t sales = lines.size() - 6 - 6 - 1;
    EXPECT_LT(sales, 10u);
    for (std::size_t i = 6; i < 6 + sales; ++i) EXPECT_TRUE(lines[i].starts_with("02-01-94")) << lines[i];
    EXPECT_EQ(lines[6 + sales], std::string(80, '='));
    EXPECT_EQ(lines[8 + sales], "           Total Lists      $   " + std::to_string(sales) +
                                    "00,000        Commissions $  " + std::to_string(sales) + ",000.00");
    EXPECT_EQ(lines.back(), "\x0C");
    EXPECT_EQ(device.closes, 1);
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
}

TEST_F(CommissionReportTest, GivingUpOnAPrinterThatIsNotReadyGoesBack) {
    load(fixture());
    device.isReady = false;
    everySaleReport();
    // 'r' at the not-ready box, then Esc gives up.
    con.keys({'p', mark("not ready"), 'r', key::Esc});
    commissionReport();
    EXPECT_EQ(textAt(con.screenAt("not ready"), 15, 32, 18), "Printer NOT ready!");
    EXPECT_EQ(device.opens, 0);
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
    EXPECT_EQ(con.keysLeft(), 0u);
}

TEST_F(CommissionReportTest, APrinterFailingMidReportStopsItWithAMessage) {
    load(fixture());
    // Six header lines and two sale lines, one write each, so the ninth write fails.
    device.writesBeforeFailure = 8;  // the header and two sales
    everySaleReport();
    con.key('p').mark("message").keyAt(100000, key::Enter);
    commissionReport();

    std::string box = test::dump(con.screenAt("message"));
    EXPECT_NE(box.find("Printing stopped: paper jam"), std::string::npos) << box;
    // The failure message takes the place of "Done", and the device is still closed once.
    EXPECT_EQ(screensShowing("Done. Press any key..."), 0);
    EXPECT_EQ(device.lines().size(), 8u);
    EXPECT_EQ(device.closes, 1);
    EXPECT_TRUE(screen().cells == before.cells) << test::dump();
    EXPECT_EQ(con.keysLeft(), 0u);
}

TEST_F(CommissionReportTest, APdfOfTheReportHoldsWhatThePrinterGetsPageForPage) {
    shared().agentName = "Pat Agent";
    load(numberedSales(78));
    // The answers to "More" and "Done", later than any pause check.
    auto printReport = [&](long long from) {
        everySaleReport();
        con.key('p');
        for (int k = 1; k <= 4; ++k) con.keyAt(from + 100000 * k, key::Enter);
        commissionReport();
    };
    printReport(0);
    // The title joins the report's name, the agent and today in year-month-day form.
    ASSERT_EQ(device.job.title, "Commission report - Pat Agent - 1993-07-04");
    ASSERT_EQ(device.job.author, "Pat Agent");

    // The printout's style; the designed pages are the commands' tests'.
    ::setenv("LODEX_PDF_STYLE", "plain", 1);
    // The PDF printer writes into the test directory, naming the file after the job title with
    // ".pdf".
    std::unique_ptr<PrinterDevice> pdf = pdfPrinter(dir.string());
    setPrinter(pdf.get());
    printReport(1000000);
    const std::string file = (dir / (device.job.title + ".pdf")).string();
    ASSERT_TRUE(fs::exists(file)) << test::rowText(25);
    // The PDF's pages must hold the same text as the pages the recording printer got in the first
    // run.
    EXPECT_EQ(test::pdfPages(file), test::printedPages(device.bytes));
    EXPECT_EQ(test::pdfInfo(file, "Pages"), "2");
    EXPECT_EQ(test::pdfInfo(file, "Title"), device.job.title);
    // The message that ends the report says where the file went.
    // (The middle of a long path gives way on the 80 columns: the folder's
    // start and the end of the file's name show.)
    const std::string end = file.substr(file.size() - 20) + ". Press any key...";
    // The full message runs past 80 columns, so only a shortened line with the path's start, "..."
    // and the last 20 characters of the name plus the ending counts.
    ASSERT_GT(("Done. Saved as " + file + end).size(), 80u);
    int shown = 0;
    for (const Screen& s : con.screensAtKeys()) {
        std::string line = textAt(s, 25, 1, 80);
        if (line.starts_with("Done. Saved as " + file.substr(0, 5)) && line.find("...") != std::string::npos &&
            line.ends_with(end))
            ++shown;
    }
    EXPECT_EQ(shown, 1) << end;
    setPrinter(&device);
    ::unsetenv("LODEX_PDF_STYLE");
}

}  // namespace
}  // namespace lodex

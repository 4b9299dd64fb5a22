/*
 * Checks the LODEXCOM command-line program against the interactive commission report and against
 * its rules for output, refusals and errors. Each test writes commission records through the
 * LodexcomTest fixture, then runs the program in the fixture's folder and inspects its status,
 * standard output, standard error and the files left behind. Where the command's output is
 * compared with the screen's, the test first calls load(), installs a printer device, queues the
 * keys that choose and print the report, calls commissionReport() and clears the printer again
 * before reading what was printed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "commission_report_text.h"
#include "commissions/lodexcom_fixture.h"
#include "platform/printer.h"
#include "program_run.h"
#include "support/pdf_text.h"
#include "toolkit/keys.h"

namespace lodex {
namespace {

using test::runProgram;

// Fixes the company and agent names in the shared settings before each test, so the printout and
// the command's output carry the same heading.
class LodexcomCommands : public test::LodexcomTest {
protected:
    void SetUp() override {
        LodexcomTest::SetUp();
        shared().companyName = DEFAULT_COMPANY_NAME;
        shared().agentName = DEFAULT_AGENT_NAME;
    }
    // dir ends in a separator, since files are named as dir plus a bare name; this drops that last
    // character to give the folder path the program is started in.
    std::string folder() const { return dir.substr(0, dir.size() - 1); }
};

// Builds sale n with fields that vary by n. For n = 1 this gives last name "baker", side 'S' (1 %
// 3 == 1), price 1234567 cents ($12,345.67) and net 10007 cents ($100.07); every fifth sale gets a
// negative net of n * 101 cents, and when n % 3 == 2 the side byte is left as '\0'.
CommissionRecord sale(int n) {
    CommissionRecord r;
    static const char* const LAST_NAMES[] = {"Adams", "baker", "Cole", "Dunn", "Lee", "Zed", "M\x81ller"};
    set(r, commission::SELLER, "Seller" + std::to_string(n) + " " + LAST_NAMES[n % 7]);
    set(r, commission::BUYER, "Buyer " + std::to_string(n));
    set(r, commission::PROPERTY_LINE1, std::to_string(n) + " Elm Street");
    set(r, commission::SALE_DATE, "07041993");
    set(r, commission::LIST_OR_SELL, n % 3 == 0 ? 'L' : n % 3 == 1 ? 'S' : '\0');
    set(r, commission::SALE_PRICE, n * 1234567);
    set(r, commission::NET_TO_AGENT, n % 5 == 0 ? -n * 101 : n * 10007);
    return r;
}

TEST_F(LodexcomCommands, ReportIsThePrintedCommissionReport) {
    // 70 sales: two printed pages, the first broken after 54 sales.
    std::vector<CommissionRecord> sales;
    for (int n = 1; n <= 70; ++n) sales.push_back(sale(n));
    writeRecords(sales);
    load();
    std::string printed = dir + "printed.txt";
    std::unique_ptr<PrinterDevice> device = filePrinter(printed);
    setPrinter(device.get());
    // The printer, then the two "More" stops of page 1 and "Done".
    con.keys({key::Enter, key::F10});  // the commission report of every sale
    // The keyAt calls hold each Enter back until its time, so each one answers a prompt the report
    // is already waiting at rather than being used up early.
    con.key('P').keyAt(100000, key::Enter).keyAt(200000, key::Enter).keyAt(300000, key::Enter);
    commissionReport();
    setPrinter(nullptr);
    std::string job = test::readAll(printed);
    // A form feed followed by CR LF shows the job really broke to a second page.
    ASSERT_NE(job.find("\x0C\r\n"), std::string::npos);

    test::ProgramRun run = runProgram(folder(), "LODEXCOM", "report --data .");
    EXPECT_EQ(run.status, 0) << run.err;
    // The command must reproduce the printed job byte for byte, page ejects included.
    EXPECT_TRUE(run.out == job) << run.out;
    // The report must leave the sales file exactly as it was written: 70 whole records.
    EXPECT_EQ(fileBytes().size(), 70u * COMMISSION_RECORD_LENGTH);
}

// Starts from sale(1) and replaces only the date, side and the two cent amounts, so each test sale
// differs just in what the report totals.
CommissionRecord datedSale(const char* date, char side, std::int32_t priceCents, std::int32_t netCents) {
    CommissionRecord r = sale(1);
    set(r, commission::SALE_DATE, date);
    set(r, commission::LIST_OR_SELL, side);
    set(r, commission::SALE_PRICE, priceCents);
    set(r, commission::NET_TO_AGENT, netCents);
    return r;
}

// The designed report writes every amount in full, where the printed one
// marks those too wide for its columns; from the command and from the
// screen's printer alike.
TEST_F(LodexcomCommands, DesignedReportWritesEveryAmountInFull) {
    // List totals are the first sale alone ($123,456.78 and $12,345,678.90); sell totals are
    // $250,000.00 + $400,000.00 = $650,000.00 and $7,500.00 + $12,000.50 = $19,500.50; the overall
    // totals are $773,456.78 and $12,365,179.40.
    writeRecords({datedSale("03151993", 'L', 12345678, 1234567890), datedSale("03201993", 'S', 25000000, 750000),
                  datedSale("05021993", 'S', 40000000, 1200050)});
    load();
    test::ProgramRun text = runProgram(folder(), "LODEXCOM", "report --data .");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find('%'), std::string::npos) << "the printout marks the widest commission";

    test::ProgramRun pdf = runProgram(folder(), "LODEXCOM", "report --data . --format pdf -o c.pdf");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    const std::filesystem::path pdfs = dir + "pdfs";
    std::filesystem::create_directories(pdfs);
    std::unique_ptr<PrinterDevice> device = pdfPrinter(pdfs.string());
    setPrinter(device.get());
    // The printer, then "Done" (a key held back until the report waits for it).
    con.keys({key::Enter, key::F10});  // the commission report of every sale
    con.key('P').keyAt(100000, key::Enter);
    commissionReport();
    setPrinter(nullptr);
    // An empty path means the PDF printer wrote nothing, and its failure text is shown.
    ASSERT_FALSE(device->whereItWent().empty()) << device->failure().text();

    for (const std::string& path : {dir + "c.pdf", device->whereItWent()}) {
        SCOPED_TRACE(path);
        const std::string all = test::pdfText(path);
        EXPECT_EQ(all.find('%'), std::string::npos) << all;
        // Each sale, the list and sell totals and the overall ones.
        for (const char* amount : {"$123,456.78", "$12,345,678.90", "$250,000.00", "$7,500.00", "$400,000.00",
                                   "$12,000.50", "$650,000.00", "$19,500.50", "$773,456.78", "$12,365,179.40"})
            EXPECT_NE(all.find(amount), std::string::npos) << amount;
        EXPECT_NE(all.find("Page 1 of 1"), std::string::npos);
        // The chart of the two months with a sale.
        EXPECT_NE(all.find("Mar 93"), std::string::npos);
        EXPECT_NE(all.find("May 93"), std::string::npos);
        // Requires more than 2% ink in a band of page 1, the band where the chart is checked for.
        EXPECT_GT(test::pdfInkedShare(path, 1, 0.30, 0.45), 0.02);
    }
}

// Control bytes in a buyer's name are blanks in the report, as the printer
// gets them; only the report's own CR LF and page ejects remain.
TEST_F(LodexcomCommands, ReportTextHasNoControlByteOfARecord) {
    CommissionRecord r = sale(1);
    set(r, commission::BUYER,
        "B\x1B[2J\x07\t\x0C"
        "uyer");
    writeRecords({r});
    load();
    std::string printed = dir + "printed.txt";
    std::unique_ptr<PrinterDevice> device = filePrinter(printed);
    setPrinter(device.get());
    con.keys({key::Enter, key::F10});  // the commission report of every sale
    con.key('P').keyAt(100000, key::Enter);
    commissionReport();
    setPrinter(nullptr);
    std::string job = test::readAll(printed);

    test::ProgramRun run = runProgram(folder(), "LODEXCOM", "report");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out == job) << run.out;
    // ESC becomes one blank and BEL, tab and form feed three more, giving "B [2J   uyer".
    EXPECT_NE(run.out.find("B [2J   uyer"), std::string::npos) << run.out;
    for (char c : run.out) {
        auto b = static_cast<unsigned char>(c);
        // The only bytes below 32 allowed are the report's own CR, LF and form feed.
        EXPECT_TRUE(b >= 32 || c == '\r' || c == '\n' || c == '\f') << static_cast<int>(b);
    }
    test::ProgramRun csv = runProgram(folder(), "LODEXCOM", "report --format csv");
    EXPECT_NE(csv.out.find(",B [2J   uyer,"), std::string::npos) << csv.out;
}

// Sale 5 has a negative net of -505 cents and a blank side, so its row shows an empty side column
// and -5.05.
TEST_F(LodexcomCommands, ASellerASpreadsheetWouldRunIsATextUnlessRaw) {
    CommissionRecord r = sale(5);
    set(r, commission::SELLER, "=1+1");
    set(r, commission::BUYER, "-Buyer");
    writeRecords({r});
    test::ProgramRun exported = runProgram(folder(), "LODEXCOM", "export");
    // The negative amount stays a number.
    EXPECT_NE(exported.out.find("\r\n1,1993-07-04,'=1+1,5 Elm Street,,'-Buyer,"), std::string::npos) << exported.out;
    EXPECT_NE(exported.out.find(",-5.05,"), std::string::npos) << exported.out;
    test::ProgramRun raw = runProgram(folder(), "LODEXCOM", "export --raw");
    // --raw writes the fields unchanged.
    EXPECT_NE(raw.out.find("\r\n1,1993-07-04,=1+1,5 Elm Street,,-Buyer,"), std::string::npos) << raw.out;
    test::ProgramRun report = runProgram(folder(), "LODEXCOM", "report --format csv");
    EXPECT_NE(report.out.find("\r\nsale,1993-07-04,,'=1+1,'-Buyer,"), std::string::npos) << report.out;
    test::ProgramRun rawReport = runProgram(folder(), "LODEXCOM", "report --format csv --raw");
    EXPECT_NE(rawReport.out.find("\r\nsale,1993-07-04,,=1+1,-Buyer,"), std::string::npos) << rawReport.out;
}

// Each command names a file of the data folder as output; "./LODEX.CMM" checks that a path spelled
// another way is still recognised.
TEST_F(LodexcomCommands, ACommandNeverWritesAFileOfTheDataFolder) {
    writeRecords({sale(1)});
    const std::string sales = fileBytes();
    std::ofstream(dir + "LODEX.DTA") << "clients";
    std::ofstream(dir + "LODEX.CFG") << "settings";
    for (const char* args :
         {"export -o LODEX.DTA", "export -o LODEX.CFG", "report -o ./LODEX.CMM", "report --format pdf -o LODEX.DTA"}) {
        test::ProgramRun run = runProgram(folder(), "LODEXCOM", args);
        // Status 2 is the refusal of the arguments, given before anything is written.
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("a command never writes a data file"), std::string::npos) << args << run.err;
    }
    // The sales file and the two other data files keep their bytes.
    EXPECT_TRUE(fileBytes() == sales);
    EXPECT_EQ(test::readAll(dir + "LODEX.DTA"), "clients");
    EXPECT_EQ(test::readAll(dir + "LODEX.CFG"), "settings");
}

// Started from another folder, the commands take the settings from the file
// LODEX_CONFIG names, and never write over it.
TEST_F(LodexcomCommands, FromAnotherFolderTheSettingsFileNamedByTheEnvironmentIsRead) {
    writeRecords({sale(1)});
    const std::string other = dir + "elsewhere";
    std::filesystem::create_directory(other);
    const std::string settings = " 7 \r\n 112 \r\n 112 \r\nAcme Realty\r\nPat Agent\r\n .06 \r\n";
    std::ofstream(dir + "agent.cfg", std::ios::binary) << settings;
    const std::string env = "LODEX_CONFIG='" + dir + "agent.cfg'";

    // Without LODEX_CONFIG the program, started elsewhere, does not pick up the settings file
    // beside the data, so the company name is absent.
    test::ProgramRun plain = runProgram(other, "LODEXCOM", "report --data '" + dir + "'");
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find("Acme Realty"), std::string::npos);
    test::ProgramRun named = runProgram(other, "LODEXCOM", "report --data '" + dir + "'", env);
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_NE(named.out.find("Acme Realty"), std::string::npos) << named.out;
    EXPECT_NE(named.out.find("Pat Agent"), std::string::npos);

    // The file that LODEX_CONFIG names counts as a data file too, so writing the report over it is
    // refused.
    test::ProgramRun over = runProgram(other, "LODEXCOM", "report --data '" + dir + "' -o '" + dir + "agent.cfg'", env);
    EXPECT_EQ(over.status, 2);
    EXPECT_NE(over.err.find("a command never writes a data file"), std::string::npos) << over.err;
    EXPECT_EQ(test::readAll(dir + "agent.cfg"), settings);
    // Running from the other folder creates no settings file there.
    EXPECT_FALSE(std::filesystem::exists(other + "/LODEX.CFG"));
}

// Rows sort by byte order of the last name, so "Cole" and "Dunn" come before "baker". Sale 2's
// blank side is counted among the sells: 12345.67 + 24691.34 = 37037.01 and 100.07 + 200.14 =
// 300.21; the lists hold sale 3 alone.
TEST_F(LodexcomCommands, ReportAsCsvTotalsTheListsAndTheSells) {
    std::vector<CommissionRecord> sales = {sale(3), sale(1), sale(2)};
    writeRecords(sales);
    test::ProgramRun run = runProgram(folder(), "LODEXCOM", "report --format csv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "row,sale_date,list_or_sell,seller,buyer,property,sale_price,net_commission_to_agent\r\n"
              // By last name, upper case before lower.
              "sale,1993-07-04,,Seller2 Cole,Buyer 2,2 Elm Street,24691.34,200.14\r\n"
              "sale,1993-07-04,L,Seller3 Dunn,Buyer 3,3 Elm Street,37037.01,300.21\r\n"
              "sale,1993-07-04,S,Seller1 baker,Buyer 1,1 Elm Street,12345.67,100.07\r\n"
              "total lists,,,,,,37037.01,300.21\r\n"
              "total sells,,,,,,37037.01,300.21\r\n"
              "total all,,,,,,74074.02,600.42\r\n");
}

TEST_F(LodexcomCommands, ErrorsOfTheCommissionCommands) {
    // fileBytes sets what LODEX.CMM holds before the run; status is the expected exit code and
    // mention a text the error must contain.
    struct Case {
        std::string fileBytes;  // empty: no file
        std::string args;
        int status;
        std::string mention;
    };
    const Case cases[] = {
        {"", "report", 1, "LODEX.CMM: No such file"},
        {"", "export", 1, "LODEX.CMM: No such file"},
        {std::string(COMMISSION_RECORD_LENGTH + 1, '\0'), "export", 1, "LODEX.CMM: damaged"},
        {"", "report --format docx", 2, "docx"},
        {"", "payment --amount 1 --rate 1 --years 1", 2, "payment"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(cmmPath());
        if (!c.fileBytes.empty()) std::ofstream(cmmPath(), std::ios::binary) << c.fileBytes;
        test::ProgramRun run = runProgram(folder(), "LODEXCOM", c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.mention), std::string::npos) << c.args << ": " << run.err;
        // Each error is a single line ending in one newline.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        // A failed command never creates the sales file or removes it.
        EXPECT_EQ(std::filesystem::exists(cmmPath()), !c.fileBytes.empty()) << c.args;
    }
    // A device or a FIFO is refused at once, never read for ever.
    std::filesystem::remove(cmmPath());
    // Opening a FIFO for reading would wait for a writer, so the command must refuse it before
    // reading.
    ASSERT_EQ(::mkfifo(cmmPath().c_str(), 0600), 0);
    for (const char* command : {"report", "export"}) {
        test::ProgramRun fifo = runProgram(folder(), "LODEXCOM", command);
        EXPECT_EQ(fifo.status, 1) << command;
        EXPECT_NE(fifo.err.find("LODEX.CMM: not a regular file"), std::string::npos) << fifo.err;
    }
    std::filesystem::remove(cmmPath());

    // An empty file has nothing to report and is not given a sample record.
    std::ofstream(cmmPath(), std::ios::binary).flush();
    test::ProgramRun empty = runProgram(folder(), "LODEXCOM", "report");
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("No records to process"), std::string::npos) << empty.err;
    // The empty file stays empty after the failed report.
    EXPECT_EQ(fileBytes(), "");
}

TEST_F(LodexcomCommands, SalesBeyondTheIndexAreNeverLeftOutOfATotalUnsaid) {
    // The report totals every sale or none: 600 sales are refused, where
    // the first 500 alone would give a total that looks whole.
    std::vector<CommissionRecord> sales;
    for (int n = 1; n <= 600; ++n) sales.push_back(sale(n));
    writeRecords(sales);
    // No partial output: stdout stays empty and the export file is never created.
    for (const char* command : {"report", "report --format csv", "export -o sales.csv"}) {
        test::ProgramRun run = runProgram(folder(), "LODEXCOM", command);
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.out, "") << command;
        EXPECT_NE(run.err.find("LODEX.CMM: holds 600 records, more than the 500 the programs keep"), std::string::npos)
            << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "sales.csv"));

    sales.resize(500);
    writeRecords(sales);
    test::ProgramRun full = runProgram(folder(), "LODEXCOM", "report --format csv");
    EXPECT_EQ(full.status, 0) << full.err;
    // One header line, 500 sale rows and the three total rows.
    EXPECT_EQ(std::count(full.out.begin(), full.out.end(), '\n'), 1 + 500 + 3);
}

}  // namespace
}  // namespace lodex

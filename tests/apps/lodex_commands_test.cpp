/*
 * Drives the built LODEX program through runProgram, one command line at a time, and checks its
 * exit status, stdout, stderr and the files it writes. The reference for a text report is the job
 * the interactive screens send to a file printer: the LodexCommands fixture installs that printer,
 * and printedJob queues the keys that answer the viewer and the hardcopy prompt before it runs a
 * screen command. PDFs are read back through the pdfText, pdfPages, pdfInfo, pdfOutline and
 * pdfInkedShare helpers. Each fixture test calls start() to store its clients before it runs a
 * command that reads them. The free tests call scheduleCsv, BUILDAMORT, isCommand and
 * nearestCommandWord directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "clients/amortization.h"
#include "clients/client_screen_fixture.h"
#include "clients/mortgage.h"
#include "clients/reports.h"
#include "command_line.h"
#include "platform/printer.h"
#include "program_run.h"
#include "schedule_csv.h"
#include "support/full_disk.h"
#include "support/pdf_text.h"
#include "toolkit/keys.h"

namespace lodex {
namespace {

using test::runProgram;

// The commands against the same job printed from the screens into a file.
class LodexCommands : public test::ClientScreenTest {
protected:
    // The base setup runs first so that shared() and data exist. The company and agent names are
    // then fixed to their defaults, which gives the printed jobs a fixed header and makes the PDF
    // Author checked below equal DEFAULT_AGENT_NAME.
    void SetUp() override {
        ClientScreenTest::SetUp();
        shared().companyName = DEFAULT_COMPANY_NAME;
        shared().agentName = DEFAULT_AGENT_NAME;
        // The fixture owns the device, so it stays alive for as long as setPrinter holds a pointer
        // to it.
        device = filePrinter(printed());
        setPrinter(device.get());
    }
    void TearDown() override {
        // The printer is uninstalled before the base teardown, so nothing still points at the
        // device when it is destroyed with the fixture.
        setPrinter(nullptr);
        ClientScreenTest::TearDown();
    }

    std::string printed() const { return data.path + "printed.txt"; }
    // data.path ends in a separator, and this drops its last character: "/tmp/run/" gives
    // "/tmp/run". Most runs use that folder as their working directory.
    std::string dir() const { return data.path.substr(0, data.path.size() - 1); }

    // What the report of the command (F4 or F9) sends to the printer for
    // the current record, through the viewer and "Print hardcopy? Y".
    template <typename F>
    std::string printedJob(const ClientRecord& r, F command) {
        // The keys are queued before command() runs because the command reads them while it runs.
        // The callers remove printed() between two captures so that each returned string holds one
        // job only.
        lodex().current.record = r;
        con.key(key::Esc).key('Y');
        command();
        return test::fileBytes(printed());
    }

    // A buyer with incomes, debts and a tax bracket, so that every block of the
    // analysis has figures.
    static ClientRecord qualifiedBuyer() {
        // The six figures after the name are passed to loanClient as they are; the lines below add
        // the income, debt and tax fields that the analysis blocks need.
        ClientRecord r = loanClient("Mary Smith", 250000, 50000, 7.5f, 30, 3000, 900);
        set(r, client::BORROWER_INCOME_ANNUAL, 72000.0);
        set(r, client::COBORROWER_INCOME_ANNUAL, 30000.0);
        set(r, client::DUES_ANNUAL, 1200.0);
        set(r, client::CARD_BALANCES, 4000.0);
        set(r, client::OTHER_PAYMENTS, 350.0);
        set(r, client::TAX_BRACKET, 28.0);
        // Called after the last set so that whatever it derives sees every figure set above.
        refreshQualification(r);
        return r;
    }

    std::unique_ptr<PrinterDevice> device;
};

// A loan of 80000 at 8% over 30 years, with the 587.01 payment that the payment command prints for
// those figures and a first payment date stored as MMDDYYYY. An empty name or property is stored
// as given.
ClientRecord loan(const std::string& name, const std::string& property) {
    ClientRecord r;
    set(r, client::CLIENT_NAME, name);
    set(r, client::PROPERTY, property);
    set(r, client::MORTGAGE_AMOUNT, 80000.0);
    set(r, client::INTEREST_RATE, 8.0f);
    set(r, client::TERM, 30.0f);
    set(r, client::PAYMENT_PI, 587.01);
    set(r, client::FIRST_PAYMENT_DATE, "01011994");
    return r;
}

// For each case, the schedule command given the same loan figures must write exactly the bytes the
// screen prints for the record.
TEST_F(LodexCommands, ScheduleIsTheAmortizationJobOfTheseFigures) {
    struct Case {
        std::string extraArgs;
        ClientRecord record;
    };
    // The second case passes ü on the command line as UTF-8, while the record holds the code page
    // 437 byte 0x81; the two outputs must still match byte for byte.
    const Case cases[] = {
        {"", loan("", "")},
        {"--client 'Mary M\xC3\xBCller' --property '12 Elm Street'", loan("Mary M\x81ller", "12 Elm Street")},
    };
    // No stored clients are needed, because the schedule command takes every figure from its
    // arguments.
    start();
    for (const Case& c : cases) {
        // Removed so that this case's capture does not also hold the previous case's job.
        std::filesystem::remove(printed());
        std::string job = printedJob(c.record, amortizationCommand);
        // A lower bound on the capture's size, so a failed or empty print cannot pass as an equal
        // output; 360 payment lines exceed it.
        ASSERT_GT(job.size(), 30000u);
        test::ProgramRun run =
            runProgram(dir(), "LODEX", "schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 " + c.extraArgs);
        EXPECT_EQ(run.status, 0) << run.err;
        // EXPECT_TRUE on == keeps a failure message to the first 800 characters rather than a diff
        // of two long reports.
        EXPECT_TRUE(run.out == job) << c.extraArgs << "\n" << run.out.substr(0, 800);
    }
}

TEST_F(LodexCommands, ReportsOfAStoredClientAreTheJobsOfF4AndF9) {
    ClientRecord smith = loanClient("Mary Smith", 100000, 20000, 8, 30, 1200, 600);
    ClientRecord smithers = loanClient("John Smithers", 250000, 50000, 7.125f, 15);
    set(smith, client::BORROWER_INCOME_MONTHLY, 4000.0);
    set(smith, client::TAX_BRACKET, 28.0);
    // Both clients go into the client file that the report command reads.
    start({smith, smithers});

    std::string analysis = printedJob(smith, analysisCommand);
    // Cleared between the two captures so that the schedule job holds no part of the analysis job.
    std::filesystem::remove(printed());
    std::string schedule = printedJob(smithers, amortizationCommand);

    // "mary smith" differs from the stored name only in case and still selects Mary Smith. "--data
    // ." is taken relative to the working directory dir().
    test::ProgramRun a = runProgram(dir(), "LODEX", "report analysis --client 'mary smith' --data .");
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_TRUE(a.out == analysis) << a.out;
    // A part of the name is enough when it fits one client only.
    test::ProgramRun s = runProgram(dir(), "LODEX", "report schedule --client Smithers --data " + data.path);
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_TRUE(s.out == schedule) << s.out.substr(0, 800);
    // The same to a file.
    test::ProgramRun f = runProgram(dir(), "LODEX", "report schedule --client smithers --data . -o out.txt");
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(f.out, "");
    EXPECT_TRUE(test::fileBytes(data.path + "out.txt") == schedule);
}

// A PDF from the command line is the text report on its pages, titled as
// the print job; never sent to a terminal.
TEST_F(LodexCommands, PlainPdfHoldsTheTextReportPageForPage) {
    // One client, which "--client smith" selects.
    start({loanClient("Mary Smith", 100000, 20000, 8, 30)});
    test::ProgramRun text = runProgram(dir(), "LODEX", "report schedule --client smith");
    ASSERT_EQ(text.status, 0) << text.err;
    test::ProgramRun pdf =
        runProgram(dir(), "LODEX", "report schedule --client smith --format pdf --style plain -o s.pdf");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    std::string path = data.path + "s.pdf";
    // printedPages splits the text job into its pages, and the plain PDF must hold the same lines
    // on the same pages.
    test::PageLines pages = test::printedPages(text.out);
    EXPECT_EQ(test::pdfPages(path), pages);
    EXPECT_EQ(test::pdfInfo(path, "Pages"), std::to_string(pages.size()));
    // The title joins the report's name, the client's name and a day written as YYYY-MM-DD.
    EXPECT_EQ(test::pdfInfo(path, "Title"), "Amortization schedule - Mary Smith - 1993-07-04");

    // The environment asks for the plain style as --style does.
    ::setenv("LODEX_PDF_STYLE", "plain", 1);
    test::ProgramRun byEnvironment = runProgram(dir(), "LODEX", "report schedule --client smith --format pdf -o e.pdf");
    ::unsetenv("LODEX_PDF_STYLE");
    ASSERT_EQ(byEnvironment.status, 0) << byEnvironment.err;
    EXPECT_EQ(test::pdfPages(data.path + "e.pdf"), pages);

    // To a pipe it goes as it is; the bytes are a PDF.
    test::ProgramRun piped = runProgram(dir(), "LODEX", "report analysis --client smith --format pdf");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.substr(0, 5), "%PDF-");
}

// The words of a text, a dollar sign before and a percent sign after a
// figure left off.
std::set<std::string> wordsOf(const std::string& text) {
    // A set, so each word is kept once however often the PDF repeats it.
    std::set<std::string> words;
    std::istringstream in(text);
    // Splitting on whitespace; a figure the PDF draws in two pieces would not be found as one
    // word.
    for (std::string w; in >> w;) {
        if (w.starts_with("$")) w.erase(0, 1);
        // At most one trailing character goes, a percent sign or a comma, and inner commas stay:
        // "$1,234.56," gives "1,234.56" and "8.000%" gives "8.000". Figures then keep their
        // thousands separators, as the regexes of the tests match them.
        if (w.ends_with("%") || w.ends_with(",")) w.pop_back();
        words.insert(w);
    }
    return words;
}

TEST_F(LodexCommands, DesignedScheduleCarriesEveryFigureOfTheTextReport) {
    start({loanClient("Mary Smith", 100000, 20000, 8, 30)});
    test::ProgramRun text = runProgram(dir(), "LODEX", "report schedule --client smith");
    ASSERT_EQ(text.status, 0) << text.err;
    // Without --style the PDF is the designed one, which is laid out differently from the printed
    // page, so only its figures and markers are compared.
    test::ProgramRun pdf = runProgram(dir(), "LODEX", "report schedule --client smith --format pdf -o s.pdf");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    const std::string path = data.path + "s.pdf";

    const std::set<std::string> words = wordsOf(test::pdfText(path));
    // Matches an amount with a decimal point, thousands commas allowed (for example "79,746.32"),
    // or a date written MM-DD-YYYY. Whole numbers such as payment numbers are not matched, so they
    // are not checked.
    const std::regex figure(R"(\d[\d,]*\.\d+|\d\d-\d\d-\d{4})");
    int figures = 0;
    // ++figures sits in the loop's step, so figures ends as the number of matches whether or not
    // each one was found.
    for (std::sregex_iterator m(text.out.begin(), text.out.end(), figure), end; m != end; ++m, ++figures)
        EXPECT_TRUE(words.contains(m->str())) << m->str();
    // A floor of five decimal figures for each of 360 payment rows, so that a regex that matched
    // little cannot pass as a full check.
    EXPECT_GT(figures, 360 * 5);

    // Page n of N on each page, N being the pages there are.
    const std::string pages = test::pdfInfo(path, "Pages");
    const int count = std::stoi(pages);
    EXPECT_GT(count, 5);
    const std::string all = test::pdfText(path);
    // Each page must carry its own "Page n of N", and the check after the loop shows that no page
    // numbers itself past N.
    for (int n = 1; n <= count; ++n)
        EXPECT_NE(all.find("Page " + std::to_string(n) + " of " + pages), std::string::npos) << n;
    EXPECT_EQ(all.find("Page " + std::to_string(count + 1) + " of"), std::string::npos);
    // No LODEX_PAPER is set in this test, and the page is US letter.
    EXPECT_EQ(test::pdfInfo(path, "Page size"), "612 x 792 pts (letter)");
    EXPECT_EQ(test::pdfInfo(path, "Author"), DEFAULT_AGENT_NAME);
    // The two string literals join at compile time, so the expected Creator is "LODEX " followed
    // by LODEX_VERSION.
    EXPECT_EQ(test::pdfInfo(path, "Creator"), "LODEX " LODEX_VERSION);

    // An outline entry for each year the text report totals.
    std::vector<std::string> years;
    // Each year total line of the text report gives its four-digit year, in the order the report
    // prints them.
    const std::regex total(R"(Total for +(\d{4}))");
    for (std::sregex_iterator m(text.out.begin(), text.out.end(), total), end; m != end; ++m)
        years.push_back((*m)[1].str());
    // 360 monthly payments give 31 year totals here, one more than the term's years, as the
    // payments run into a 31st calendar year.
    EXPECT_EQ(years.size(), 31u);
    // The outline must list exactly those years in the same order, with no entry missing or added.
    EXPECT_EQ(test::pdfOutline(path), years);

    // The chart of each year's principal and interest, under the summary.
    EXPECT_GT(test::pdfInkedShare(path, 1, 0.38, 0.55), 0.1);
}

TEST_F(LodexCommands, DesignedAnalysisIsOnePageWithEveryFigureOfTheTextReport) {
    // qualifiedBuyer fills every block of the analysis, so its figures can all be checked.
    start({qualifiedBuyer()});
    test::ProgramRun text = runProgram(dir(), "LODEX", "report analysis --client smith");
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* paper : {"letter", "a4"}) {
        // Each failure below is labelled with the paper it happened on.
        SCOPED_TRACE(paper);
        ::setenv("LODEX_PAPER", paper, 1);
        test::ProgramRun pdf = runProgram(dir(), "LODEX", "report analysis --client smith --format pdf -o a.pdf");
        ::unsetenv("LODEX_PAPER");
        ASSERT_EQ(pdf.status, 0) << pdf.err;
        const std::string path = data.path + "a.pdf";
        EXPECT_EQ(test::pdfInfo(path, "Pages"), "1");
        std::string all = test::pdfText(path);
        // The words are taken before the newlines are replaced; wordsOf splits on any whitespace,
        // so the order does not change the result.
        const std::set<std::string> words = wordsOf(all);
        // With newlines made blanks, a phrase that wraps onto a second line is still found by
        // find.
        std::replace(all.begin(), all.end(), '\n', ' ');
        const std::regex figure(R"(\d[\d,]*\.\d+|\d\d-\d\d-\d{4})");
        int figures = 0;
        for (std::sregex_iterator m(text.out.begin(), text.out.end(), figure), end; m != end; ++m, ++figures)
            EXPECT_TRUE(words.contains(m->str())) << m->str();
        // A floor of 30 decimal figures, so the check above covers a real analysis.
        EXPECT_GE(figures, 30);
        EXPECT_NE(all.find("Page 1 of 1"), std::string::npos);
        EXPECT_NE(all.find("should be used for comparison only."), std::string::npos);
        // The chart of the loan over its term, above the disclaimer.
        EXPECT_GT(test::pdfInkedShare(path, 1, 0.70, 0.82), 0.03);
    }
}

TEST_F(LodexCommands, DesignedPagesOnA4) {
    start({loanClient("Mary Smith", 100000, 20000, 8, 30)});
    ::setenv("LODEX_PAPER", "a4", 1);
    test::ProgramRun pdf = runProgram(dir(), "LODEX", "report schedule --client smith --format pdf -o s.pdf");
    ::unsetenv("LODEX_PAPER");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    // A4 as the PDF info tool reports it, in points.
    EXPECT_EQ(test::pdfInfo(data.path + "s.pdf", "Page size"), "595.276 x 841.89 pts (A4)");
}

// The glyphs of code page 437 in a record (accents, currency signs, a
// fraction, shades and box drawing) come out on the designed pages as the
// screen shows them, in the text and in the document information.
TEST_F(LodexCommands, DesignedPagesShowTheCodePagesGlyphs) {
    // The literal is split after \xA4 because a hex escape takes every hex digit that follows it;
    // "\xA4ez" would read the 'e' as part of the escape.
    const std::string name =
        "M\x81\xA4"
        "ez \x82\x9C\x9D\xAB\xB0\xB1\xB2\xDB\xC9\xCD\xBB";
    // The same glyphs as UTF-8, one for each code page 437 byte of the name.
    const std::string shown = "Müñez é£¥½░▒▓█╔═╗";
    start({loanClient(name, 100000, 20000, 8, 30)});
    for (const char* report : {"schedule", "analysis"}) {
        SCOPED_TRACE(report);
        test::ProgramRun pdf =
            runProgram(dir(), "LODEX", std::string("report ") + report + " --client ez --format pdf -o d.pdf");
        ASSERT_EQ(pdf.status, 0) << pdf.err;
        std::string all = test::pdfText(data.path + "d.pdf");
        std::replace(all.begin(), all.end(), '\n', ' ');
        // Newlines were made blanks above, so the name is found whole, followed by a blank, after
        // "Prepared for".
        EXPECT_NE(all.find("Prepared for " + shown + " "), std::string::npos) << all;
        // The client's name is also the Subject of the document information, converted the same
        // way.
        EXPECT_EQ(test::pdfInfo(data.path + "d.pdf", "Subject"), shown);
    }
}

// A control byte in a record text reaches no reader: the text is the
// printer's bytes, where it is a blank; the PDF and the CSV show a blank too.
TEST_F(LodexCommands, ControlBytesOfARecordAreBlanksInEveryOutput) {
    // ESC, 0x01 and 0x07 are control bytes; "[2JX" is plain text that stays.
    ClientRecord esc = loanClient("Esc\x1B[2JX\x01\x07", 100000, 20000, 8, 30);
    start({esc});
    std::string job = printedJob(esc, analysisCommand);
    // Each control byte becomes one blank in the printed job: ESC after "Esc" gives the blank
    // before "[2J", and 0x01 and 0x07 give the two blanks after "X".
    ASSERT_NE(job.find("Esc [2JX  "), std::string::npos);

    test::ProgramRun text = runProgram(dir(), "LODEX", "report analysis --client esc");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out == job) << text.out;
    // None of the three control bytes is left in the command's text output.
    EXPECT_EQ(text.out.find_first_of("\x1B\x01\x07"), std::string::npos);

    test::ProgramRun pdf =
        runProgram(dir(), "LODEX", "report analysis --client esc --format pdf --style plain -o a.pdf");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    // The plain PDF is compared with the screen's job, which already holds the blanks.
    EXPECT_EQ(test::pdfPages(data.path + "a.pdf"), test::printedPages(job));
    test::ProgramRun designed = runProgram(dir(), "LODEX", "report analysis --client esc --format pdf -o d.pdf");
    ASSERT_EQ(designed.status, 0) << designed.err;
    EXPECT_NE(test::pdfText(data.path + "d.pdf").find("Prepared for Esc [2JX "), std::string::npos);

    test::ProgramRun csv = runProgram(dir(), "LODEX", "report analysis --client esc --format csv");
    // The CSV row ends right after "X": the text is trimmed, as csvText trims, so the two blanks
    // from the control bytes are gone.
    EXPECT_NE(csv.out.find("client_name,Esc [2JX\r\n"), std::string::npos) << csv.out;
    test::ProgramRun exported = runProgram(dir(), "LODEX", "export");
    // The export lists the client as record 1, with the same blanks in its name.
    EXPECT_NE(exported.out.find("\r\n1,Esc [2JX,"), std::string::npos) << exported.out;
}

// The printer's bytes (code page 437) for a file or a pipe, UTF-8 for a
// terminal, and either when asked for.
TEST_F(LodexCommands, TextIsUtf8OnATerminalAndThePrintersBytesElsewhere) {
    start({loanClient("Ren\x82 M\x81ller", 100000, 20000, 8, 30)});
    // 0x82 is é and 0x81 is ü in code page 437; the UTF-8 string is the same name.
    const std::string cp437 = "Ren\x82 M\x81ller", utf8 = "Ren\xC3\xA9 M\xC3\xBCller";
    struct Case {
        std::string args;
        bool utf8;
    };
    // Output captured through a pipe is code page 437 by default; --encoding utf-8 applies to a
    // file given with -o too, and to a name typed on the schedule command line.
    const Case cases[] = {
        {"report schedule --client ren", false},
        {"report schedule --client ren --encoding utf-8", true},
        {"report schedule --client ren --encoding cp437", false},
        {"report schedule --client ren --encoding utf-8 -o s.txt", true},
        {"schedule --amount 1000 --rate 8 --years 1 --first 01-01-1994 --client 'Ren\xC3\xA9 M\xC3\xBCller' "
         "--encoding utf-8",
         true},
    };
    for (const Case& c : cases) {
        test::ProgramRun run = runProgram(dir(), "LODEX", c.args);
        EXPECT_EQ(run.status, 0) << c.args << run.err;
        // A case with "-o s.txt" is checked in the file, and every other case in stdout.
        std::string out = c.args.find("-o s.txt") != std::string::npos ? test::fileBytes(data.path + "s.txt") : run.out;
        EXPECT_NE(out.find(c.utf8 ? utf8 : cp437), std::string::npos) << c.args;
        // Each output must hold one form of the name and not the other.
        EXPECT_EQ(out.find(c.utf8 ? cp437 : utf8), std::string::npos) << c.args;
    }
    test::ProgramRun bad = runProgram(dir(), "LODEX", "report schedule --client ren --encoding latin1");
    // An unknown encoding is an argument error: status 2, with the value given in the message.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("latin1"), std::string::npos) << bad.err;

    // On a terminal, UTF-8 without asking: the last line of the analysis
    // ends in code page 437's 255, a non-breaking blank there.
    std::string typescript = data.path + "typescript";
    // script -qec runs the command under a pseudo-terminal and records what it writes into the
    // typescript file. Its own stdout goes to /dev/null and its stdin comes from /dev/null, and
    // LODEX_TODAY is fixed in the command line because std::system does not go through runProgram.
    std::string line = "cd '" + dir() + "' && LODEX_TODAY=1993-07-04 script -qec '" + LODEX_BINARY_DIR +
                       "/LODEX report analysis --client ren' '" + typescript + "' >/dev/null </dev/null";
    ASSERT_EQ(std::system(line.c_str()), 0);
    std::string seen = test::fileBytes(typescript);
    EXPECT_NE(seen.find(utf8), std::string::npos) << seen;
    EXPECT_EQ(seen.find(cp437), std::string::npos);
    // No raw 0xFF byte reaches the terminal; code page 437's 255 is converted like every other
    // byte.
    EXPECT_EQ(seen.find('\xFF'), std::string::npos);
}

TEST_F(LodexCommands, ACommandNeverWritesAFileOfTheDataFolder) {
    start({loanClient("Mary Smith", 100000, 20000, 8, 30)});
    // A second data folder, d, that some of the commands below read with --data.
    const std::string folder = data.path + "d/";
    std::filesystem::create_directory(folder);
    // d gets its own copy of the client file so that export and report can read it there.
    std::filesystem::copy_file(data.clientFile(), folder + "LODEX.DTA");
    // The bytes each data file must still hold at the end. LODEX.DTA is listed but never written,
    // since it is the fixture's real client file, which is checked apart.
    const std::map<std::string, std::string> before = {{"LODEX.DTA", "clients"},  {"LODEX.CMM", "sales"},
                                                       {"LODEX.CFG", "settings"}, {"LODEX.LCK", "lock"},
                                                       {"d/LODEX.CMM", "sales"},  {"d/LODEX.CFG", "settings"}};
    for (const auto& [name, bytes] : before)
        if (name != "LODEX.DTA") test::writeBytes(data.path + name, bytes);
    // lock-link is a second name for the same file as LODEX.LCK, so writing through it would
    // change the lock file.
    std::filesystem::create_hard_link(data.path + "LODEX.LCK", data.path + "lock-link");
    // A relative symlink target resolves from the link's own folder, so cmm-link points at
    // d/LODEX.CMM.
    std::filesystem::create_symlink("d/LODEX.CMM", data.path + "cmm-link");
    // A link to a data file not there yet would make one.
    std::filesystem::create_symlink("d/LODEX.LCK", data.path + "to-be-made");
    const std::string clients = test::fileBytes(data.clientFile());
    // Each pair is a command that must be refused and the text its message must contain. Through
    // the links, the message names the data file behind the link: d/LODEX.CMM for cmm-link,
    // LODEX.LCK for lock-link and d/LODEX.LCK for the link whose target is not there yet.
    const std::pair<std::string, std::string> cases[] = {
        {"schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 -o LODEX.DTA", "LODEX.DTA"},
        {"schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 -o ./LODEX.CFG", "LODEX.CFG"},
        {"export -o LODEX.DTA", "LODEX.DTA"},
        {"export --data d/ -o d/LODEX.CMM", "d/LODEX.CMM"},
        {"export --data d -o cmm-link", "d/LODEX.CMM"},
        {"report analysis --client smith -o lock-link", "LODEX.LCK"},
        {"report schedule --client smith --data d --format pdf -o LODEX.CFG", "LODEX.CFG"},
        {"export -o ''", "no file name"},
        {"export -o to-be-made", "d/LODEX.LCK"},
    };
    // Every refusal is an argument error: status 2, and one line on stderr, whose first newline is
    // its last character.
    for (const auto& [args, mention] : cases) {
        test::ProgramRun run = runProgram(dir(), "LODEX", args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find(mention), std::string::npos) << args << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    EXPECT_TRUE(test::fileBytes(data.clientFile()) == clients);
    // The dangling link's target was not created by the refused export.
    EXPECT_FALSE(std::filesystem::exists(folder + "LODEX.LCK"));
    for (const auto& [name, bytes] : before) {
        if (name != "LODEX.DTA") {
            EXPECT_EQ(test::fileBytes(data.path + name), bytes) << name;
        }
    }
}

// A full disk ends the output with nothing changed: the previous file stays
// as it was, and the message names the file.
TEST_F(LodexCommands, AnOutputThatCannotBeWrittenLeavesThePreviousOneWhole) {
    start({loanClient("Mary Smith", 100000, 20000, 8, 30)});
    // One case each for CSV, PDF and text output.
    for (const char* args : {"export -o out.csv", "report schedule --client smith --format pdf -o out.pdf",
                             "report schedule --client smith -o out.txt"}) {
        // The output's name is the last word of the command line.
        std::string out = std::string(args).substr(std::string(args).rfind(' ') + 1);
        const std::string previous(8000, 'p');
        // An earlier file of 8000 bytes lies where each output goes, so the test can see whether
        // the failed run changed it.
        test::writeBytes(data.path + out, previous);
        test::ProgramRun run;
        {
            test::FullDisk full(300);
            run = runProgram(dir(), "LODEX", args);
        }
        // A write failure is status 1, apart from the status 2 of bad arguments.
        EXPECT_EQ(run.status, 1) << args;
        // The message names the output file, then gives the reason as the system reports it.
        EXPECT_NE(run.err.find(out + ": File too large"), std::string::npos) << args << ": " << run.err;
        EXPECT_TRUE(test::fileBytes(data.path + out) == previous) << args;
        // Without the limit the same command succeeds and replaces the earlier file, which shows
        // that the failure came from the limit.
        EXPECT_EQ(runProgram(dir(), "LODEX", args).status, 0) << args;
        EXPECT_FALSE(test::fileBytes(data.path + out) == previous) << args;
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir())) names.push_back(e.path().filename().string());
    // No name holding ".tmp" is left in the folder after the failed and the successful runs.
    for (const std::string& n : names) EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
}

// A text a spreadsheet would run is marked as a text; --raw leaves it.
TEST_F(LodexCommands, ACsvTextIsNeverAFormula) {
    // A client name that a spreadsheet would run as a formula.
    start({loanClient("=HYPERLINK(\"http://x\",\"Smith\")", 100000, 20000, 8, 30)});
    test::ProgramRun guarded = runProgram(dir(), "LODEX", "export");
    // The row of record 1 gives the name as a quoted field that starts with an apostrophe, with
    // each inner quote doubled, followed by the property and date columns.
    EXPECT_NE(guarded.out.find("\r\n1,\"'=HYPERLINK(\"\"http://x\",12 Elm Street,1993-06-15,"), std::string::npos)
        << guarded.out;
    // --raw writes the text as it is, with no apostrophe in front.
    test::ProgramRun raw = runProgram(dir(), "LODEX", "export --raw");
    EXPECT_NE(raw.out.find("\r\n1,\"=HYPERLINK("), std::string::npos) << raw.out;
    // "hyperlink" is a part of the name, and it fits the one client.
    test::ProgramRun analysis = runProgram(dir(), "LODEX", "report analysis --client hyperlink --format csv");
    EXPECT_NE(analysis.out.find("client_name,\"'=HYPERLINK("), std::string::npos) << analysis.out;
    test::ProgramRun rawAnalysis = runProgram(dir(), "LODEX", "report analysis --client hyperlink --format csv --raw");
    EXPECT_NE(rawAnalysis.out.find("client_name,\"=HYPERLINK("), std::string::npos) << rawAnalysis.out;
}

TEST_F(LodexCommands, ANameThatIsNotOneClientListsTheCandidates) {
    start({loanClient("Mary Smith", 100000, 20000, 8, 30), loanClient("John Smithers", 100000, 0, 8, 30),
           loanClient("Ann Lee", 100000, 0, 8, 30)});
    // "smith" is a part of two names, Mary Smith and John Smithers, so no report is made.
    test::ProgramRun ambiguous = runProgram(dir(), "LODEX", "report analysis --client smith");
    EXPECT_EQ(ambiguous.status, 2);
    EXPECT_EQ(ambiguous.out, "");
    // Each candidate is listed with its number in the client list; Ann Lee, whose name does not
    // contain "smith", is left out.
    EXPECT_NE(ambiguous.err.find(" 1   Mary Smith"), std::string::npos) << ambiguous.err;
    EXPECT_NE(ambiguous.err.find(" 2   John Smithers"), std::string::npos) << ambiguous.err;
    EXPECT_EQ(ambiguous.err.find("Ann Lee"), std::string::npos) << ambiguous.err;

    // A name that fits no client lists every client instead.
    test::ProgramRun unknown = runProgram(dir(), "LODEX", "report schedule --client Jones");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("Jones"), std::string::npos) << unknown.err;
    for (const char* name : {"Mary Smith", "John Smithers", "Ann Lee"})
        EXPECT_NE(unknown.err.find(name), std::string::npos) << unknown.err;

    // An exact name wins over the names that contain it.
    EXPECT_EQ(runProgram(dir(), "LODEX", "report analysis --client 'MARY SMITH'").status, 0);
}

TEST_F(LodexCommands, TwoClientsOfOneNameAreToldApartByTheirNumber) {
    ClientRecord first = loanClient("Mary Smith", 100000, 20000, 8, 30);
    ClientRecord second = loanClient("Mary Smith", 250000, 50000, 7.125f, 15);
    set(second, client::PROPERTY, "7 Oak Lane");
    // Records 1 and 2 share one name; the third record's name holds the code page 437 letters é
    // and ü.
    start({first, second, loanClient("Ren\x82 M\x81ller", 90000, 0, 8, 30)});

    // The exact name fits two clients, so the message points to --record and lists both numbers.
    test::ProgramRun both = runProgram(dir(), "LODEX", "report analysis --client 'Mary Smith'");
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--record"), std::string::npos) << both.err;
    EXPECT_NE(both.err.find(" 1   Mary Smith"), std::string::npos) << both.err;
    EXPECT_NE(both.err.find(" 2   Mary Smith"), std::string::npos) << both.err;

    std::string analysis = printedJob(second, analysisCommand);
    // Record 2 is the second client stored, and its analysis must be the screen's job byte for
    // byte.
    test::ProgramRun byNumber = runProgram(dir(), "LODEX", "report analysis --record 2");
    EXPECT_EQ(byNumber.status, 0) << byNumber.err;
    EXPECT_TRUE(byNumber.out == analysis) << byNumber.out;

    // Zero, one past the three clients, a word, a negative number and a number too large for most
    // integer types are all refused with the same range message.
    for (const char* record : {"0", "4", "abc", "-1", "99999999999"}) {
        test::ProgramRun bad = runProgram(dir(), "LODEX", std::string("report analysis --record ") + record);
        EXPECT_EQ(bad.status, 2) << record;
        EXPECT_NE(bad.err.find("the client list numbers them 1 to 3"), std::string::npos) << bad.err;
    }

    // Letters beyond ASCII match in either case, as code page 437 has them.
    for (const char* name : {"M\xC3\x9CLLER", "REN\xC3\x89", "m\xC3\xbcller"}) {
        test::ProgramRun folded = runProgram(dir(), "LODEX", std::string("report analysis --client '") + name + "'");
        EXPECT_EQ(folded.status, 0) << name << ": " << folded.err;
    }
}

TEST_F(LodexCommands, PaymentIsTheMortgageScreensPayment) {
    // Each line of stdout is the payment with two decimals and a newline.
    const std::pair<std::string, std::string> cases[] = {
        {"--amount 80000 --rate 8 --years 30", "587.01\n"},
        {"--amount 80000 --rate 8 --years .5", "13646.17\n"},
        {"--amount 99999999 --rate 25 --years 30", "2084578.62\n"},
    };
    for (const auto& [args, out] : cases) {
        // Run from data.path, with its trailing separator, as the working folder.
        test::ProgramRun run = runProgram(data.path, "LODEX", "payment " + args);
        EXPECT_EQ(run.status, 0) << args << run.err;
        EXPECT_EQ(run.out, out) << args;
    }
}

// Installed without the PDF printer, or without the libraries it needs, the
// program still prints text; a PDF is refused with one line saying what it
// needs.
TEST_F(LodexCommands, WithoutThePdfPrinterTextIsWrittenAndAPdfSaysWhatItNeeds) {
    // A bin folder with only a copy of the program, so nothing else lies beside it.
    const std::string bin = data.path + "bin";
    std::filesystem::create_directory(bin);
    std::filesystem::copy_file(std::string(LODEX_BINARY_DIR) + "/LODEX", bin + "/LODEX");
    // Run through the shell so that stderr can be sent to err.txt; LODEX_TODAY is fixed in the
    // command line for the same reason.
    const std::string compare = "cd '" + data.path + "' && LODEX_TODAY=1993-07-04 '" + bin +
                                "/LODEX' compare --amount 100000 --rate 6 --years 30";
    struct Case {
        const char* renderer;  // the file beside the program, or nullptr for none
        const char* said;
    };
    // The first case leaves no library beside the program; the second puts a file of plain text
    // there under the library's name, which cannot be loaded as one.
    for (Case c : {Case{nullptr, "PDF output needs liblodex-pdf.so, which is not installed beside the program"},
                   Case{"not a library",
                        "PDF output needs the PDF printer's libraries (cairo and pango), which "
                        "cannot be loaded: "}}) {
        SCOPED_TRACE(c.said);
        // For the second case, the text is written into the file named as the library before the
        // two runs.
        if (c.renderer) std::ofstream(bin + "/liblodex-pdf.so") << c.renderer;
        // std::system gives a wait status, and WEXITSTATUS takes the program's exit code from it.
        int text = std::system((compare + " -o compare.txt 2>err.txt").c_str());
        EXPECT_EQ(WEXITSTATUS(text), 0) << test::readAll(data.path + "err.txt");
        // Text output still works whatever is beside the program.
        EXPECT_NE(test::readAll(data.path + "compare.txt").find("L O A N   C O M P A R I S O N"), std::string::npos);
        int pdf = std::system((compare + " --format pdf -o compare.pdf 2>err.txt").c_str());
        EXPECT_EQ(WEXITSTATUS(pdf), 1);
        // rfind with a start position of 0 can only match at the start, so this checks that the
        // message begins with the program's name, the output's name and the reason.
        EXPECT_EQ(test::readAll(data.path + "err.txt").rfind(std::string("LODEX: compare.pdf: ") + c.said, 0), 0u)
            << test::readAll(data.path + "err.txt");
        // A PDF that cannot be made leaves no file behind.
        EXPECT_FALSE(std::filesystem::exists(data.path + "compare.pdf"));
    }
}

TEST_F(LodexCommands, BadArgumentsGetOneLineAndStatusTwo) {
    // Each pair is a command line that must be refused and a text its one-line message must
    // contain.
    const std::pair<std::string, std::string> cases[] = {
        {"payment --amount 80000 --rate 8", "--years"},
        {"payment --amount 80000 --rate 26 --years 30", "Interest rate = 1 to 25 %"},
        {"payment --amount 80000 --rate .5 --years 30", "Interest rate = 1 to 25 %"},
        {"payment --amount 80000 --rate 8 --years 30.01", "Term = 1 to 30 years"},
        {"payment --amount 0 --rate 8 --years 30", "--amount"},
        {"payment --amount 1e5 --rate 8 --years 30", "1e5"},
        {"payment --amount 80000 --rate 8 --years 30 --bogus", "--bogus"},
        {"schedule --amount 80000 --rate 8 --years 30 --first 02-30-1994", "Invalid date"},
        {"schedule --amount 80000 --rate 8 --years 30 --first 1-1-1994", "Invalid date"},
        {"schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 --format docx", "docx"},
        {"report payment --client x", "payment"},
        {"report schedule", "--client"},
        {"--no-such-option", "--no-such-option"},
        {"-x", "-x"},
        // Only the words name a format.
        {"schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 --format 2", "'2' is not a format"},
        {"report schedule --client x --format xls", "'xls' is not a format; give one of text|csv|pdf"},
        {"report schedule --client ''", "--client: the name is empty"},
        {"report schedule --client ' '", "--client: the name is empty"},
        {"report schedule --client x --record 1", "only one of --client and --record"},
        {"report schedule", "give --client NAME or --record N"},
        {"report payment --client x", "'payment' is not a report; give schedule or analysis"},
        {"payment --amount", "--amount: give it a value"},
        // Left-over words in the order typed.
        {"export extra1 extra2 extra3", "unexpected arguments: extra1 extra2 extra3"},
        // A mistyped command is not taken for a data path.
        {"paymnet --amount 80000 --rate 8 --years 30", "unknown command 'paymnet' (did you mean payment?)"},
        {"Shedule", "unknown command 'Shedule' (did you mean schedule?)"},
        {"exprot -o x.csv", "unknown command 'exprot' (did you mean export?)"},
        {"schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 --lump 10000", "--lump: give AMOUNT@N"},
        {"schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 --lump 10000@0", "--lump: give AMOUNT@N"},
        {"schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 --lump x@3", "--lump: give AMOUNT@N"},
        {"schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 --lump 10@361", "N = 1 to 360"},
        {"schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 --extra -5", "--extra"},
        {"compare --amount 80000 --rate 8,7,6,5 --years 30", "at most three loans"},
        {"compare --amount 80000 --rate 8,x --years 30", "x"},
        {"compare --amount 80000 --rate 8 --years 15,31", "Term = 1 to 30 years"},
        {"compare --rate 8 --years 15", "--amount"},
        {"whatif --extra 200", "give --client NAME or --record N"},
        {"compare --amount 80000 --rate 8 --years 30 --format csv",
         "--format csv: the comparison is printed as text or pdf"},
    };
    // The folder's names sorted, so two listings compare equal however the directory iterator
    // orders them.
    auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(data.path))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> before = names();
    for (const auto& [args, mention] : cases) {
        test::ProgramRun run = runProgram(data.path, "LODEX", args);
        // Every case: status 2, nothing on stdout, the expected text on stderr, and a single line
        // ending in the one newline.
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
        EXPECT_NE(run.err.find(mention), std::string::npos) << args << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args << ": " << run.err;
        // No text of the parser's own.
        for (const char* raw : {"FAILED", "Check ", "required", "were not expected", "REPORT"})
            EXPECT_EQ(run.err.find(raw), std::string::npos) << args << ": " << run.err;
    }
    // Nothing was made in the folder they ran in.
    EXPECT_EQ(names(), before);
}

TEST_F(LodexCommands, ACommandRefusesAFixedTodayThatIsNoDate) {
    // The fourth argument of runProgram is put into the environment of the run.
    test::ProgramRun run = runProgram(dir(), "LODEX", "schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994",
                                      "LODEX_TODAY=1993-13-45");
    // A LODEX_TODAY that is no date is status 1, not the status 2 of a bad argument, and nothing
    // is written to stdout.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "LODEX: LODEX_TODAY must be a date written YYYY-MM-DD, not \"1993-13-45\"\n");
}

TEST_F(LodexCommands, TheClientFileIsOnlyEverRead) {
    // Two records and five bytes more, a length that is no whole number of records.
    std::string damaged(2 * CLIENT_RECORD_LENGTH + 5, 'x');
    test::writeBytes(data.clientFile(), damaged);
    // Both the export and the report read the client file and stop at the damage.
    for (const char* command : {"export", "report schedule --client x"}) {
        test::ProgramRun run = runProgram(dir(), "LODEX", command);
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("LODEX.DTA: damaged"), std::string::npos) << run.err;
    }
    // Nor is the output ever put over a data file.
    test::ProgramRun over = runProgram(dir(), "LODEX", "export -o ./LODEX.DTA");
    EXPECT_EQ(over.status, 2);
    EXPECT_NE(over.err.find("data file"), std::string::npos) << over.err;
    EXPECT_EQ(test::fileBytes(data.clientFile()), damaged);

    std::filesystem::remove(data.clientFile());
    // With no client file the export fails with the system's reason.
    test::ProgramRun missing = runProgram(dir(), "LODEX", "export");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("LODEX.DTA: No such file"), std::string::npos) << missing.err;
    // The failed export did not create a client file.
    EXPECT_FALSE(std::filesystem::exists(data.clientFile()));

    // A --data that is no folder is named as the folder it is not.
    for (const char* folder : {"/nonexistent", "/nonexistent/", "/no/such/a-"}) {
        test::ProgramRun none = runProgram(dir(), "LODEX", std::string("export --data ") + folder);
        EXPECT_EQ(none.status, 1) << folder;
        EXPECT_NE(none.err.find(std::string("--data ") + folder + ": no such folder"), std::string::npos) << none.err;
        EXPECT_EQ(none.err.find("LODEX.DTA"), std::string::npos) << none.err;
    }
}

TEST_F(LodexCommands, AHostileClientFileCostsNoMoreThanTheListHolds) {
    // A device or a FIFO is refused at once, never read for ever.
    std::filesystem::remove(data.clientFile());
    // Read as a file, /dev/zero never ends, so it has to be refused before it is read.
    std::filesystem::create_symlink("/dev/zero", data.clientFile());
    for (const char* command : {"export", "report schedule --client x"}) {
        test::ProgramRun zero = runProgram(dir(), "LODEX", command);
        EXPECT_EQ(zero.status, 1) << command;
        EXPECT_NE(zero.err.find("LODEX.DTA: not a regular file"), std::string::npos) << zero.err;
    }
    std::filesystem::remove(data.clientFile());
    // A FIFO with no writer would block an open for reading, so it has to be refused too.
    ASSERT_EQ(::mkfifo(data.clientFile().c_str(), 0600), 0);
    test::ProgramRun fifo = runProgram(dir(), "LODEX", "report analysis --client x");
    EXPECT_EQ(fifo.status, 1);
    EXPECT_NE(fifo.err.find("LODEX.DTA: not a regular file"), std::string::npos) << fifo.err;
    std::filesystem::remove(data.clientFile());

    // 4,000,000 records, most of them a hole: a client among the first 500
    // is found as the list shows it; an export, which would leave all the
    // others out, is refused.
    start({loanClient("Mary Smith", 100000, 20000, 8, 30)});
    // resize_file grows the file with zero bytes, so most of the 4,000,000 records are empty and
    // the one client sits at the start.
    std::filesystem::resize_file(data.clientFile(), 4'000'000ull * CLIENT_RECORD_LENGTH);
    test::ProgramRun found = runProgram(dir(), "LODEX", "report analysis --client smith");
    EXPECT_EQ(found.status, 0) << found.err;
    // A name that fits none of the first 500 clients is an argument error, and the message says
    // that only 500 of the 4000000 records were read.
    test::ProgramRun missing = runProgram(dir(), "LODEX", "report analysis --client jones");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("only the first 500 of 4000000 clients are read"), std::string::npos)
        << missing.err.substr(0, 300);
    // An export of such a file is refused as a whole, status 1, and no CSV file is made.
    test::ProgramRun whole = runProgram(dir(), "LODEX", "export -o clients.csv");
    EXPECT_EQ(whole.status, 1);
    EXPECT_NE(whole.err.find("LODEX.DTA: holds 4000000 records, more than the 500 the programs keep"),
              std::string::npos)
        << whole.err;
    EXPECT_FALSE(std::filesystem::exists(data.path + "clients.csv"));
}

TEST(ScheduleCsv, ListsEveryPaymentAndMarksTheYearTotals) {
    std::string csv = scheduleCsv(loan("", ""));
    std::vector<std::string> rows;
    // Rows end in CRLF, and text after the last CRLF is not a row.
    for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
        rows.push_back(csv.substr(at, end - at));
    // 392 rows: the header, one loan row, 360 payments and 30 year rows.
    ASSERT_EQ(rows.size(), 2u + 360 + 30);  // the header, the loan, the payments, the years
    EXPECT_EQ(rows[0], "row,number,date,payment,interest,principal,balance,total_interest,total_principal");
    // Interest is 80000 × 0.08 / 12 = 533.33; principal is 587.01 − 533.33 = 53.68; the balance is
    // 80000 − 53.68 = 79946.32, with both totals equal to the first payment's figures.
    EXPECT_EQ(rows[2], "payment,1,1994-01-01,587.01,533.33,53.68,79946.32,533.33,53.68");
    // Interest is 79946.32 × 0.08 / 12 = 532.975, rounded to 532.98; principal is 587.01 − 532.98
    // = 54.03; the balance is 79946.32 − 54.03 = 79892.29, and the running totals are 533.33 +
    // 532.98 = 1066.31 and 53.68 + 54.03 = 107.71.
    EXPECT_EQ(rows[3], "payment,2,1994-02-01,587.01,532.98,54.03,79892.29,1066.31,107.71");
    // The year's totals follow its December payment.
    EXPECT_EQ(rows[13].substr(0, 22), "payment,12,1994-12-01,");
    EXPECT_EQ(rows[14].substr(0, 12), "year,1994,,,");
    // The last payment clears the balance and shows the final payment.
    EXPECT_EQ(rows[390], "payment,360,2023-12-01,589.64,3.90,585.74,0.00,131326.23,80000.00");
    EXPECT_EQ(rows[391].substr(0, 12), "year,2023,,,");

    // Every year row holds the figures of the printed schedule's year block.
    std::vector<std::string> printedYears;
    // The printed schedule of the same loan, which gives each year's figures as text lines.
    for (const std::string& line : BUILDAMORT(loan("", ""), "", "07-04-1993")) {
        if (!line.starts_with("Total for")) continue;
        // The year sits in columns 13 to 16 of a "Total for" line. The row name, the year and an
        // empty date column start the fields, and each amount then adds a comma before itself,
        // which leaves the payment column empty too.
        std::string fields = "year," + line.substr(13, 4) + ",,";
        // The amounts come after column 17, separated by runs of blanks.
        for (std::size_t at = 17; at < line.size();) {
            std::size_t start = line.find_first_not_of(' ', at);
            if (start == std::string::npos) break;
            // For the last amount, find gives npos; substr then takes the rest of the line, and at
            // = npos ends the loop.
            std::size_t end = line.find(' ', start);
            std::string amount = line.substr(start, end - start);
            // Thousands separators are removed so that "6,373.27" compares with the CSV's
            // "6373.27".
            std::erase(amount, ',');
            fields += "," + amount;
            at = end;
        }
        printedYears.push_back(fields);
    }
    std::vector<std::string> csvYears;
    for (const std::string& row : rows)
        if (row.starts_with("year,")) csvYears.push_back(row.substr(0, row.rfind(',', row.rfind(',') - 1)));
    EXPECT_EQ(csvYears, printedYears);
}

TEST(CommandLine, ACommandIsToldFromADataPathByItsFirstWord) {
    // Only the first word counts: a command word, or any word starting with a dash, is a command,
    // while no words, a path, or another word such as "data" or "My" is a data path.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{}, false},          {{"/srv/data/"}, false}, {{"./schedule"}, false}, {{"data"}, false},
        {{"schedule"}, true}, {{"report"}, true},      {{"payment"}, true},     {{"export"}, true},
        {{"--help"}, true},   {{"--version"}, true},   {{"-o"}, true},          {{"My", "Data/"}, false},
    };
    // PrintToString labels a failure with the whole word list.
    for (const auto& [args, command] : cases) EXPECT_EQ(isCommand(args), command) << ::testing::PrintToString(args);
}

TEST(CommandLine, AWordCloseToACommandIsTakenForItsTypo) {
    // The cases show that case is ignored and that a swapped, added or dropped letter still gives
    // the command. A short prefix such as "exp", a path, or an unrelated word gives an empty
    // string.
    const std::pair<std::string, std::string> cases[] = {
        {"paymnet", "payment"},
        {"PAYMENT", "payment"},
        {"shedule", "schedule"},
        {"reprot", "report"},
        {"exports", "export"},
        {"nodata", ""},
        {"data", ""},
        {"exp", ""},
        {"./export", ""},
        {"clients", ""},
        {"a-", ""},
    };
    for (const auto& [word, nearest] : cases) EXPECT_EQ(nearestCommandWord(word), nearest) << word;
}

TEST_F(LodexCommands, HelpListsEveryCommandWithAnExample) {
    // Help and the version are printed without a client file.
    test::ProgramRun help = runProgram(data.path, "LODEX", "--help");
    EXPECT_EQ(help.status, 0);
    // Each command, an example for each, the data path argument and the printer variable must all
    // appear in the help text.
    for (const char* text :
         {"schedule", "report", "payment", "export", "LODEX payment --amount", "LODEX schedule --amount",
          "LODEX report schedule", "LODEX export --data", "DATA-PATH", "LODEX_PRINTER"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
    test::ProgramRun version = runProgram(data.path, "LODEX", "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "LODEX 1.0.0\n");
    // The short flags, and "help" as a word, say the same.
    EXPECT_EQ(runProgram(data.path, "LODEX", "-V").out, version.out);
    // -h and the bare word help must print the very text of --help.
    for (const char* asked : {"-h", "help"}) {
        test::ProgramRun again = runProgram(data.path, "LODEX", asked);
        EXPECT_EQ(again.status, 0) << asked;
        EXPECT_EQ(again.out, help.out) << asked;
    }
}

// What if: the schedule with its extra principal in a column, the loans
// compared, the prepayment analysis of a stored client; the figures those
// of a walk in cents worked outside the program.
TEST_F(LodexCommands, WhatIfCommandsAnswerTheBuyersQuestions) {
    const std::string loanArgs = "--amount 80000 --rate 8 --years 30 --first 01-01-1994";
    // 200 more principal with each payment, and a single 10000 more with payment 24.
    test::ProgramRun extra = runProgram(dir(), "LODEX", "schedule " + loanArgs + " --extra 200 --lump 10000@24");
    ASSERT_EQ(extra.status, 0) << extra.err;
    EXPECT_NE(extra.out.find("Pmt#     Date       Payment        Extra    Interest    Principal      Balance"),
              std::string::npos);
    // Payment 1 takes the usual 53.68 of principal plus the 200 extra, 253.68 in all, leaving
    // 80000 − 253.68 = 79746.32.
    EXPECT_NE(extra.out.find("   1 01-01-1994      587.01       200.00      533.33       253.68    79,746.32"),
              std::string::npos);
    EXPECT_NE(extra.out.find("Total interest       $40,154.05"), std::string::npos);
    // Payment 24's extra is the 200 each month plus the 10000 lump, 10,200.00.
    EXPECT_NE(extra.out.find("  24 12-01-1995      587.01    10,200.00"), std::string::npos);
    EXPECT_NE(extra.out.find(" 140 08-01-2005"), std::string::npos);
    // The loan is paid off by payment 140; no payment 141 is printed.
    EXPECT_EQ(extra.out.find(" 141 "), std::string::npos);

    test::ProgramRun csv =
        runProgram(dir(), "LODEX", "schedule " + loanArgs + " --extra 200 --lump 10000@24 --format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_TRUE(
        csv.out.starts_with("row,number,date,payment,interest,principal,balance,total_interest,total_principal,extra"));
    EXPECT_NE(csv.out.find("payment,24,1995-12-01,587.01,"), std::string::npos);
    // Payment 24's row ends with that column, 10200.00.
    EXPECT_NE(csv.out.find(",10200.00\r\n"), std::string::npos);

    // --biweekly gives 26 payments a year, and the last one is number 594.
    test::ProgramRun biweekly = runProgram(dir(), "LODEX", "schedule " + loanArgs + " --biweekly");
    ASSERT_EQ(biweekly.status, 0) << biweekly.err;
    EXPECT_NE(biweekly.out.find("Payments per year         26"), std::string::npos);
    EXPECT_NE(biweekly.out.find(" 594 09-24-2016      229.48"), std::string::npos);
    EXPECT_EQ(biweekly.out.find(" 595 "), std::string::npos);

    // The rates and terms are paired in order: 8% over 15 years and 6.5% over 30. The total paid
    // is the amount plus the interest: 80000 + 57614.13 = 137614.13 and 80000 + 102039.00 =
    // 182039.00.
    test::ProgramRun compare = runProgram(dir(), "LODEX", "compare --amount 80000 --rate 8,6.5 --years 15,30");
    ASSERT_EQ(compare.status, 0) << compare.err;
    for (const char* figure : {"15.00           30.00", "8.000           6.500", "$764.52         $505.65",
                               "$57,614.13     $102,039.00", "$137,614.13     $182,039.00"})
        EXPECT_NE(compare.out.find(figure), std::string::npos) << figure << "\n" << compare.out;
    // One rate for three terms.
    test::ProgramRun terms = runProgram(dir(), "LODEX", "compare --amount 80000 --rate 8 --years 15,20,30");
    ASSERT_EQ(terms.status, 0) << terms.err;
    EXPECT_NE(terms.out.find("8.000           8.000           8.000"), std::string::npos) << terms.out;

    // The what-if analysis reads a stored client, so one is stored first.
    start({loanClient("Mary Smith", 100000, 20000, 8, 30, 1200, 600)});
    test::ProgramRun whatif = runProgram(dir(), "LODEX", "whatif --client smith --data . --extra 200");
    ASSERT_EQ(whatif.status, 0) << whatif.err;
    // 360 − 171 = 189 fewer payments, which is the 15 years and 9 months saved.
    for (const char* figure :
         {"P R E P A Y M E N T   A N A L Y S I S", "Payments.............             360             171",
          "Payoff date..........      07-01-2023      10-01-2007",
          "Total interest.......     $131,326.23      $54,101.30",
          "Time saved...........                    15 yrs 9 mos",
          "Payment (PITI).......         $914.52         $737.01"})
        EXPECT_NE(whatif.out.find(figure), std::string::npos) << figure << "\n" << whatif.out;
}

// Every amount with decimals and every dashed date of a text report is a
// word of the PDF's text; gives how many the text has.
int expectEveryFigureIn(const std::string& text, const std::string& pdfPath) {
    // The words of the PDF's text, with the same dollar and percent trimming as the other checks.
    const std::set<std::string> words = wordsOf(test::pdfText(pdfPath));
    const std::regex figure(R"(\d[\d,]*\.\d+|\d\d-\d\d-\d{4})");
    int figures = 0;
    // figures counts every match of the text, whether or not it is found in the PDF.
    for (std::sregex_iterator m(text.begin(), text.end(), figure), end; m != end; ++m, ++figures)
        EXPECT_TRUE(words.contains(m->str())) << m->str();
    // The caller sets its own floor, so a text with few figures cannot pass as a full check.
    return figures;
}

TEST_F(LodexCommands, DesignedPrepaymentAnalysisIsOnePageWithEveryFigureOfTheTextReport) {
    start({loanClient("Mary Smith", 100000, 20000, 8, 30, 1200, 600)});
    // An extra 200 each month and a 10000 lump with payment 24 for the stored client.
    const std::string args = "whatif --client smith --extra 200 --lump 10000@24";
    test::ProgramRun text = runProgram(dir(), "LODEX", args);
    ASSERT_EQ(text.status, 0) << text.err;
    std::smatch saved;
    // The time saved is taken from the text report so that the PDF can be checked for the same
    // words.
    ASSERT_TRUE(std::regex_search(text.out, saved, std::regex(R"(Time saved\.+ +(\d+ yrs \d+ mos))"))) << text.out;
    struct Paper {
        const char* name;
        const char* size;
    };
    // Each paper is set through LODEX_PAPER and must give a one-page analysis of that size.
    for (Paper paper : {Paper{"letter", "612 x 792 pts (letter)"}, Paper{"a4", "595.276 x 841.89 pts (A4)"}}) {
        SCOPED_TRACE(paper.name);
        ::setenv("LODEX_PAPER", paper.name, 1);
        test::ProgramRun pdf = runProgram(dir(), "LODEX", args + " --format pdf -o w.pdf");
        ::unsetenv("LODEX_PAPER");
        ASSERT_EQ(pdf.status, 0) << pdf.err;
        const std::string path = data.path + "w.pdf";
        EXPECT_EQ(test::pdfInfo(path, "Pages"), "1");
        EXPECT_EQ(test::pdfInfo(path, "Page size"), paper.size);
        EXPECT_EQ(test::pdfInfo(path, "Title"), "Prepayment analysis - Mary Smith - 1993-07-04");
        // At least 20 decimal figures and dates, all found in the PDF.
        EXPECT_GE(expectEveryFigureIn(text.out, path), 20);
        std::string all = test::pdfText(path);
        std::replace(all.begin(), all.end(), '\n', ' ');
        for (const std::string& wanted :
             {saved[1].str(), std::string("Page 1 of 1"), std::string("should be used for comparison only.")})
            EXPECT_NE(all.find(wanted), std::string::npos) << wanted << "\n" << all;
        // The two balance lines cross the plot under the comparison of the
        // loans; they ink a little of it, where a table would ink much more.
        const double ink = test::pdfInkedShare(path, 1, 0.535, 0.615);
        EXPECT_GT(ink, 0.015);
        EXPECT_LT(ink, 0.15);
    }

    // The printed page, when asked for.
    test::ProgramRun plain = runProgram(dir(), "LODEX", args + " --format pdf --style plain -o p.pdf");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(test::pdfPages(data.path + "p.pdf"), test::printedPages(text.out));

    // The comparison alone: its own designed page.
    const std::string compare = "compare --amount 80000 --rate 8,6.5,7 --years 15,30,20";
    test::ProgramRun compared = runProgram(dir(), "LODEX", compare);
    ASSERT_EQ(compared.status, 0) << compared.err;
    test::ProgramRun comparedPdf = runProgram(dir(), "LODEX", compare + " --format pdf -o c.pdf");
    ASSERT_EQ(comparedPdf.status, 0) << comparedPdf.err;
    EXPECT_EQ(test::pdfInfo(data.path + "c.pdf", "Pages"), "1");
    // At least six figures for each of the three loans.
    EXPECT_GE(expectEveryFigureIn(compared.out, data.path + "c.pdf"), 3 * 6);
}

// The what-if schedule in the designed schedule's pages: every figure of the
// text, and the extra principal in its own column, beside the payment.
TEST_F(LodexCommands, DesignedWhatIfScheduleCarriesEveryFigureOfTheTextReport) {
    struct Case {
        std::string prepayment;
        // The words appear as the PDF text gives them, one blank between each.
        std::string row;  // a payment's line, as drawn
    };
    // Payment 24's principal is the scheduled 587.01 − 491.45 = 95.56 plus the 10,200.00 extra,
    // 10,295.56. The last biweekly payment, 229.48, is 0.70 of interest and 228.78 of principal,
    // which leaves 0.00.
    const Case cases[] = {
        {"--extra 200 --lump 10000@24", "24 12-01-1995 587.01 10,200.00 491.45 10,295.56 63,421.37"},
        {"--biweekly", "594 09-24-2016 229.48 0.00 0.70 228.78 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prepayment);
        const std::string args = "schedule --amount 80000 --rate 8 --years 30 --first 01-01-1994 " + c.prepayment;
        test::ProgramRun text = runProgram(dir(), "LODEX", args);
        ASSERT_EQ(text.status, 0) << text.err;
        test::ProgramRun pdf = runProgram(dir(), "LODEX", args + " --format pdf -o s.pdf");
        ASSERT_EQ(pdf.status, 0) << pdf.err;
        const std::string path = data.path + "s.pdf";
        // A floor of six figures for each of 140 payment rows, as the lump case has, so the check
        // covers the whole table.
        EXPECT_GT(expectEveryFigureIn(text.out, path), 140 * 6);
        const std::string all = test::pdfText(path);
        // The table's header as the PDF text gives it, with the Extra column beside Payment.
        EXPECT_NE(all.find("Pmt # Date Payment Extra Interest Principal Balance"), std::string::npos);
        EXPECT_NE(all.find(c.row), std::string::npos) << c.row;
        const std::string pages = test::pdfInfo(path, "Pages");
        // The last page is numbered "N of N", N being the page count.
        EXPECT_NE(all.find("Page " + pages + " of " + pages), std::string::npos);
    }
}

}  // namespace
}  // namespace lodex

/*
 * Tests the PDF printer device and the report writer it uses. Each job sent through ready, open,
 * write and close becomes one PDF in a directory. The file is named from the job title, with a
 * numbered suffix when that name is taken. The files are read back with test helpers that give
 * page lines, plain text and document info. Cases cover pages ending at form feeds, code page
 * glyphs, a designed document reused across jobs, paper size from the environment, cleaned and
 * shortened file names, and directories that cannot take files. SetUp empties a per-process
 * scratch directory, and TearDown removes it; both clear the paper variable so no test's setting
 * reaches another.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/pdf_report.h"
#include "platform/printer.h"
#include "support/pdf_text.h"

namespace lodex {
namespace {

namespace fs = std::filesystem;
using test::pdfInfo;
using test::pdfPages;
using test::printedPages;

// A form feed, 77 spaces and a CR LF line end make the line that closes a page. In the first test
// the text holds two of these and the file has 2 pages; the second job's text holds one and gets 1
// page.
const std::string EJECT = "\x0C" + std::string(77, ' ') + "\r\n";

class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at once out of each other's
        // directory. remove_all first clears whatever an earlier run with the same id left.
        dir = fs::temp_directory_path() / ("lodex-pdf-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::unsetenv("LODEX_PAPER");
    }
    void TearDown() override {
        fs::remove_all(dir);
        ::unsetenv("LODEX_PAPER");
    }
    // One job through the device as the printer prompts send it.
    static bool print(PrinterDevice& p, const PrintJob& job, const std::string& bytes) {
        // The && chain stops at the first step that fails. A device that is not ready is never
        // opened, and a failed write skips close. The cause is then read from failure().
        return p.ready() && p.open(job) && p.write(bytes) && p.close();
    }
    fs::path dir;
};

// The second job has the same title, so it gets " (2)" before ".pdf" instead of replacing the
// first file, and whereItWent names that newer file. Letter size is expected because SetUp leaves
// LODEX_PAPER unset.
TEST_F(PdfPrinterTest, EachJobIsOneFileNamedAfterItsTitleWithTheReportsPages) {
    auto p = pdfPrinter(dir.string());
    const PrintJob job{"Amortization schedule - Jane Buyer - 2026-12-12", "Pat Agent"};
    std::string text =
        "LOAN AMORTIZATION SCHEDULE   Page 1\r\n  1   01-01-1994     587.01\r\n" + EJECT + "second page\r\n" + EJECT;
    ASSERT_TRUE(print(*p, job, text)) << p->failure().text();
    ASSERT_TRUE(print(*p, job, "a second report the same day\r\n" + EJECT)) << p->failure().text();

    const fs::path first = dir / "Amortization schedule - Jane Buyer - 2026-12-12.pdf";
    const fs::path second = dir / "Amortization schedule - Jane Buyer - 2026-12-12 (2).pdf";
    ASSERT_TRUE(fs::exists(first));
    ASSERT_TRUE(fs::exists(second));
    EXPECT_EQ(p->whereItWent(), second.string());
    EXPECT_EQ(pdfPages(first.string()), printedPages(text));
    EXPECT_EQ(pdfInfo(first.string(), "Pages"), "2");
    EXPECT_EQ(pdfInfo(second.string(), "Pages"), "1");
    EXPECT_EQ(pdfInfo(first.string(), "Title"), job.title);
    EXPECT_EQ(pdfInfo(first.string(), "Author"), "Pat Agent");
    EXPECT_EQ(pdfInfo(first.string(), "Page size"), "612 x 792 pts (letter)");
}

TEST_F(PdfPrinterTest, GlyphsOfTheCodePageComeBackAsTheScreenShowsThem) {
    std::string shades, accents;
    // The expected lines below list, in the same order as these bytes, the UTF-8 character each
    // byte must read back as.
    for (int b = 176; b <= 223; ++b) shades += static_cast<char>(b);
    for (int b = 128; b <= 154; ++b) accents += static_cast<char>(b);
    // The report writer is called directly with empty options and no failure pointer. The text has
    // no form feed, so one page is expected.
    ASSERT_TRUE(writeReportPdf((dir / "glyphs.pdf").string(), shades + "\r\n" + accents + "\r\n", {}, nullptr));
    test::PageLines pages = pdfPages((dir / "glyphs.pdf").string());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{
                            "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
                            "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ",
                        }));
}

// A glyph is told its character the first time it comes; the lines after
// that, and the glyphs some fonts share between two characters (the Greek
// letters and the signs that look like them), read back the same.
TEST_F(PdfPrinterTest, GlyphsSeenBeforeComeBackAsTheScreenShowsThem) {
    std::string greek;
    for (int b = 224; b <= 254; ++b) greek += static_cast<char>(b);
    const std::string line = greek + " \x9C\x9D\xAB\xA4\r\n";
    // The line is printed twice on the first page and once after the EJECT, so the later copies
    // reuse glyphs that were already sent. That gives the expected layout of two lines, then one.
    ASSERT_TRUE(writeReportPdf((dir / "again.pdf").string(), line + line + EJECT + line, {}, nullptr));
    // The 31 characters before the space match the 31 bytes 224 to 254, one for one; the four
    // after it match the four escaped bytes.
    const std::string utf8 = "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ £¥½ñ";
    EXPECT_EQ(pdfPages((dir / "again.pdf").string()), (test::PageLines{{utf8, utf8}, {utf8}}));
}

// What the printer keeps from one job to the next (the faces, the texts laid
// out, the glyphs) leaves each job's pages as the first job's were.
TEST_F(PdfPrinterTest, EveryJobOfAProcessHasTheDesignedPagesOfTheFirst) {
    ::unsetenv("LODEX_PDF_STYLE");
    DesignedDocument doc{"Payments",  "Client",   "Pat Agent",  "Sunshine Realty",
                         "Pat Agent", "Payments", "12-12-2026", {}};
    DocTable table{{{"Date", DocAlign::Left, 1}, {"Payment", DocAlign::Right, 1}, {"Balance", DocAlign::Right, 1}}, {}};
    // Each month adds one row. Month 1 gives a month field of 10 + 1 % 12 = 11, a balance of 80000
    // - 60 = 79940 and cents of 10 + 1 = 11, which is the row "01-11-1994 587.01 79940.11" that is
    // looked for below.
    for (int month = 1; month <= 80; ++month)
        table.rows.push_back({{"01-" + std::to_string(10 + month % 12) + "-1994", "587.01",
                               std::to_string(80000 - 60 * month) + "." + std::to_string(10 + month)}});
    table.rows.push_back({{"Total", "46,960.80", "75,200.90"}, true});
    // The value is split into two literals because a hex escape takes every hex digit that follows
    // it. Written as one literal, the "e" of "ez" would join the \xA4 escape.
    doc.blocks = {DocKeyValues{"",
                               {{"Prepared for",
                                 "M\x81\xA4"
                                 "ez \x9C\xB1"}}},
                  table};
    // The designed document is held by a shared pointer, so all three jobs hand the printer the
    // same object.
    const PrintJob job{"Payments - 2026-12-12", "Pat Agent", std::make_shared<DesignedDocument>(doc)};

    auto p = pdfPrinter(dir.string());
    // Printing the same title three times gives the plain name, then " (2)", then " (3)". The
    // later two must read exactly like the first.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(print(*p, job, "the printed lines\r\n")) << p->failure().text();
    const std::string first = test::pdfText((dir / "Payments - 2026-12-12.pdf").string());
    EXPECT_NE(first.find("Prepared for Müñez £▒"), std::string::npos) << first;
    EXPECT_NE(first.find("01-11-1994 587.01 79940.11"), std::string::npos) << first;
    EXPECT_NE(first.find("Total 46,960.80 75,200.90"), std::string::npos) << first;
    EXPECT_EQ(test::pdfText((dir / "Payments - 2026-12-12 (2).pdf").string()), first);
    EXPECT_EQ(test::pdfText((dir / "Payments - 2026-12-12 (3).pdf").string()), first);
}

TEST_F(PdfPrinterTest, APageIsNeverSplitAndA4IsAskedForByTheEnvironment) {
    ::setenv("LODEX_PAPER", "A4", 1);
    std::string text;
    for (int i = 1; i <= 90; ++i) text += "line " + std::to_string(i) + "\r\n";
    const std::string path = (dir / "long.pdf").string();
    Failure error;
    // The options are a title, an empty author and the paper read from LODEX_PAPER. Here a failure
    // object is passed, so a failed write can show its text.
    ASSERT_TRUE(writeReportPdf(path, text, {"Long", "", paperFromEnvironment()}, &error)) << error.text();
    // Ninety lines with no form feed stay on one page rather than being split. A4 reads back as
    // 595.276 x 841.89 points.
    EXPECT_EQ(pdfInfo(path, "Pages"), "1");
    EXPECT_EQ(pdfPages(path), printedPages(text));
    EXPECT_EQ(pdfInfo(path, "Page size"), "595.276 x 841.89 pts (A4)");
}

TEST_F(PdfPrinterTest, TheFileNameHasNoSlashOrControlBytes) {
    auto p = pdfPrinter(dir.string());
    // The slash turns into a hyphen and each of the two control bytes into a space. With the space
    // already in the title, "B" and "Co" end up three spaces apart.
    ASSERT_TRUE(print(*p, {"Mortgage analysis - A/B\x1B\x0E Co - 2026-12-12", "x"}, "x\r\n"));
    EXPECT_TRUE(fs::exists(dir / "Mortgage analysis - A-B   Co - 2026-12-12.pdf"));
}

// Checks only the structure of UTF-8. A lead byte below 0x80 stands alone; from 0xC0, 0xE0 and
// 0xF0 it is followed by 1, 2 or 3 bytes, each of which must have 10 as its top two bits.
bool wholeUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        auto lead = static_cast<unsigned char>(s[i++]);
        // A byte from 0x80 to 0xBF cannot start a character, so it gets 4 as a marker that fails
        // the next test.
        std::size_t more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 4;
        // This catches a character cut off at the end. For example, a lead byte of 0xE2 as the
        // last byte needs two more bytes than are left.
        if (more == 4 || i + more > s.size()) return false;
        for (; more > 0; --more)
            if ((static_cast<unsigned char>(s[i++]) & 0xC0) != 0x80) return false;
    }
    return true;
}

// A name too long for a file name is shortened before the date, whole
// characters of code page 437 at a time, so that the UTF-8 name ends where a
// character ends and fits the 255 bytes of a file name.
TEST_F(PdfPrinterTest, ATooLongNameIsShortenedAndTheDateStays) {
    auto p = pdfPrinter(dir.string());
    // Three agents make the title too long for a file name: 300 ASCII letters, 300 of a byte above
    // 127, and 150 of another such byte. Each byte above 127 takes more than one UTF-8 byte, so
    // the cut has to fall between characters.
    for (const std::string& agent : {std::string(300, 'A'), std::string(300, '\x82'), std::string(150, '\xC4')}) {
        // The directory is emptied in each round, so the listing holds only this agent's two
        // files.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(print(*p, {"Commission report - " + agent + " - 1993-07-04", "x"}, "x\r\n")) << p->failure().text();
        ASSERT_TRUE(print(*p, {"Commission report - " + agent + " - 1993-07-04", "x"}, "x\r\n")) << p->failure().text();
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
        // The two checks after the loop expect the numbered copy to sort first by byte order.
        std::sort(files.begin(), files.end());
        ASSERT_EQ(files.size(), 2u);
        for (const std::string& f : files) {
            // 255 bytes is the usual limit on a single name in a directory.
            EXPECT_LE(f.size(), 255u);
            EXPECT_TRUE(f.starts_with("Commission report - ")) << f;
        }
        EXPECT_TRUE(files[0].ends_with(" - 1993-07-04 (2).pdf")) << files[0];
        EXPECT_TRUE(files[1].ends_with(" - 1993-07-04.pdf")) << files[1];
        for (const std::string& f : files) EXPECT_TRUE(wholeUtf8(f)) << f;
    }
}

TEST_F(PdfPrinterTest, ADirectoryThatCannotTakeFilesIsNotReadyAndSaysWhy) {
    struct Case {
        fs::path directory;
        const char* reason;
    };
    // Printing a job titled "plain" creates the regular file plain.pdf, so the second case has a
    // path that exists but is not a directory.
    ASSERT_TRUE(print(*pdfPrinter(dir.string()), {"plain", ""}, "x\r\n"));
    const Case cases[] = {
        {dir / "missing", "No such file or directory"},
        {dir / "plain.pdf", "is not a directory"},
    };
    for (const Case& c : cases) {
        auto p = pdfPrinter(c.directory.string());
        EXPECT_FALSE(p->ready()) << c.directory;
        // The expected reasons are system error texts, so the failure has to carry the text of the
        // failing call's error.
        EXPECT_NE(p->failure().text().find(c.reason), std::string::npos) << p->failure().text();
    }
}

}  // namespace
}  // namespace lodex

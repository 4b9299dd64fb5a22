#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "csv.h"
#include "primitives/pictures.h"
#include "primitives/trim.h"

namespace lodex {
namespace {

TEST(Csv, QuotesOnlyTheFieldsThatNeedIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"cr\rhere", "\"cr\rhere\""},
        {" blanks kept ", " blanks kept "},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(csvField(in), out) << in;
    EXPECT_EQ(csvRow({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

TEST(Csv, NumbersAreTheShortestPlainDecimalOfTheStoredValue) {
    EXPECT_EQ(csvNumber(0.1), "0.1");
    EXPECT_EQ(csvNumber(587.01), "587.01");
    EXPECT_EQ(csvNumber(1e22), "10000000000000000000000");
    EXPECT_EQ(csvNumber(2.5e-7), "0.00000025");
    EXPECT_EQ(csvNumber(-0.0), "-0");
    // A single is as short as a single allows, not as its widened double.
    EXPECT_EQ(csvNumber(0.1f), "0.1");
    EXPECT_EQ(csvNumber(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(csvNumber(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(csvNumber(-std::numeric_limits<float>::infinity()), "-inf");
    std::string largest = csvNumber(std::numeric_limits<double>::max());
    EXPECT_EQ(largest.size(), 309u);
    EXPECT_EQ(std::stod(largest), std::numeric_limits<double>::max());
}

TEST(Csv, CentsAreDollarsAndCents) {
    const std::pair<long long, std::string> cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-5, "-0.05"},
        {-12345, "-123.45"},
        {100, "1.00"},
        {2147483647, "21474836.47"},
        {-2147483648LL, "-21474836.48"},
    };
    for (const auto& [cents, text] : cases) EXPECT_EQ(csvCents(cents), text) << cents;
    EXPECT_EQ(csvMoney(79946.31999999999), "79946.32");
    EXPECT_EQ(csvMoney(-0.0), "0.00");
}

TEST(Csv, MoneyIsRoundedAsThePrintedPicturesRoundIt) {
    // Halves held just below their decimal text go up, as on paper.
    for (double v : {2.675, 1.005, 0.125, -2.675, 79946.31999999999, 1234567890.125, 0.004999})
        EXPECT_EQ(csvMoney(v), std::string(trimmed(PICFMT(v, "##########.##")))) << v;
    EXPECT_EQ(csvMoney(2.675), "2.68");
}

TEST(Csv, DatesAreIsoOrBlankWhenUnset) {
    const std::pair<std::string, std::string> cases[] = {
        {"07041993", "1993-07-04"},
        {"02292000", "2000-02-29"},
        {std::string(8, '\0'), ""},
        {"00000000", ""},
        {"        ", ""},
        // Not a date: kept as it stands rather than lost.
        {"02291993", "02291993"},
        {"13451993", "13451993"},
        {"0704199x", "0704199x"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(csvDate(in), out) << in;
}

TEST(Csv, TextsAreTrimmedUtf8OfCodePage437) {
    EXPECT_EQ(csvText(std::string("M\x81ller\0\0 ", 9)), "M\xC3\xBCller");
    EXPECT_EQ(csvText(std::string("\0a\0b ", 5)), "a b");
    EXPECT_EQ(csvText("\xE1\xB0\xFF"), "\xC3\x9F\xE2\x96\x91\xC2\xA0");
    // A control byte is a blank, as the printer gets it.
    EXPECT_EQ(csvText("two\r\nlines"), "two  lines");
    EXPECT_EQ(csvText("A\x01"
                      "B\x1B[2J\x07\t\x0C\x7F"
                      "C\n"),
              "A B [2J    C");
}

TEST(Csv, ATextASpreadsheetWouldRunAsAFormulaIsATextAndRawKeepsIt) {
    struct Case {
        std::string record, guarded, raw;
    };
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "'=HYPERLINK(\"http://x\",\"y\")", "=HYPERLINK(\"http://x\",\"y\")"},
        {"=1+1", "'=1+1", "=1+1"},
        {"+1", "'+1", "+1"},
        {"-2+3", "'-2+3", "-2+3"},
        {"@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
        // Blanks and control bytes before it go first, so the formula is
        // still seen.
        {"  \t=1+1", "'=1+1", "=1+1"},
        {"Mary =Smith", "Mary =Smith", "Mary =Smith"},
        {"'quoted", "'quoted", "'quoted"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvText(c.record), c.guarded) << c.record;
        EXPECT_EQ(csvText(c.record, CsvTexts::Raw), c.raw) << c.record;
    }
    // A date column that holds no date is a text like any other.
    EXPECT_EQ(csvDate("=1+1"), "'=1+1");
    EXPECT_EQ(csvDate("=1+1", CsvTexts::Raw), "=1+1");
    // Numbers are never marked.
    EXPECT_EQ(csvCents(-12345), "-123.45");
    EXPECT_EQ(csvNumber(-0.5), "-0.5");
}

}  // namespace
}  // namespace lodex

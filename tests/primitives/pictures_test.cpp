#include "primitives/pictures.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace lodex {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// A report value: the value as double, single or integer, the picture and
// the exact result.
struct ReportCase {
    TplValue value;
    std::string_view picture;
    std::string expected;
};

std::string report(const TplValue& v, std::string_view picture) {
    return std::visit(
        [&](const auto& x) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                return "(text)";
            else
                return PICFMT(x, picture);
        },
        v.v);
}

TEST(ReportValue, ReportColumns) {
    const ReportCase cases[] = {
        {1234.5, "$$#####,###.##", "     $1,234.50"},
        {0.0, "$$#####,###.##", "         $0.00"},
        {-1234.5, "$$#####,###.##", "    -$1,234.50"},
        {123456789.12, "$$#####,###.##", "%23,456,789.12"},
        {587.01, "$$###,###.##", "     $587.01"},
        {125000.0, "########.##,", "  125,000.00"},
        {12345678.0, "########.##,", "%,345,678.00"},
        {8.0, "##.##", " 8.00"},
        {28.46, "###.#", " 28.5"},
        {7.5f, "###.###", "  7.500"},
        {12, "###", " 12"},
        {1993, "####", "1993"},
        {0.5, "###.##", "  0.50"},
        {2.345, "##.##", " 2.35"},
        {99999.996, "#####,###.##", "  100,000.00"},
        {999999.995, "#######,###.##", "  1,000,000.00"},
    };
    for (const ReportCase& c : cases) EXPECT_EQ(report(c.value, c.picture), c.expected) << "picture " << c.picture;
}

TEST(ReportValue, EdgeCases) {
    const ReportCase cases[] = {
        // The width never changes; overflow keeps the rightmost width - 1.
        {12345.0, "###.##", "%45.00"},
        {999.995, "###.##", "%00.00"},
        // The dollar and minus signs are the first to be lost.
        {-12345.5, "$$#,###.##", "%12,345.50"},
        {-1234.5, "$$###.##", "%1234.50"},
        // Rounding works on the decimal text, not on the binary value.
        {2.675, "##.##", " 2.68"},
        {1.005, "##.##", " 1.01"},
        {0.1 + 0.2, "#.#################", "0.30000000000000000"},
        // Sixteen significant digits of the double, whatever its shortest text.
        {8.36, "#.###############", "8.359999999999999"},
        {0.565, "##.##", " 0.56"},
        {6.1f, "###.###", "  6.100"},
        {0.1f, "#.#########", "0.100000000"},
        // A negative value that rounds to zero keeps its sign; zero never
        // shows blanks, and negative zero has no sign.
        {-0.004, "###.##", " -0.00"},
        {0.0, "###.##", "  0.00"},
        {-0.0, "###.##", "  0.00"},
        {0.4, "###", "  0"},
        {0.5, "###", "  1"},
        {-2.5, "###", " -3"},
        // Integers are written exactly, grouped like the others.
        {-5, "###", " -5"},
        {1234567LL, "$$##,###,###", "  $1,234,567"},
        {123456789012345678LL, "##", "%8"},
        // A carry into a new leading digit is grouped with the others.
        {999999.5, "#,###,###", "1,000,000"},
        // Values that would need an exponent are plain decimals.
        {1e20, "#####", "%0000"},
        {1.5e-7, "##.##", " 0.00"},
        {5e-3, "#.##", "0.01"},
    };
    for (const ReportCase& c : cases) EXPECT_EQ(report(c.value, c.picture), c.expected) << "picture " << c.picture;
}

TEST(ReportValue, UnwritableNumbersShowTheOverflowMarkInTheirWidth) {
    EXPECT_EQ(PICFMT(NaN, "###.##"), "%     ");
    EXPECT_EQ(PICFMT(INF, "$$###,###.##"), "%           ");
    EXPECT_EQ(PICFMT(-INF, "###"), "%  ");
    EXPECT_EQ(PICFMT(std::numeric_limits<float>::quiet_NaN(), "###.###"), "%      ");
}

struct TemplateCase {
    std::string tpl;
    std::vector<TplValue> values;
    std::string expected;
};

TEST(TemplateOutput, NumericFields) {
    const TemplateCase cases[] = {
        // The screens' money, ratio and colour fields.
        {"$$##,###,###.##", {100000.0}, "    $100,000.00"},
        {"####.#%", {28.46}, "  28.5%"},
        {"  ###  Text color     ", {7}, "    7  Text color     "},
        {"###.##", {0.78}, "  0.78"},
        {"###.##", {1234567.891}, "%1234567.89"},
        // Halves round away from zero, on the decimal text.
        {"##.##", {2.675}, " 2.68"},
        {"###", {-2.5}, " -3"},
        {"###.###", {7.125f}, "  7.125"},
        {"###.###", {6.1f}, "  6.100"},
        {"###.##", {-0.004}, " -0.00"},
        {"###.##", {-0.0}, "  0.00"},
        // The dollar sign floats; the minus sign stands left of it.
        {"$$##,###,###.##", {-1234.5}, "     -$1,234.50"},
        {"$$##,###,###.##", {0.0}, "          $0.00"},
        {"$$###,###.##", {587.01}, "     $587.01"},
        // Overflow widens the output after "%", dollar and grouping kept.
        {"$$##,###,###.##", {123456789012.5}, "%$123,456,789,012.50"},
        {"###.##%", {33}, " 33.00%"},
        {"###.##%", {1234.5}, "%1234.50%"},
        // Grouping only where the field holds a comma.
        {"#######", {1234567}, "1234567"},
        {"##,###", {1234}, " 1,234"},
        // A single "$" is a literal at a fixed place.
        {"$####,###", {125000}, "$ 125,000"},
        {"##.##", {6.0}, " 6.00"},
        {"Commission service fee%: ##.##", {6.0}, "Commission service fee%:  6.00"},
        {"Service fee ##.##% :", {6.5}, "Service fee  6.50% :"},
        // Dots and commas outside a field are literals.
        {"Rate...: ###.### %.", {7.5f}, "Rate...:   7.500 %."},
        {"#, ##.", {1, 2}, "1,  2."},
    };
    for (const TemplateCase& c : cases) EXPECT_EQ(TPLFORMAT(c.tpl, c.values), c.expected) << "template " << c.tpl;
}

TEST(TemplateOutput, TextFields) {
    const std::string company = "Company name...........: \\" + std::string(38, ' ') + "\\";
    const std::string agent = "Agent name.............: \\" + std::string(23, ' ') + "\\";
    const std::string longName(45, 'N');
    const TemplateCase cases[] = {
        {company, {"Acme Realty"}, "Company name...........: Acme Realty" + std::string(29, ' ')},
        {company, {longName}, "Company name...........: " + std::string(40, 'N')},
        {agent, {""}, "Agent name.............: " + std::string(25, ' ')},
        {agent, {"Pat Agent"}, "Agent name.............: Pat Agent" + std::string(16, ' ')},
        {"[!]", {"Listing"}, "[L]"},
        {"[!]", {""}, "[ ]"},
        {"\\\\|", {"abc"}, "ab|"},
        // A lone backslash is a literal.
        {"a\\b ##", {5}, "a\\b  5"},
    };
    for (const TemplateCase& c : cases) EXPECT_EQ(TPLFORMAT(c.tpl, c.values), c.expected) << "template " << c.tpl;
}

TEST(TemplateOutput, CommissionReportLines) {
    const std::string line = "\\      \\ ! \\             \\ \\             \\ \\             \\ $####,###   $#,###.##";
    const std::string written =
        TPLFORMAT(line, {"07-04-93", "L", "Johnson, Robert A.", "Smith", "123 Main Street, Apt 4", 125000.0, 3187.5});
    EXPECT_EQ(written, "07-04-93 L Johnson, Robert Smith           123 Main Street $ 125,000   $3,187.50");
    EXPECT_EQ(written.size(), 80u);

    // A million dollars does not fit "####,###": the line grows past 80.
    const std::string big = TPLFORMAT(line, {"12-31-93", "S", "A", "B", "C", 1000000.0, 10000.0});
    EXPECT_EQ(big,
              "12-31-93 S A               B               C               "
              "$%1,000,000   $%10,000.00");

    const std::string total = "\\              \\ $##,###,###        Commissions $###,###.##";
    EXPECT_EQ(TPLFORMAT(total, {"Total Lists", 2750000.0, 61234.56}),
              "Total Lists      $ 2,750,000        Commissions $ 61,234.56");
}

TEST(TemplateOutput, ValuesAndFieldsThatDoNotMatch) {
    // Output stops at the first field without a value; extra values are unused.
    EXPECT_EQ(TPLFORMAT("a ## b ## c", {1}), "a  1 b ");
    EXPECT_EQ(TPLFORMAT("## x", {1, 2}), " 1 x");
    // A number for a text field is its plain text, a text for a numeric field
    // is read as a number.
    EXPECT_EQ(TPLFORMAT("\\    \\|", {2.5}), "2.5   |");
    EXPECT_EQ(TPLFORMAT("##.#", {" 1 2.34"}), "12.3");
    // Numbers that cannot be written fill their field with the overflow mark.
    EXPECT_EQ(TPLFORMAT("###.##%", {NaN}), "%     %");
    EXPECT_EQ(TPLFORMAT("$$###", {-INF}), "%    ");
}

TEST(PlainDecimal, ShortestTextWithoutExponent) {
    const struct {
        std::string actual, expected;
    } cases[] = {
        {plainDecimal(0.0), "0"},
        {plainDecimal(-0.0), "0"},
        {plainDecimal(150000.0), "150000"},
        {plainDecimal(0.5), "0.5"},
        {plainDecimal(-0.5), "-0.5"},
        {plainDecimal(2.675), "2.675"},
        {plainDecimal(0.1 + 0.2), "0.3"},  // 16 significant digits at most
        {plainDecimal(9.2), "9.2"},        // the shortest, not 9.199999999999999
        {plainDecimal(1234567.891), "1234567.891"},
        {plainDecimal(1e20), "100000000000000000000"},
        {plainDecimal(1.5e-7), "0.00000015"},
        {plainDecimal(6.1f), "6.1"},
        {plainDecimal(7.125f), "7.125"},
        {plainDecimal(30.0f), "30"},
        {plainDecimal(1.0f / 3.0f), "0.3333333"},
        {plainDecimal(1e-5f), "0.00001"},
        {plainDecimal(NaN), "0"},
        {plainDecimal(INF), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(DecimalValue, ASingleIsTheNumberOfItsSevenDigitText) {
    const struct {
        float single;
        double value;
    } cases[] = {
        {9.35f, 9.35},  // held as 9.3500004
        {6.1f, 6.1},   {7.125f, 7.125}, {30.0f, 30}, {0.5f, 0.5}, {1.0f / 3.0f, 0.3333333}, {0.0f, 0}, {-2.2f, -2.2},
    };
    for (const auto& c : cases) EXPECT_EQ(decimalValue(c.single), c.value) << c.single;
    EXPECT_TRUE(std::isnan(decimalValue(static_cast<float>(NaN))));
}

TEST(ReadDecimal, FieldTexts) {
    const struct {
        std::string_view text;
        double expected;
    } cases[] = {
        {"", 0},
        {"          ", 0},
        {"150000    ", 150000},
        {"  7.125", 7.125},
        {"1 5 0 0", 1500},
        {"-12.5", -12.5},
        {"- 12.5", -12.5},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"12a34", 12},
        {"1-2", 1},
        {"--1", 0},
        {"1e5", 1},
        {"abc", 0},
        {"-", 0},
        {"0.1", 0.1},
    };
    for (const auto& c : cases) EXPECT_EQ(readDecimal(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_FALSE(std::signbit(readDecimal("-0.00")));
    EXPECT_EQ(readDecimal(std::string(400, '9')), INF);
    EXPECT_EQ(readDecimal("0." + std::string(400, '0') + "1"), 0);
}

TEST(PlainDecimal, ReadsBackToTheSameValue) {
    const double values[] = {0.1, 2.675, 123456.78, 1e15 + 0.5, -98765.4321, 1.0 / 3.0};
    for (double v : values) {
        std::string text = plainDecimal(v);
        // 16 significant digits: a double may need 17 to come back exactly.
        EXPECT_NEAR(readDecimal(text), v, std::fabs(v) * 1e-15) << text;
    }
    const float singles[] = {6.1f, 7.125f, 0.1f, 12345.67f};
    for (float v : singles) EXPECT_EQ(static_cast<float>(readDecimal(plainDecimal(v))), v);
}

// The report value of a double, worked out the slow way: its decimal text
// of 16 significant digits, written out in full and rounded half up on the
// text, in a field of 16.
std::string referenceMoney(double v) {
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.15e", std::fabs(v));
    std::string digits;
    for (const char* p = sci; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    std::string whole = "0", fraction;
    if (exponent >= 0) {
        digits.resize(std::max<std::size_t>(digits.size(), static_cast<std::size_t>(exponent) + 1), '0');
        whole = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    fraction += "000";
    bool up = fraction[2] >= '5';
    std::string kept = whole + fraction.substr(0, 2);
    for (std::size_t i = kept.size(); up && i-- > 0;) {
        if (kept[i] == '9') {
            kept[i] = '0';
        } else {
            ++kept[i];
            up = false;
        }
    }
    if (up) kept.insert(0, "1");
    while (kept.size() > 3 && kept[0] == '0') kept.erase(0, 1);
    std::string out = (v < 0 ? "-" : "") + kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
    return std::string(16 - std::min<std::size_t>(16, out.size()), ' ') + out;
}

TEST(ReportValues, AmountsNearWholeCentsAgreeWithTheirDecimalText) {
    // Whole cents, the doubles either side of them, and the halves between:
    // the values a payment schedule produces, in every form they take.
    for (long long cents : {0LL, 1LL, 5LL, 99LL, 267LL, 5333LL, 58701LL, 7994632LL, 99999999LL, 123456789012LL}) {
        for (long long c = cents; c < cents + 50; ++c) {
            double exact = static_cast<double>(c) / 100;
            for (double v : {exact, std::nextafter(exact, 0.0), std::nextafter(exact, 1e300), exact + 0.005, -exact,
                             -(exact + 0.005)}) {
                if (v == 0) continue;  // zero has no sign, whichever way it was reached
                EXPECT_EQ(PICFMT(v, "#############.##"), referenceMoney(v)) << v;
            }
        }
    }
    // And amounts anywhere, with every number of digits.
    std::mt19937_64 random(1993);
    for (int i = 0; i < 20000; ++i) {
        double v = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                              std::uniform_int_distribution<int>(-12, 33)(random));
        EXPECT_EQ(PICFMT(v, "#############.##"), referenceMoney(v)) << v;
    }
}

}  // namespace
}  // namespace lodex

/*
 * Checks the conversions between cents held as 32-bit integers and their ten-character amount
 * texts, the percent edit text, and the reading of typed text back into numbers and cents. Each
 * test runs a table of cases through one expectation loop. NUM2STR and NUMIN give the same
 * characters, one right-aligned and one left-aligned. enteredNumber, enteredAmount, roundHalfEven
 * and clampToCents cover reading, rounding half to even and holding the int32 range. amountFits
 * says whether a dollar value can be both shown and held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "commissions/amount_text.h"
#include "settings/shared_settings.h"

namespace lodex {
namespace {

// The int32 limits serve both as overflow inputs to the texts and as the results the clamps must
// give.
constexpr std::int32_t MIN_INT = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t MAX_INT = std::numeric_limits<std::int32_t>::max();

// Zero gives ten blanks in both forms rather than 0.00. Every other value shows at least one digit
// before the point, so 5 cents gives 0.05.
TEST(AmountText, Num2strAndNuminAlignTheSameText) {
    struct Case {
        std::int32_t cents;
        const char* num2str;
        const char* numin;
    };
    const Case cases[] = {
        {0, "          ", "          "},
        {5, "      0.05", "0.05      "},
        {123456, "   1234.56", "1234.56   "},
        {999999999, "9999999.99", "9999999.99"},
        {-1234, "    -12.34", "-12.34    "},
        {-50, "     -0.50", "-0.50     "},
        {1, "      0.01", "0.01      "},
        {100, "      1.00", "1.00      "},
        {-1, "     -0.01", "-0.01     "},
        {1000000, "  10000.00", "10000.00  "},
        {-99999999, "-999999.99", "-999999.99"},
        // Texts longer than ten characters show as overflow, never cut.
        {1000000000, "**********", "**********"},
        {-100000000, "**********", "**********"},
        {MAX_INT, "**********", "**********"},
        {MIN_INT, "**********", "**********"},
    };
    for (const Case& c : cases) {
        // Each value's two texts differ only in where the padding goes: 123456 is 1234.56 with
        // three blanks before it for NUM2STR and three after it for NUMIN.
        EXPECT_EQ(NUM2STR(c.cents), c.num2str) << c.cents;
        EXPECT_EQ(NUMIN(c.cents), c.numin) << c.cents;
    }
}

// The text drops a leading zero and trailing zeros, and it is cut at the width rather than shown
// as overflow. So 123456789 at width 5 gives 12345, and 1e20 at width 7 gives its first seven
// digits.
TEST(AmountText, PercentEditText) {
    struct Case {
        double value;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {6, 7, "6      "},
        {6.5, 7, "6.5    "},
        {0.5, 7, ".5     "},
        {0, 7, "0      "},
        {1.0 / 3.0, 7, ".333333"},
        {25, 7, "25     "},
        {100, 5, "100  "},
        {12.345, 7, "12.345 "},
        // 0.06 held in single precision, widened: the settings box's default.
        {DEFAULT_SERVICE_FEE, 5, ".0599"},
        // 16 significant digits hide the binary noise of 0.1 + 0.2.
        {0.1 + 0.2, 7, ".3     "},
        {0.00001, 7, ".00001 "},
        {1e20, 7, "1000000"},  // never an exponent
        {123456789, 5, "12345"},
        // The shortest text of the value, not 16 digits of its binary form.
        {9.7, 7, "9.7    "},
        {8.3, 5, "8.3  "},
    };
    for (const Case& c : cases) EXPECT_EQ(percentEditText(c.value, c.width), c.text) << c.value;
}

// Blanks are skipped anywhere, so " 1 2 " reads 12. Reading stops at the first character that
// cannot extend the number, so "1.2.3" stops at the second point and reads 1.2. Text with no digit
// at all reads 0.
TEST(AmountText, EnteredNumberReadsUpToWhatCannotContinue) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},   {"          ", 0}, {"12.5", 12.5}, {" 1 2 ", 12}, {"1.2.3", 1.2},        {".5", 0.5},
        {"5.", 5}, {"12a3", 12},      {"abc", 0},     {".", 0},      {"150000   ", 150000},
    };
    for (const Case& c : cases) EXPECT_EQ(enteredNumber(c.text), c.value) << '"' << c.text << '"';
}

// Only blanks may come before the point: " 5 ." has a digit first and so gives false.
TEST(AmountText, BeginsWithPointLooksPastLeadingBlanksOnly) {
    const std::pair<const char*, bool> cases[] = {{".5", true},    {"  .5 ", true}, {"0.5", false},  {"5.", false},
                                                  {" 5 .", false}, {"", false},     {"     ", false}};
    for (auto [text, point] : cases) EXPECT_EQ(beginsWithPoint(text), point) << '"' << text << '"';
}

// 0.125 and 0.375 are exact in binary, so they sit on a half cent. 12.5 rounds down to the even
// 12, and 37.5 rounds up to the even 38. Anything at or past 2147483647 cents clamps to MAX_INT.
TEST(AmountText, EnteredAmountRoundsHalvesToEvenAndHoldsTheRange) {
    struct Case {
        const char* text;
        std::int32_t cents;
    };
    const Case cases[] = {
        {"0.125", 12},
        {"0.375", 38},
        {"", 0},
        {"1234.56", 123456},
        {"0.29", 29},
        {"9999999.99", 999999999},
        {"21474836.47", MAX_INT},
        {"21474836.48", MAX_INT},
        {"99999999999", MAX_INT},
    };
    for (const Case& c : cases) EXPECT_EQ(enteredAmount(c.text), c.cents) << '"' << c.text << '"';
}

// A value fits only where the ten-character text can show it. 9999999.99 and -999999.99 are the
// widest on each side, while 10000000 and -1000000 would each need an eleventh character. NaN and
// infinity never fit.
TEST(AmountText, AmountFitsTheTextAndTheCents) {
    struct Case {
        double dollars;
        bool fits;
    };
    const Case cases[] = {
        {0, true},
        {9999999.99, true},
        {10000000, false},
        {21474836.48, false},
        {-999999.99, true},
        {-1000000, false},
        {1e300, false},
        {std::nan(""), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(amountFits(c.dollars), c.fits) << c.dollars;
}

// 0.49999999999999994 is the largest double below 0.5, and it must round to 0. Adding 0.5 and
// taking the floor would give 1 in double arithmetic.
TEST(AmountText, RoundHalfEvenAndClampToCents) {
    const std::pair<double, double> rounding[] = {
        {0.5, 0},      {1.5, 2},    {2.5, 2},    {-0.5, 0},     {-1.5, -2},
        {-2.5, -2},    {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {0.49999999999999994, 0},
        {1e300, 1e300}};
    for (auto [x, r] : rounding) EXPECT_EQ(roundHalfEven(x), r) << x;

    // NaN clamps to 0, and values beyond the int32 range clamp to the nearer end of it.
    EXPECT_EQ(clampToCents(std::nan("")), 0);
    EXPECT_EQ(clampToCents(3e9), MAX_INT);
    EXPECT_EQ(clampToCents(-3e9), MIN_INT);
    EXPECT_EQ(clampToCents(-12345), -12345);
}

}  // namespace
}  // namespace lodex

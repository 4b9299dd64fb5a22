#include "primitives/decimal_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace lodex {
namespace {

struct Written {
    double value;
    const char* sixteen;   // 16 significant digits, zero before the point
    const char* shortest;  // the shortest text that reads back
    const char* pointFirst;
};

TEST(DecimalText, DoublesAsSixteenDigitsAndAsTheShortestText) {
    const Written cases[] = {
        {0.0, "0", "0", "0"},
        {-0.0, "0", "0", "0"},  // zero has no sign
        {150000, "150000", "150000", "150000"},
        {0.5, "0.5", "0.5", ".5"},
        {-0.05, "-0.05", "-0.05", "-.05"},
        // Held a little below 9.7: 16 digits show it, the shortest text does not.
        {9.7, "9.699999999999999", "9.7", "9.699999999999999"},
        {2.675, "2.675", "2.675", "2.675"},
        // Needs 17 digits to read back: rounded to 16.
        {0.1 + 0.2, "0.3", "0.3", ".3"},
        {1e22, "10000000000000000000000", "10000000000000000000000", "10000000000000000000000"},
        {1.5e-7, "0.00000015", "0.00000015", ".00000015"},
        {123456789.01, "123456789.01", "123456789.01", "123456789.01"},
        {-1234.5678, "-1234.5678", "-1234.5678", "-1234.5678"},
        {std::numeric_limits<double>::max(), nullptr, nullptr, nullptr},
    };
    for (const Written& c : cases) {
        SCOPED_TRACE(c.value);
        if (!c.sixteen) {
            // The largest double: 309 digits before the point, none after.
            std::string t = plainText(sixteenDigits(c.value));
            EXPECT_EQ(t.size(), 309u);
            EXPECT_EQ(t.substr(0, 16), "1797693134862316");
            EXPECT_EQ(t.find_first_not_of('0', 16), std::string::npos);
            continue;
        }
        EXPECT_EQ(plainText(sixteenDigits(c.value)), c.sixteen);
        EXPECT_EQ(plainText(decimalText(c.value)), c.shortest);
        EXPECT_EQ(plainText(sixteenDigits(c.value), LeadingZero::Dropped), c.pointFirst);
    }
}

TEST(DecimalText, SinglesHaveSevenDigitsAndIntegersAreExact) {
    EXPECT_EQ(plainText(decimalText(6.1f)), "6.1");
    EXPECT_EQ(plainText(decimalText(9.35f)), "9.35");
    EXPECT_EQ(plainText(decimalText(-0.001f)), "-0.001");
    EXPECT_EQ(plainText(decimalText(16777217.0f)), "16777220");
    EXPECT_EQ(plainText(decimalText(0LL)), "0");
    EXPECT_EQ(plainText(decimalText(-9223372036854775807LL - 1)), "-9223372036854775808");
    EXPECT_EQ(plainText(decimalText(1200LL)), "1200");
}

TEST(DecimalText, ShortestDigitsTakeAsManyAsReadingBackNeeds) {
    EXPECT_EQ(plainText(shortestDigits(0.1 + 0.2)), "0.30000000000000004");  // 17 digits
    EXPECT_EQ(plainText(shortestDigits(static_cast<double>(0.1f))), "0.10000000149011612");
    EXPECT_EQ(plainText(shortestDigits(-9.7)), "-9.7");
    EXPECT_EQ(plainText(shortestDigits(0.1f)), "0.1");
    EXPECT_EQ(plainText(shortestDigits(16777217.0f)), "16777216");  // 8 digits for a single
    EXPECT_EQ(plainText(shortestDigits(-0.0)), "0");
}

TEST(DecimalText, RoundingGoesHalvesUpAndCarriesThroughNines) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {2.675, 2, "2.68"},                                            // from the text, though the double lies below
        {-2.675, 2, "-2.68"},                                          // halves away from zero
        {99.995, 2, "100"},                                            // the carry makes a new leading digit
        {199.96, 1, "200"},   {0.004, 2, "0"},                         // everything dropped
        {-0.004, 2, "0"},     {0.0004, 2, "0"},                        // the first dropped digit is a leading zero
        {0.05, 1, "0.1"},     {1234.5, 0, "1235"}, {1.25, 5, "1.25"},  // nothing to drop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        DecimalText t = sixteenDigits(c.value);
        roundTo(t, c.decimals);
        EXPECT_EQ(plainText(t), c.text);
    }
}

}  // namespace
}  // namespace lodex

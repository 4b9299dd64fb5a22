/*
 * Tests the byte layout of a 280-byte client record, and the get, set and paddedText accessors
 * over it. The helpers below read numbers straight from the raw bytes in little-endian order,
 * independently of the record's own accessors. The first test sets every field and checks it at
 * its fixed offset. The offsets are text at 0, 20, 40 and 224, 64-bit reals from 48 to 216 and at
 * 232, 240, 248, 264 and 272, and 32-bit reals at 256 and 260. The other tests cover how texts are
 * padded and cut, and check that setting one field changes no byte outside it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "clients/client_record.h"

namespace lodex {
namespace {

double real64At(const ClientRecord& r, int offset) {
    std::uint64_t w = 0;
    // Goes from the highest byte down to the lowest, shifting each into place. Byte offset+7 ends
    // up in the top eight bits, which is how a little-endian value is laid out.
    for (int i = 7; i >= 0; --i) w = (w << 8) | r.bytes[static_cast<std::size_t>(offset + i)];
    double d;
    std::memcpy(&d, &w, 8);
    return d;
}

float real32At(const ClientRecord& r, int offset) {
    std::uint32_t w = 0;
    // Works like real64At, with four bytes: byte offset+3 becomes the top byte.
    for (int i = 3; i >= 0; --i) w = (w << 8) | r.bytes[static_cast<std::size_t>(offset + i)];
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

std::string bytesAt(const ClientRecord& r, int offset, int width) {
    return std::string(reinterpret_cast<const char*>(r.bytes.data()) + offset, static_cast<std::size_t>(width));
}

// Every field set to a value of its own, then read back from the raw bytes at
// the offsets of the file layout: a wrong or overlapping offset shows here.
TEST(ClientRecord, EveryFieldLiesAtItsOffsetLittleEndian) {
    using namespace client;
    // The 22 reals are stored back to back, eight bytes apart, from 48 to 216. They end at 224,
    // where the first payment date begins.
    const Real64Field reals[] = {BORROWER_INCOME_ANNUAL,
                                 BORROWER_INCOME_MONTHLY,
                                 COBORROWER_INCOME_ANNUAL,
                                 COBORROWER_INCOME_MONTHLY,
                                 ADDITIONAL_INCOME_ANNUAL,
                                 ADDITIONAL_INCOME_MONTHLY,
                                 TOTAL_MONTHLY_INCOME,
                                 TAXES_ANNUAL,
                                 TAXES_MONTHLY,
                                 INSURANCE_ANNUAL,
                                 INSURANCE_MONTHLY,
                                 DUES_ANNUAL,
                                 DUES_MONTHLY,
                                 MORTGAGE_INSURANCE_ANNUAL,
                                 MORTGAGE_INSURANCE_MONTHLY,
                                 TOTAL_HOUSING_EXPENSE,
                                 CARD_BALANCES,
                                 OTHER_PAYMENTS,
                                 TOTAL_FIXED_DEBT,
                                 HOUSING_RATIO,
                                 DEBT_RATIO,
                                 TAX_BRACKET};
    const int realOffsets[] = {48,  56,  64,  72,  80,  88,  96,  104, 112, 120, 128,
                               136, 144, 152, 160, 168, 176, 184, 192, 200, 208, 216};
    const Real64Field loan[] = {PURCHASE_PRICE, DOWN_PAYMENT, MORTGAGE_AMOUNT, PAYMENT_PI, PAYMENT_PITI};
    // The loan fields skip 256 to 263, where the interest rate and the term are stored as 32-bit
    // reals.
    const int loanOffsets[] = {232, 240, 248, 264, 272};

    ClientRecord r;
    set(r, CLIENT_NAME, "Smith");
    set(r, PROPERTY, "12 Elm St");
    set(r, ANALYSIS_DATE, "07041993");
    set(r, FIRST_PAYMENT_DATE, "08031993");
    // Each field gets a distinct value such as 1000.5 or 1001.5. These are exact in binary, so a
    // field read at the wrong offset shows up as a mismatch.
    for (int i = 0; i < 22; ++i) set(r, reals[i], 1000.5 + i);
    for (int i = 0; i < 5; ++i) set(r, loan[i], 150000.25 + i);
    set(r, INTEREST_RATE, 7.1f);
    set(r, TERM, 30.0f);

    EXPECT_EQ(bytesAt(r, 0, 20), "Smith               ");
    EXPECT_EQ(bytesAt(r, 20, 20), "12 Elm St           ");
    EXPECT_EQ(bytesAt(r, 40, 8), "07041993");
    EXPECT_EQ(bytesAt(r, 224, 8), "08031993");
    for (int i = 0; i < 22; ++i) EXPECT_EQ(real64At(r, realOffsets[i]), 1000.5 + i) << realOffsets[i];
    for (int i = 0; i < 5; ++i) EXPECT_EQ(real64At(r, loanOffsets[i]), 150000.25 + i) << loanOffsets[i];
    EXPECT_EQ(real32At(r, 256), 7.1f);
    EXPECT_EQ(real32At(r, 260), 30.0f);
    // Little-endian: 30.0f is 0x41F00000.
    EXPECT_EQ(r.bytes[263], 0x41);
    EXPECT_EQ(r.bytes[262], 0xF0);
}

TEST(ClientRecord, TextsArePaddedOrCutAndReadWithoutTheirPadding) {
    ClientRecord r;  // a new record: all NUL bytes
    EXPECT_EQ(get(r, client::CLIENT_NAME), "");
    EXPECT_EQ(paddedText(r, client::CLIENT_NAME), std::string(20, ' '));

    set(r, client::CLIENT_NAME, "A name far longer than twenty");
    EXPECT_EQ(get(r, client::CLIENT_NAME), "A name far longer th");
    EXPECT_EQ(r.bytes[20], 0) << "the cut text must not run into the property";

    // A stored text ending in NUL bytes reads like one padded with blanks.
    std::memcpy(r.bytes.data() + 20, "Pending\0\0 \0", 11);
    EXPECT_EQ(get(r, client::PROPERTY), "Pending");
    EXPECT_EQ(paddedText(r, client::PROPERTY), "Pending             ");
}

TEST(ClientRecord, SettingAFieldLeavesEveryOtherByteAsRead) {
    ClientRecord r;
    // Filling every byte with a pattern (i*7+3, cut to a byte) means a stray write almost always
    // changes some byte's value.
    for (std::size_t i = 0; i < r.bytes.size(); ++i) r.bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    ClientRecord before = r;
    set(r, client::TERM, 15.0f);
    set(r, client::PROPERTY, "Lot 4");
    for (std::size_t i = 0; i < r.bytes.size(); ++i) {
        // The term covers bytes 260 to 263 and the property covers bytes 20 to 39. Only these
        // bytes may differ from before.
        bool inTerm = i >= 260 && i < 264, inProperty = i >= 20 && i < 40;
        if (!inTerm && !inProperty) {
            ASSERT_EQ(r.bytes[i], before.bytes[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(get(r, client::TERM), 15.0f);
}

}  // namespace
}  // namespace lodex

/*
 * Pins down the byte layout of the commission record and how `set` and `get` treat it. A record
 * with a distinct value in every field is read back both raw, byte by byte, and through `get`.
 * Further tests check how texts are cut and padded, how NULs read, and that writing a field leaves
 * every other byte alone. Offsets are written out as numbers, so a change to a field's place or
 * width shows up here.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "commissions/commission_record.h"

namespace lodex {
namespace {

// Builds the value from the highest byte down, so the byte at `offset` ends up least significant:
// FD FF FF FF reads as 0xFFFFFFFD, the stored −3.
std::uint32_t le32(const CommissionRecord& r, int offset) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | r.bytes[static_cast<std::size_t>(offset + k)];
    return v;
}

// Works as `le32` does over eight bytes, for comparison with a double's bit pattern through
// `std::bit_cast`.
std::uint64_t le64(const CommissionRecord& r, int offset) {
    std::uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = (v << 8) | r.bytes[static_cast<std::size_t>(offset + k)];
    return v;
}

// The field's bytes exactly as stored, with none of the NUL handling that `get` applies.
std::string raw(const CommissionRecord& r, int offset, int width) {
    return std::string(r.bytes.begin() + offset, r.bytes.begin() + offset + width);
}

// Every field gets a value of its own, so that a wrong offset shows up as a
// wrong value somewhere.
CommissionRecord distinctRecord() {
    CommissionRecord r;
    set(r, commission::SALE_DATE, "01021993");
    set(r, commission::SELLER, "Mary Ann Smith");
    set(r, commission::PROPERTY_LINE1, "12 Elm Street");
    set(r, commission::PROPERTY_LINE2, "Springfield");
    set(r, commission::BUYER, "Bob Lee");
    set(r, commission::CLOSING_DATE, "03041993");
    set(r, commission::SALE_PRICE, 15000000);
    set(r, commission::COMMISSION_RATE, 6.5);
    set(r, commission::GROSS_COMMISSION, 975000);
    set(r, commission::COOP_PERCENTAGE, 50.25);
    set(r, commission::COOP_FEE_RECEIVED, -3);
    set(r, commission::COOP_FEE_PAID, 4);
    set(r, commission::GROSS_IN_HOUSE, 5);
    set(r, commission::SERVICE_FEE, 6);
    set(r, commission::REFERRAL_FEES_PAID, 7);
    set(r, commission::REFERRAL_PERCENTAGE, 0.125);
    set(r, commission::REFERRAL_AMOUNT, 8);
    set(r, commission::IN_HOUSE_OTHER1, 9);
    set(r, commission::IN_HOUSE_OTHER2, 10);
    set(r, commission::NET_IN_HOUSE, -2147483647 - 1);
    set(r, commission::LIST_OR_SELL, 'L');
    set(r, commission::COMMISSION_LEVEL, 1.0 / 3.0);
    set(r, commission::AGENT_GROSS, 11);
    set(r, commission::E_AND_O, 12);
    set(r, commission::OTHER_AGENT_SHARE, 13);
    set(r, commission::AGENT_ADJUSTMENT, 14);
    set(r, commission::AGENT_OTHER1, 15);
    set(r, commission::AGENT_OTHER2, 16);
    set(r, commission::NET_TO_AGENT, 2147483647);
    set(r, commission::NOTE1, "first note");
    set(r, commission::NOTE2, "second note");
    return r;
}

TEST(CommissionRecord, FieldsLieAtTheirOffsetsLittleEndian) {
    CommissionRecord r = distinctRecord();
    EXPECT_EQ(raw(r, 0, 8), "01021993");
    EXPECT_EQ(raw(r, 8, 20), "Mary Ann Smith      ");
    EXPECT_EQ(raw(r, 28, 20), "12 Elm Street       ");
    EXPECT_EQ(raw(r, 48, 20), "Springfield         ");
    EXPECT_EQ(raw(r, 68, 20), "Bob Lee             ");
    EXPECT_EQ(raw(r, 88, 8), "03041993");
    // Amounts are 32-bit and rates are doubles, packed with no gaps: the sale price at bytes 96 to
    // 99 is followed by the rate at 100 to 107.
    EXPECT_EQ(le32(r, 96), 15000000u);
    EXPECT_EQ(le64(r, 100), std::bit_cast<std::uint64_t>(6.5));
    EXPECT_EQ(le32(r, 108), 975000u);
    EXPECT_EQ(le64(r, 112), std::bit_cast<std::uint64_t>(50.25));
    EXPECT_EQ(le32(r, 120), 0xFFFFFFFDu);  // -3, two's complement
    // The 13 four-byte amounts set to 4 through 16, in field order.
    const std::pair<int, std::uint32_t> smallInts[] = {{124, 4},  {128, 5},  {132, 6},  {136, 7},  {148, 8},
                                                       {152, 9},  {156, 10}, {173, 11}, {177, 12}, {181, 13},
                                                       {185, 14}, {189, 15}, {193, 16}};
    for (auto [offset, value] : smallInts) EXPECT_EQ(le32(r, offset), value) << "offset " << offset;
    EXPECT_EQ(le64(r, 140), std::bit_cast<std::uint64_t>(0.125));
    // The lowest and highest 32-bit values check that both signed ends survive the write.
    EXPECT_EQ(le32(r, 160), 0x80000000u);
    EXPECT_EQ(r.bytes[164], 'L');
    // The flag is a single byte at 164, so the level's double starts at the odd offset 165; the
    // record has no padding.
    EXPECT_EQ(le64(r, 165), std::bit_cast<std::uint64_t>(1.0 / 3.0));  // unaligned
    EXPECT_EQ(le32(r, 197), 0x7FFFFFFFu);
    // Texts are padded with blanks to their width, 33 for each note, so the second note ends at
    // byte 266.
    EXPECT_EQ(raw(r, 201, 33), "first note" + std::string(23, ' '));
    EXPECT_EQ(raw(r, 234, 33), "second note" + std::string(22, ' '));
}

TEST(CommissionRecord, ReadsBackWhatWasWritten) {
    CommissionRecord r = distinctRecord();
    EXPECT_EQ(get(r, commission::SELLER), "Mary Ann Smith      ");
    EXPECT_EQ(get(r, commission::CLOSING_DATE), "03041993");
    EXPECT_EQ(get(r, commission::COOP_FEE_RECEIVED), -3);
    EXPECT_EQ(get(r, commission::NET_IN_HOUSE), -2147483647 - 1);
    EXPECT_EQ(get(r, commission::NET_TO_AGENT), 2147483647);
    EXPECT_EQ(get(r, commission::COMMISSION_LEVEL), 1.0 / 3.0);
    EXPECT_EQ(get(r, commission::COMMISSION_RATE), 6.5);
    EXPECT_EQ(get(r, commission::REFERRAL_PERCENTAGE), 0.125);
    EXPECT_EQ(get(r, commission::AGENT_OTHER2), 16);
    EXPECT_EQ(get(r, commission::LIST_OR_SELL), 'L');
    EXPECT_EQ(get(r, commission::NOTE2), "second note" + std::string(22, ' '));
}

TEST(CommissionRecord, TextsAreCutPaddedAndReadNulAsBlank) {
    CommissionRecord r;
    // Zeroed bytes read as blanks, for texts and for the flag alike.
    EXPECT_EQ(get(r, commission::SELLER), std::string(20, ' '));  // never written: NULs
    EXPECT_EQ(get(r, commission::LIST_OR_SELL), ' ');
    set(r, commission::BUYER, "A name far longer than twenty");
    // Cut at the field's 20 bytes, so nothing spills into the closing date at 88.
    EXPECT_EQ(raw(r, 68, 20), "A name far longer th");
    EXPECT_EQ(r.bytes[88], 0);  // the closing date after it is untouched
    std::memcpy(r.bytes.data() + 8, "Ann\0Lee", 7);
    // A NUL inside the text reads as a blank, and so do the 13 bytes after it, which were never
    // written.
    EXPECT_EQ(get(r, commission::SELLER), "Ann Lee" + std::string(13, ' '));
}

TEST(CommissionRecord, BytesNotWrittenStayAsRead) {
    CommissionRecord r;
    // Fills every byte with a pattern that wraps past 255, so any stray write shows up as a
    // changed byte.
    for (std::size_t k = 0; k < r.bytes.size(); ++k) r.bytes[k] = static_cast<std::uint8_t>(k * 7 + 1);
    CommissionRecord before = r;
    set(r, commission::SALE_PRICE, 123);
    set(r, commission::COMMISSION_LEVEL, 2.5);
    set(r, commission::NOTE1, "x");
    for (std::size_t k = 0; k < r.bytes.size(); ++k) {
        // The bytes of the three written fields: the sale price at 96 to 99, the commission level
        // at 165 to 172, and all 33 bytes of the first note, padding included.
        bool written = (k >= 96 && k < 100) || (k >= 165 && k < 173) || (k >= 201 && k < 234);
        if (!written) {
            EXPECT_EQ(r.bytes[k], before.bytes[k]) << "byte " << k;
        }
    }
}

}  // namespace
}  // namespace lodex

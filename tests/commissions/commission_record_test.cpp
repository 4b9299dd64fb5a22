#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "commissions/commission_record.h"

namespace lodex {
namespace {

std::uint32_t le32(const CommissionRecord& r, int offset) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | r.bytes[static_cast<std::size_t>(offset + k)];
    return v;
}

std::uint64_t le64(const CommissionRecord& r, int offset) {
    std::uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = (v << 8) | r.bytes[static_cast<std::size_t>(offset + k)];
    return v;
}

std::string raw(const CommissionRecord& r, int offset, int width) {
    return std::string(r.bytes.begin() + offset, r.bytes.begin() + offset + width);
}

// Every field gets a value of its own, so that a wrong offset shows up as a
// wrong value somewhere.
CommissionRecord distinctRecord() {
    CommissionRecord r;
    r.setSaleDate("01021993");
    r.setSeller("Mary Ann Smith");
    r.setPropertyLine1("12 Elm Street");
    r.setPropertyLine2("Springfield");
    r.setBuyer("Bob Lee");
    r.setClosingDate("03041993");
    r.setSalePrice(15000000);
    r.setCommissionRate(6.5);
    r.setGrossCommission(975000);
    r.setCoopPercentage(50.25);
    r.setCoopFeeReceived(-3);
    r.setCoopFeePaid(4);
    r.setGrossInHouse(5);
    r.setServiceFee(6);
    r.setReferralFeesPaid(7);
    r.setReferralPercentage(0.125);
    r.setReferralAmount(8);
    r.setInHouseOther1(9);
    r.setInHouseOther2(10);
    r.setNetInHouse(-2147483647 - 1);
    r.setListOrSell('L');
    r.setCommissionLevel(1.0 / 3.0);
    r.setAgentGross(11);
    r.setEAndO(12);
    r.setOtherAgentShare(13);
    r.setAgentAdjustment(14);
    r.setAgentOther1(15);
    r.setAgentOther2(16);
    r.setNetToAgent(2147483647);
    r.setNote1("first note");
    r.setNote2("second note");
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
    EXPECT_EQ(le32(r, 96), 15000000u);
    EXPECT_EQ(le64(r, 100), std::bit_cast<std::uint64_t>(6.5));
    EXPECT_EQ(le32(r, 108), 975000u);
    EXPECT_EQ(le64(r, 112), std::bit_cast<std::uint64_t>(50.25));
    EXPECT_EQ(le32(r, 120), 0xFFFFFFFDu);  // -3, two's complement
    const std::pair<int, std::uint32_t> smallInts[] = {{124, 4},  {128, 5},  {132, 6},  {136, 7},  {148, 8},
                                                       {152, 9},  {156, 10}, {173, 11}, {177, 12}, {181, 13},
                                                       {185, 14}, {189, 15}, {193, 16}};
    for (auto [offset, value] : smallInts) EXPECT_EQ(le32(r, offset), value) << "offset " << offset;
    EXPECT_EQ(le64(r, 140), std::bit_cast<std::uint64_t>(0.125));
    EXPECT_EQ(le32(r, 160), 0x80000000u);
    EXPECT_EQ(r.bytes[164], 'L');
    EXPECT_EQ(le64(r, 165), std::bit_cast<std::uint64_t>(1.0 / 3.0));  // unaligned
    EXPECT_EQ(le32(r, 197), 0x7FFFFFFFu);
    EXPECT_EQ(raw(r, 201, 33), "first note" + std::string(23, ' '));
    EXPECT_EQ(raw(r, 234, 33), "second note" + std::string(22, ' '));
}

TEST(CommissionRecord, ReadsBackWhatWasWritten) {
    CommissionRecord r = distinctRecord();
    EXPECT_EQ(r.seller(), "Mary Ann Smith      ");
    EXPECT_EQ(r.closingDate(), "03041993");
    EXPECT_EQ(r.coopFeeReceived(), -3);
    EXPECT_EQ(r.netInHouse(), -2147483647 - 1);
    EXPECT_EQ(r.netToAgent(), 2147483647);
    EXPECT_EQ(r.commissionLevel(), 1.0 / 3.0);
    EXPECT_EQ(r.commissionRate(), 6.5);
    EXPECT_EQ(r.referralPercentage(), 0.125);
    EXPECT_EQ(r.agentOther2(), 16);
    EXPECT_EQ(r.listOrSell(), 'L');
    EXPECT_EQ(r.note2(), "second note" + std::string(22, ' '));
}

TEST(CommissionRecord, TextsAreCutPaddedAndReadNulAsBlank) {
    CommissionRecord r;
    EXPECT_EQ(r.seller(), std::string(20, ' '));  // never written: NULs
    EXPECT_EQ(r.listOrSell(), ' ');
    r.setBuyer("A name far longer than twenty");
    EXPECT_EQ(raw(r, 68, 20), "A name far longer th");
    EXPECT_EQ(r.bytes[88], 0);  // the closing date after it is untouched
    std::memcpy(r.bytes.data() + 8, "Ann\0Lee", 7);
    EXPECT_EQ(r.seller(), "Ann Lee" + std::string(13, ' '));
}

TEST(CommissionRecord, BytesNotWrittenStayAsRead) {
    CommissionRecord r;
    for (std::size_t k = 0; k < r.bytes.size(); ++k) r.bytes[k] = static_cast<std::uint8_t>(k * 7 + 1);
    CommissionRecord before = r;
    r.setSalePrice(123);
    r.setCommissionLevel(2.5);
    r.setNote1("x");
    for (std::size_t k = 0; k < r.bytes.size(); ++k) {
        bool written = (k >= 96 && k < 100) || (k >= 165 && k < 173) || (k >= 201 && k < 234);
        if (!written) {
            EXPECT_EQ(r.bytes[k], before.bytes[k]) << "byte " << k;
        }
    }
}

}  // namespace
}  // namespace lodex

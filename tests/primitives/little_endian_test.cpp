/*
 * Checks that storeLittle lays 16, 32 and 64-bit words lowest byte first without touching the
 * bytes around them, and that loadLittle reads those bytes back to the same word.
 */
#include "primitives/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

namespace lodex {
namespace {

// Each word with the bytes it lies as, lowest first.
template <typename Word>
struct Laid {
    Word word;
    std::vector<std::uint8_t> bytes;
};

template <typename Word>
void expectRoundTrips(const std::vector<Laid<Word>>& cases) {
    for (const Laid<Word>& c : cases) {
        SCOPED_TRACE(testing::Message() << "word " << std::hex << +c.word);
        // One guard byte of 0xAA either side of the word shows any store that writes beyond
        // sizeof(Word) bytes.
        std::array<std::uint8_t, sizeof(Word) + 2> buffer;
        buffer.fill(0xAA);
        storeLittle(buffer.data() + 1, c.word);
        EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + 1, buffer.end() - 1), c.bytes);
        // Nothing either side is touched.
        EXPECT_EQ(buffer.front(), 0xAA);
        EXPECT_EQ(buffer.back(), 0xAA);
        EXPECT_EQ(loadLittle<Word>(c.bytes.data()), c.word);
    }
}

TEST(LittleEndian, WordsLieLowestByteFirst) {
    expectRoundTrips<std::uint16_t>({{0x0000, {0x00, 0x00}}, {0x1234, {0x34, 0x12}}, {0xFF00, {0x00, 0xFF}}});
    expectRoundTrips<std::uint32_t>({{0x12345678u, {0x78, 0x56, 0x34, 0x12}},
                                     {0xFFFFFFFDu, {0xFD, 0xFF, 0xFF, 0xFF}},  // -3 as cents
                                     {0x80000000u, {0x00, 0x00, 0x00, 0x80}}});
    // 6.5 is the double 0x401A000000000000, with exponent 0x401 for the power of two and fraction
    // 0xA for 1.625, so its last two bytes are 0x1A and 0x40.
    expectRoundTrips<std::uint64_t>({{0x0102030405060708ull, {8, 7, 6, 5, 4, 3, 2, 1}},
                                     {std::bit_cast<std::uint64_t>(6.5), {0, 0, 0, 0, 0, 0, 0x1A, 0x40}},
                                     {0xFF00000000000000ull, {0, 0, 0, 0, 0, 0, 0, 0xFF}}});
}

}  // namespace
}  // namespace lodex

/*
 * Checks that field writes into an 18-byte record of dots change only their own bytes, even at
 * unaligned offsets, and read back unchanged, and that text fields are cut or padded with blanks
 * to their width.
 */
#include "primitives/record_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lodex {
namespace {

using Record = std::array<std::uint8_t, 18>;

std::string bytesOf(const Record& r) { return std::string(r.begin(), r.end()); }

// Each write changes its field's bytes and nothing else, at any offset.
TEST(RecordFields, WritesTouchOnlyTheirFieldAndReadBack) {
    Record r;
    r.fill('.');
    writeField(r.data(), Int32Field{1}, -3);
    writeField(r.data(), Real64Field{5}, 6.5);  // unaligned
    writeField(r.data(), Real32Field{13}, -2.0f);
    // Each number is stored least significant byte first, and the dots at offsets 0 and 17 stay.
    EXPECT_EQ(bytesOf(r), std::string(".\xFD\xFF\xFF\xFF\0\0\0\0\0\0\x1A\x40\0\0\0\xC0.", 18));
    EXPECT_EQ(readField(r.data(), Int32Field{1}), -3);
    EXPECT_EQ(readField(r.data(), Real64Field{5}), 6.5);
    EXPECT_EQ(readField(r.data(), Real32Field{13}), -2.0f);
    // The smallest int32 is written as an expression because the literal 2147483648 does not fit
    // an int.
    writeField(r.data(), Int32Field{13}, -2147483647 - 1);
    EXPECT_EQ(readField(r.data(), Int32Field{13}), -2147483647 - 1);
}

TEST(RecordFields, TextsAreCutOrPaddedWithBlanks) {
    struct Case {
        const char* text;
        const char* field;  // the record after writing at offset 2, width 5
    };
    // Longer texts keep their first five bytes; shorter ones, even empty, are padded with blanks
    // to five.
    const Case cases[] = {
        {"", "..     ..........."},
        {"Ann", "..Ann  ..........."},
        {"Smith", "..Smith..........."},
        {"Smithson", "..Smith..........."},
    };
    for (const Case& c : cases) {
        Record r;
        r.fill('.');
        writeField(r.data(), TextField{2, 5}, c.text);
        EXPECT_EQ(bytesOf(r), c.field) << c.text;
    }
}

}  // namespace
}  // namespace lodex

#include "primitives/record_count.h"

#include <gtest/gtest.h>

namespace lodex {
namespace {

TEST(RecordCount, CountsWholeRecordsOnly) {
    const struct {
        long long length;
        int recordLength;
        int records;
    } cases[] = {
        {0, 280, 0},
        {279, 280, 0},  // a piece of a record is none
        {280, 280, 1},
        {3 * 267 + 266, 267, 3},
        {267LL * 1'000'000'000, 267, 1'000'000'000},
        {267LL * 5'000'000'000, 267, 1'000'000'000},  // beyond an int: capped
    };
    for (const auto& c : cases) EXPECT_EQ(wholeRecords(c.length, c.recordLength), c.records) << c.length;
}

}  // namespace
}  // namespace lodex

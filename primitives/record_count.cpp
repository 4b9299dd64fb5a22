/*
 * Counts the whole fixed-length records in a file's byte length, dropping any partial tail.
 */
#include "primitives/record_count.h"

#include <algorithm>

namespace lodex {

int wholeRecords(long long length, int recordLength) {
    return static_cast<int>(std::min<long long>(length / recordLength, 1'000'000'000));
}

}  // namespace lodex

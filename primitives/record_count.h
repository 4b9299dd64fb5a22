#pragma once
// How many records a file of fixed-length records holds.

namespace lodex {

// The whole records in `length` bytes: a shorter last piece is not a record.
// Capped at a billion so that the count is an int on every file size.
int wholeRecords(long long length, int recordLength);

}  // namespace lodex

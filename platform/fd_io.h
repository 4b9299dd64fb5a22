#pragma once
// Whole transfers on a descriptor: short reads and writes are resumed and
// interrupted calls retried, so that a caller sees only success, the end of
// the file, or an error in errno.

#include <sys/types.h>

#include <cstddef>

namespace lodex {

// Writes all n bytes at the offset, or where the descriptor stands (its end,
// when it appends) when the offset is negative. False on failure.
bool writeAll(int fd, const void* bytes, std::size_t n, off_t offset = -1);

// Reads n bytes from the offset, or from where the descriptor stands when
// the offset is negative; fewer only where the file ends. The number read,
// or -1 on failure.
long long readAll(int fd, void* bytes, std::size_t n, off_t offset = -1);

}  // namespace lodex

/*
 * Repeats read and write calls until all bytes move, retrying on EINTR; a negative offset uses the
 * descriptor's own position.
 */
#include "platform/fd_io.h"

#include <unistd.h>

#include <cerrno>

namespace lodex {

bool writeAll(int fd, const void* bytes, std::size_t n, off_t offset) {
    const char* p = static_cast<const char*>(bytes);
    while (n > 0) {
        ssize_t w = offset < 0 ? ::write(fd, p, n) : ::pwrite(fd, p, n, offset);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
        // pwrite leaves the descriptor's position alone, so the offset is advanced here.
        if (offset >= 0) offset += w;
    }
    return true;
}

long long readAll(int fd, void* bytes, std::size_t n, off_t offset) {
    char* p = static_cast<char*>(bytes);
    std::size_t got = 0;
    while (got < n) {
        ssize_t r =
            offset < 0 ? ::read(fd, p + got, n - got) : ::pread(fd, p + got, n - got, offset + static_cast<off_t>(got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // Zero is the end of the file: the shorter count read so far is returned.
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<long long>(got);
}

}  // namespace lodex

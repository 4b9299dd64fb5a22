#include "platform/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace lodex {

namespace {

std::int32_t clamp32(long long v) {
    return static_cast<std::int32_t>(
        std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// MemAvailable of /proc/meminfo, in bytes; -1 when it cannot be read.
long long availableMemory() {
    std::FILE* f = std::fopen("/proc/meminfo", "re");
    if (!f) return -1;
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
    std::fclose(f);
    return kb < 0 ? -1 : kb * 1024;
}

long long limitLeft(int resource, long long used) {
    rlimit rl{};
    if (::getrlimit(resource, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) return -1;
    return static_cast<long long>(rl.rlim_cur) - used;
}

}  // namespace

MemoryFigures memoryFigures() {
    MemoryFigures m;
    long long avail = availableMemory();
    m.data = clamp32(avail);
    // Texts live on the heap: what the data limit leaves, else the same
    // free memory.
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    long long rss = static_cast<long long>(ru.ru_maxrss) * 1024;
    long long heap = limitLeft(RLIMIT_DATA, rss);
    m.text = clamp32(heap < 0 ? avail : heap);
    // The stack: its limit; the program's own frames are too shallow to
    // matter beside it.
    long long stack = limitLeft(RLIMIT_STACK, 0);
    m.stack = clamp32(stack < 0 ? avail : stack);
    return m;
}

}  // namespace lodex

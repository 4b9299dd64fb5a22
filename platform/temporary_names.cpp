/*
 * Builds temporary names as path + ".tmp" + process id, reads the id back out of such a name, and
 * judges from that id whether the temporary was abandoned.
 */
#include "platform/temporary_names.h"

#include <signal.h>
#include <unistd.h>
#include <cerrno>

namespace lodex {

std::string temporaryFor(const std::string& path) {
    return path + std::string(TEMPORARY_MARK) + std::to_string(::getpid());
}

long temporaryOwner(std::string_view name) {
    std::size_t mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string_view::npos) return 0;
    std::string_view digits = name.substr(mark + TEMPORARY_MARK.size());
    if (digits.empty() || digits.size() > 9) return 0;
    long pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool leftBehind(long owner) {
    if (owner <= 0) return false;
    if (owner == ::getpid()) return true;
    // Signal 0 only probes. EPERM means the process exists under another user, so it counts as
    // still running.
    return ::kill(static_cast<pid_t>(owner), 0) != 0 && errno != EPERM;
}

}  // namespace lodex

/*
 * Lets one program replace itself by a sibling executable in its own directory, passing bytes
 * across in an anonymous memory file. switchProgram writes the bytes, puts the descriptor number
 * in HANDOVER_ENV and calls execv. The started program calls receiveHandover once to read the
 * bytes back and close the descriptor. ownDirectory finds the sibling, and the PDF renderer uses
 * it too.
 */
#include "platform/program_switch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/data_lock.h"
#include "platform/fd_io.h"

namespace lodex {

std::string ownDirectory() {
    char buf[PATH_MAX];
    // readlink does not end the text with a NUL, so one byte is kept back and the length it
    // returns builds the string.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<std::size_t>(n));
    // Cuts at the last slash: "/usr/bin/lodex" gives "/usr/bin", while a program at the root gives
    // the empty string, the same as unknown.
    return path.substr(0, path.find_last_of('/'));
}

namespace {

// Largest hand-over accepted: the settings record is a few kilobytes.
constexpr off_t MAX_HANDOVER = 1 << 20;

}  // namespace

Failure switchProgram(Console& console, const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::uint8_t>& handover) {
    std::string dir = ownDirectory();
    if (dir.empty()) return Failure::saying("Cannot find the program's own directory");
    std::string path = dir + "/" + program;
    if (::access(path.c_str(), X_OK) != 0)
        return Failure{errno, "Cannot start " + program + ": " + std::strerror(errno)};

    // Not close-on-exec: the next program inherits it.
    int fd = ::memfd_create("lodex-settings", 0);
    if (fd < 0) return Failure{errno, std::string("Cannot hand over the settings: ") + std::strerror(errno)};
    if (!writeAll(fd, handover.data(), handover.size())) {
        int err = errno;
        ::close(fd);
        return Failure{err, std::string("Cannot hand over the settings: ") + std::strerror(err)};
    }
    ::setenv(HANDOVER_ENV, std::to_string(fd).c_str(), 1);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The terminal and the data claim are handed over only just before execv; execv returns only
    // on failure, and then both are taken back in reverse order.
    console.suspendForExec();
    handOnDataClaim();
    ::execv(path.c_str(), argv.data());
    int err = errno;
    keepDataClaim();
    console.resumeAfterExec();
    ::unsetenv(HANDOVER_ENV);
    ::close(fd);
    return Failure{err, "Cannot start " + program + ": " + std::strerror(err)};
}

std::optional<std::vector<std::uint8_t>> receiveHandover(Failure* why) {
    const char* env = std::getenv(HANDOVER_ENV);
    if (env == nullptr) return std::nullopt;
    std::string text = env;
    ::unsetenv(HANDOVER_ENV);
    char* end = nullptr;
    long fd = std::strtol(text.c_str(), &end, 10);
    struct stat st {};
    // The number must be the whole text and 3 or above, which rules out the standard streams. It
    // must name a regular file of at most MAX_HANDOVER bytes; anything else reads as unreadable.
    if (text.empty() || *end != '\0' || fd < 3 || fd > INT_MAX || ::fstat(static_cast<int>(fd), &st) != 0 ||
        !S_ISREG(st.st_mode) || st.st_size > MAX_HANDOVER) {
        fail(why, Failure::saying("they cannot be read"));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    long long got = readAll(static_cast<int>(fd), bytes.data(), bytes.size(), 0);
    ::close(static_cast<int>(fd));
    // A short read counts as a failure: no partial settings are returned.
    if (got != static_cast<long long>(bytes.size())) {
        fail(why, Failure::saying("they cannot be read"));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace lodex

#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/fd_io.h"

namespace lodex {

namespace {

// The claim this process holds: a kernel resource of the whole process, so
// it is kept here rather than in any one program's state.
struct HeldClaim {
    int fd = -1;
    std::string path;
};

HeldClaim& held() {
    static HeldClaim claim;
    return claim;
}

// A write lock on the whole file, owned by the open file description.
int lockWhole(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl);
}

bool sameFile(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The descriptor of the claim on this lock file that the program this one
// replaced handed on, or -1. A number naming anything else is left alone.
int handedOnClaim(const std::string& lockPath) {
    const char* env = std::getenv(DATA_CLAIM_ENV);
    if (env == nullptr) return -1;
    char* end = nullptr;
    long fd = std::strtol(env, &end, 10);
    bool number = *env != '\0' && *end == '\0' && fd > 2 && fd < INT_MAX;
    ::unsetenv(DATA_CLAIM_ENV);
    if (!number || !sameFile(static_cast<int>(fd), lockPath)) return -1;
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
}

// The process number the holder wrote into the lock file, or 0.
long holderOf(int fd) {
    char text[32] = {};
    long long n = readAll(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

void writeHolder(int fd) {
    std::string pid = std::to_string(::getpid()) + "\n";
    // Only a hint for the message of a program refused: a failure to write
    // it leaves the claim as good.
    if (::ftruncate(fd, 0) == 0) (void)writeAll(fd, pid.data(), pid.size(), 0);
}

}  // namespace

DataClaim claimDataFolder(const std::string& lockPath) {
    HeldClaim& claim = held();
    if (claim.fd >= 0 && claim.path == lockPath) return {DataClaim::Result::Claimed, 0, {}};
    releaseDataClaim();

    int fd = handedOnClaim(lockPath);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return {DataClaim::Result::Failed, 0, Failure::ofErrno(errno)};
    if (lockWhole(fd) != 0) {
        int err = errno;
        DataClaim refused{DataClaim::Result::Failed, 0, Failure::ofErrno(err)};
        if (err == EAGAIN || err == EACCES) refused = {DataClaim::Result::InUse, holderOf(fd), {}};
        ::close(fd);
        return refused;
    }
    writeHolder(fd);
    claim.fd = fd;
    claim.path = lockPath;
    return {DataClaim::Result::Claimed, 0, {}};
}

void releaseDataClaim() {
    HeldClaim& claim = held();
    if (claim.fd >= 0) ::close(claim.fd);
    claim = {};
}

void handOnDataClaim() {
    int fd = held().fd;
    if (fd < 0) return;
    ::fcntl(fd, F_SETFD, 0);
    ::setenv(DATA_CLAIM_ENV, std::to_string(fd).c_str(), 1);
}

void keepDataClaim() {
    int fd = held().fd;
    if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::unsetenv(DATA_CLAIM_ENV);
}

}  // namespace lodex

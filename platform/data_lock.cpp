#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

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

// The number is written over the start of the file in a fixed width, never
// after a truncation: whatever the file is, nothing of it is thrown away, and
// a start costs one small write. Only a hint for the message of a program
// refused: a failure to write it leaves the claim as good.
void writeHolder(int fd) {
    char text[16];
    int n = std::snprintf(text, sizeof text, "%10ld\n", static_cast<long>(::getpid()));
    if (n > 0) (void)writeAll(fd, text, static_cast<std::size_t>(n), 0);
}

// A lock file another user made may still be used in a folder shared through
// a group: one of the user's groups owns it and may write it.
bool sharedThroughGroup(const struct stat& st) {
    if ((st.st_mode & S_IWGRP) == 0) return false;
    if (st.st_gid == ::getegid()) return true;
    int n = ::getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(n));
    n = ::getgroups(n, groups.data());
    return n > 0 && std::find(groups.begin(), groups.begin() + n, st.st_gid) != groups.begin() + n;
}

DataClaim refused(const std::string& lockPath, const char* what) {
    return {DataClaim::Result::Refused, 0,
            Failure::saying(lockPath + " " + what + "; the lock file must be a plain file of the user's own. " +
                            "Remove it and start again.")};
}

// Why the file under the lock file's name may not be used as one, or
// Claimed when it may.
DataClaim trustOf(const struct stat& st, const std::string& lockPath) {
    if (S_ISLNK(st.st_mode)) return refused(lockPath, "is a symbolic link");
    if (!S_ISREG(st.st_mode)) return refused(lockPath, "is not a plain file");
    if (st.st_nlink != 1) return refused(lockPath, "has other names (a hard link)");
    if (st.st_uid != ::geteuid() && !sharedThroughGroup(st)) return refused(lockPath, "belongs to another user");
    return {DataClaim::Result::Claimed, 0, {}};
}

// Opens the lock file, making it when missing (never through a link), and
// checks what was opened. fd is -1 unless the outcome is Claimed.
DataClaim openLockFile(const std::string& lockPath, int& fd) {
    fd = -1;
    struct stat st {};
    // A device or a pipe is not even opened: opening one may act on it.
    if (::lstat(lockPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return trustOf(st, lockPath);
    int opened = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644);
    if (opened < 0) {
        int err = errno;
        if (err == EACCES || err == EPERM || err == EROFS)
            return {DataClaim::Result::ReadOnly, 0, Failure::ofErrno(err)};
        if (err == ELOOP && ::lstat(lockPath.c_str(), &st) == 0) return trustOf(st, lockPath);
        return {DataClaim::Result::Failed, 0, Failure::ofErrno(err)};
    }
    // What was opened is what counts: the name may have changed since.
    DataClaim trust{DataClaim::Result::Failed, 0, {}};
    if (::fstat(opened, &st) != 0)
        trust.failure = Failure::ofErrno(errno);
    else
        trust = trustOf(st, lockPath);
    if (trust.result != DataClaim::Result::Claimed) {
        ::close(opened);
        return trust;
    }
    fd = opened;
    return trust;
}

// Takes the claim on the file under the name as it stands now; the claim
// held before is given up only once the new one is had.
DataClaim takeClaim(const std::string& lockPath) {
    int fd = -1;
    DataClaim opened = openLockFile(lockPath, fd);
    if (fd < 0) return opened;
    if (lockWhole(fd) != 0) {
        int err = errno;
        DataClaim refusedClaim{DataClaim::Result::Failed, 0, Failure::ofErrno(err)};
        if (err == EAGAIN || err == EACCES) refusedClaim = {DataClaim::Result::InUse, holderOf(fd), {}};
        ::close(fd);
        return refusedClaim;
    }
    writeHolder(fd);
    // The name is copied first: it may be the one of the claim given up.
    HeldClaim taken{fd, lockPath};
    releaseDataClaim();
    held() = std::move(taken);
    return {DataClaim::Result::Claimed, 0, {}};
}

}  // namespace

DataClaim claimDataFolder(const std::string& lockPath) {
    HeldClaim& claim = held();
    if (claim.fd >= 0 && claim.path == lockPath) return confirmDataClaim();
    releaseDataClaim();

    // The program this one replaced wrote the same process number already.
    int fd = handedOnClaim(lockPath);
    if (fd >= 0 && lockWhole(fd) == 0) {
        held() = {fd, lockPath};
        return {DataClaim::Result::Claimed, 0, {}};
    }
    if (fd >= 0) ::close(fd);
    return takeClaim(lockPath);
}

DataClaim confirmDataClaim() {
    HeldClaim& claim = held();
    if (claim.fd < 0 || sameFile(claim.fd, claim.path)) return {DataClaim::Result::Claimed, 0, {}};
    return takeClaim(claim.path);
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

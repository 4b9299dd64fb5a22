#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/fd_io.h"
#include "platform/temporary_names.h"

namespace lodex {

namespace {

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process number in the name of a temporary file of replaceFile for
// `file`, or 0 when the name is not one.
long replacementOwner(std::string_view name, std::string_view file) {
    if (!name.starts_with(file) || !name.substr(file.size()).starts_with(TEMPORARY_MARK)) return 0;
    return temporaryOwner(name.substr(file.size()));
}

}  // namespace

RecordFile::~RecordFile() { close(); }

bool RecordFile::open(const std::string& path, int recordLength, Access access) {
    close();
    path_ = path;
    recordLength_ = recordLength;
    readOnly_ = access == Access::ReadOnly;
    int err = 0;
    if (!readOnly_) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        err = errno;
        // Data that may only be read (an archive, a share, a copied disc)
        // is still there to be viewed.
        readOnly_ = fd_ < 0 && (err == EACCES || err == EPERM || err == EROFS);
    }
    if (readOnly_) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that could not be made says why, not that it is missing.
    if (fd_ < 0) return fail(&failure_, Failure::ofErrno(err != 0 && errno == ENOENT ? err : errno));
    return true;
}

void RecordFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

long long RecordFile::length() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        failure_ = Failure::ofErrno(errno);
        return -1;
    }
    return st.st_size;
}

bool RecordFile::read(int n, std::span<std::uint8_t> out) {
    std::fill(out.begin(), out.end(), 0);
    off_t offset = static_cast<off_t>(n - 1) * recordLength_;
    std::size_t want = std::min<std::size_t>(out.size(), static_cast<std::size_t>(recordLength_));
    // Past the end of the file the rest stays zero.
    if (readAll(fd_, out.data(), want, offset) < 0) return fail(&failure_, Failure::ofErrno(errno));
    return true;
}

bool RecordFile::write(int n, std::span<const std::uint8_t> in) {
    off_t offset = static_cast<off_t>(n - 1) * recordLength_;
    long long before = length();
    if (before < 0) return false;
    if (!writeAll(fd_, in.data(), in.size(), offset) || ::fdatasync(fd_) != 0) {
        failure_ = Failure::ofErrno(errno);
        // A record appended only in part (a full disk) is taken back, so
        // that the file keeps the length it had.
        if (offset + static_cast<off_t>(in.size()) > before) (void)::ftruncate(fd_, before);
        return false;
    }
    return true;
}

namespace {

// Writes the bytes into the open file, flushes them to the disk and closes
// it. False on any failure, with the errno in `saved`.
bool writeSyncAndClose(int fd, std::string_view bytes, int& saved) {
    bool ok = writeAll(fd, bytes.data(), bytes.size(), 0) && ::fsync(fd) == 0;
    saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    return ok;
}

// The new file gets the owner, group and permission bits of the one it
// replaces, if any, so that a folder shared through a group stays shared.
// Only root may give a file away: anyone else keeps the owner when it is
// the user, and the group when the user is one of its members. The mode is
// set after the owner, which may clear its set-id bits.
bool takeOwnershipOf(int fd, const std::string& replaced, Kept& kept, int& saved) {
    kept = Kept::Everything;
    struct stat st {};
    if (::stat(replaced.c_str(), &st) != 0) return true;
    if (::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
        struct stat made {};
        if (::fstat(fd, &made) == 0 && made.st_gid != st.st_gid) kept = Kept::NotTheGroup;
    }
    if (::fchmod(fd, st.st_mode & 07777) == 0) return true;
    saved = errno;
    return false;
}

// A file the user may not write is theirs to keep as it is, even where the
// folder would let a rename replace it.
bool mayReplace(const std::string& replaced, int& saved) {
    if (::faccessat(AT_FDCWD, replaced.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT) return true;
    saved = errno;
    return false;
}

}  // namespace

// Best effort: some file systems cannot sync a directory, and a rename has
// happened either way.
void syncDirectoryOf(const std::string& path) {
    int dfd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

bool replacementTarget(const std::string& path, std::string& target, Failure* why) {
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        // A name that is no link, or names nothing yet, is the file itself.
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char buf[PATH_MAX];
        ssize_t n = ::readlink(target.c_str(), buf, sizeof buf);
        if (n <= 0 || n == static_cast<ssize_t>(sizeof buf))
            return fail(why, Failure::ofErrno(n < 0 ? errno : n == 0 ? EINVAL : ENAMETOOLONG));
        std::string link(buf, static_cast<std::size_t>(n));
        if (link.front() == '/') {
            target = link;
        } else {
            target = directoryOf(target) + '/';
            target += link;
        }
    }
    return fail(why, Failure::ofErrno(ELOOP));
}

bool replaceFile(const std::string& path, std::string_view bytes, Failure* why) {
    Kept kept = Kept::Everything;
    return replaceFile(path, bytes, &kept, why);
}

bool replaceFile(const std::string& path, std::string_view bytes, Kept* kept, Failure* why) {
    std::string target;
    if (!replacementTarget(path, target, why)) return false;
    std::string tmp = temporaryFor(target);
    if (!writeSyncedFile(tmp, bytes, target, kept, why)) return false;
    if (!renameOver(tmp, target, why)) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

void clearLeftoverTemporaries(const std::string& path) {
    std::string target;
    if (!replacementTarget(path, target, nullptr)) return;
    std::string dir = directoryOf(target);
    std::string file = nameOf(target);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return;
    while (const dirent* e = ::readdir(d)) {
        // This process has nothing on the way at its start; another that
        // still runs may be writing its file right now.
        if (!leftBehind(replacementOwner(e->d_name, file))) continue;
        struct stat st {};
        std::string name = dir + "/" + e->d_name;
        if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(name.c_str());
    }
    ::closedir(d);
}

bool writeSyncedFile(const std::string& path, std::string_view bytes, const std::string& replaced, Failure* why) {
    Kept kept = Kept::Everything;
    return writeSyncedFile(path, bytes, replaced, &kept, why);
}

bool writeSyncedFile(const std::string& path, std::string_view bytes, const std::string& replaced, Kept* kept,
                     Failure* why) {
    int saved = 0;
    if (!mayReplace(replaced, saved)) return fail(why, Failure::ofErrno(saved));
    // Whatever stands under the name -- a crash's leftover, or a link planted
    // there -- goes first, and the file is made anew, so that nothing is ever
    // written through it.
    int fd = -1;
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(why, Failure::ofErrno(errno));
    Kept ownership = Kept::Everything;
    bool moded = takeOwnershipOf(fd, replaced, ownership, saved);
    if (!moded) ::close(fd);
    if (!moded || !writeSyncAndClose(fd, bytes, saved)) {
        ::unlink(path.c_str());
        return fail(why, Failure::ofErrno(saved));
    }
    if (kept) *kept = ownership;
    return true;
}

std::string besideFile(const std::string& path, const std::string& name) { return directoryOf(path) + "/" + name; }

bool renameOver(const std::string& from, const std::string& to, Failure* why) {
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(why, Failure::ofErrno(errno));
    syncDirectoryOf(to);
    return true;
}

std::string cannotSaveText(std::string_view name, const Failure& why) {
    return "Cannot save " + std::string(name) + ": " + why.text();
}

void ignoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

bool fileExists(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool readWholeFile(const std::string& path, std::string& out, Failure* why) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(why, Failure::ofErrno(errno));
    char buf[65536];
    long long r = 0;
    do {
        r = readAll(fd, buf, sizeof buf);
        if (r > 0) out.append(buf, static_cast<std::size_t>(r));
    } while (r == static_cast<long long>(sizeof buf));
    Failure failed = Failure::ofErrno(errno);
    ::close(fd);
    return r >= 0 || fail(why, failed);
}

bool readFileHead(const std::string& path, std::size_t maxBytes, std::string& out, long long& length, Failure* why) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(why, Failure::ofErrno(errno));
    struct stat st {};
    bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        Failure failed = statted ? Failure::saying("not a regular file") : Failure::ofErrno(errno);
        ::close(fd);
        return fail(why, failed);
    }
    length = static_cast<long long>(st.st_size);
    out.resize(std::min(maxBytes, static_cast<std::size_t>(st.st_size)));
    long long r = readAll(fd, out.data(), out.size(), 0);
    Failure failed = Failure::ofErrno(errno);
    ::close(fd);
    if (r < 0) return fail(why, failed);
    // A file cut short while it was read: what is there.
    out.resize(static_cast<std::size_t>(r));
    return true;
}

std::string currentDirectory() {
    char buf[4096];
    if (::getcwd(buf, sizeof buf) == nullptr) return ".";
    return buf;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace lodex

/*
 * Writes an output file so that readers see either the old contents or the new contents whole.
 * open picks one of three routes: a name for the process's own standard output gets a dup of it,
 * an existing non-regular file or descriptor name is opened for appending in place, and anything
 * else is written to a temporary file beside it. flushed fsyncs and closes the descriptor. commit
 * then renames the temporary over the target, and commitAsNew renames it only where no file exists
 * yet. abandon, also run by the destructor, closes the descriptor and unlinks the temporary that
 * was not committed.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/fd_io.h"
#include "platform/files.h"
#include "platform/temporary_names.h"

namespace lodex {

namespace {

Failure about(const std::string& path, int err) { return Failure::saying(path + ": " + std::strerror(err)); }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A name under /dev or /proc that stands for a descriptor the process has
// (/dev/stdout, /dev/fd/1, /proc/self/fd/1): a rename there would not reach
// the file behind the descriptor.
bool namesADescriptor(const std::string& path) {
    auto slash = path.find_last_of('/');
    // For example, "out.txt" gives ".", "/x" gives "/" and "/dev/fd/1" gives "/dev/fd".
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    char real[PATH_MAX];
    // realpath resolves links, so a name like /proc/self/fd/1 is matched by its real /proc/<pid>
    // directory. A directory that cannot be resolved counts as ordinary.
    if (::realpath(dir.c_str(), real) == nullptr) return false;
    std::string d = real;
    return d == "/dev" || d.starts_with("/dev/fd") || d.starts_with("/proc/");
}

}  // namespace

OutputFile::~OutputFile() { abandon(); }

void OutputFile::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Only the temporary file is ever removed: it is this process's own.
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool OutputFile::open(const std::string& path, Failure* why) {
    // A file opened before and not committed is dropped first, along with its temporary.
    abandon();
    flushed_ = false;
    target_ = path;
    if (path.empty()) return fail(why, Failure::saying("no file name given"));
    struct stat st {};
    bool exists = ::stat(path.c_str(), &st) == 0;
    struct stat out {};
    if (exists && ::fstat(STDOUT_FILENO, &out) == 0 && sameFile(st, out)) {
        // The program's own standard output, by another name.
        fd_ = ::dup(STDOUT_FILENO);
        if (fd_ < 0) return fail(why, about(path, errno));
        return true;
    }
    if (exists && (!S_ISREG(st.st_mode) || namesADescriptor(path))) {
        // There is no O_CREAT or O_TRUNC here: pipes and devices are written in place, as they
        // stand.
        fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return fail(why, about(path, errno));
        return true;
    }
    Failure failed;
    // replacementTarget fills in target_, the file the rename will replace; its errno is reported
    // against the name given.
    if (!replacementTarget(path, target_, &failed)) return fail(why, about(path, failed.err));
    if (!openTemporary(why)) return false;
    // The new file keeps the permission bits of the one it replaces.
    if (exists && ::fchmod(fd_, st.st_mode & 07777) != 0) {
        int err = errno;
        abandon();
        return fail(why, about(path, err));
    }
    return true;
}

bool OutputFile::openNew(const std::string& path, Failure* why) {
    abandon();
    flushed_ = false;
    target_ = path;
    return openTemporary(why);
}

bool OutputFile::openTemporary(Failure* why) {
    clearLeftoverTemporaries(target_);
    temporary_ = temporaryFor(target_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) return true;
    int err = errno;
    // Cleared so that abandon never unlinks a file that O_EXCL found already there.
    temporary_.clear();
    return fail(why, about(target_, err));
}

bool OutputFile::flushed(Failure* why) {
    if (flushed_) return true;
    if (fd_ < 0) return fail(why, Failure::saying(target_ + ": not open"));
    // When straight() holds, no fsync is asked for, so success rests on close alone.
    bool ok = straight() || ::fsync(fd_) == 0;
    int err = errno;
    if (::close(fd_) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // Set to -1 before abandon so the descriptor is not closed twice.
    fd_ = -1;
    if (!ok) {
        abandon();
        return fail(why, about(target_, err));
    }
    // Makes repeated calls return true at once, so commit can follow an explicit flush.
    flushed_ = true;
    return true;
}

bool OutputFile::commit(Failure* why) {
    if (!flushed(why)) return false;
    if (straight()) return true;
    Failure failed;
    if (!renameOver(temporary_, target_, &failed)) {
        abandon();
        return fail(why, about(target_, failed.err));
    }
    // Cleared so that the destructor's abandon does not unlink the name.
    temporary_.clear();
    return true;
}

bool OutputFile::commitAsNew(const std::string& path, Failure* why) {
    if (straight()) return fail(why, Failure::saying(path + ": not a new file"));
    if (!flushed(why)) return false;
    // RENAME_NOREPLACE fails with EEXIST when the path is taken; the temporary then stays until
    // abandon.
    int r = ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot rename without replacing: a link never
        // replaces either.
        r = ::link(temporary_.c_str(), path.c_str());
        if (r == 0) ::unlink(temporary_.c_str());
    }
    // EEXIST is returned bare, without the path, unlike other errors.
    if (r != 0) return fail(why, errno == EEXIST ? Failure::ofErrno(EEXIST) : about(path, errno));
    temporary_.clear();
    syncDirectoryOf(path);
    return true;
}

bool writeOutputFile(const std::string& path, std::string_view bytes, Failure* why) {
    OutputFile out;
    if (!out.open(path, why)) return false;
    // On a failed write, out's destructor removes the temporary, leaving the target untouched.
    if (!writeAll(out.fd(), bytes.data(), bytes.size())) return fail(why, about(path, errno));
    return out.commit(why);
}

}  // namespace lodex

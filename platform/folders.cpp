/*
 * Makes a folder of file copies appear whole or not at all, and removes one the same way. The
 * files are copied into a folder under a temporary name, each copy flushed, the folder's entries
 * flushed, and only then is it renamed to its own name. Removal works in the other direction: the
 * folder is renamed to the temporary name, then emptied. clearLeftoverFolders removes such
 * temporary folders that a run did not finish.
 */
#include "platform/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>

#include "platform/fd_io.h"
#include "platform/files.h"
#include "platform/temporary_names.h"

namespace lodex {

namespace {

// Trailing slashes go, but a lone "/" stays: "a/b//" becomes "a/b" and "/" stays "/". A name built
// by appending to the result is then a sibling of the folder, not an entry inside it.
std::string withoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Flushes the folder's own entries: the files made in it, or a rename
// into it.
void syncFolder(const std::string& folder) { syncDirectoryOf(folder + "/."); }

// Copies the source into a new file of the folder, with the source's
// permission bits, and flushes it to the disk.
bool copyInto(const std::string& folder, const FolderCopy& copy, Failure* why) {
    std::string bytes;
    if (!readWholeFile(copy.source, bytes, why)) return false;
    struct stat st {};
    // If the source can no longer be stat'ed after the read, the copy gets 0600. Only the 0777
    // bits are kept, and the umask still applies at open.
    mode_t mode = ::stat(copy.source.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0600;
    std::string path = folder + "/" + copy.name;
    // O_EXCL makes two copies of the same name fail with EEXIST instead of overwriting each other,
    // and O_NOFOLLOW refuses a link under the name.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return fail(why, Failure::ofErrno(errno));
    bool ok = writeAll(fd, bytes.data(), bytes.size(), 0) && ::fsync(fd) == 0;
    // errno is saved before close can change it. A close error is reported only when the write and
    // fsync succeeded, so the first error is the one reported.
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    return ok || fail(why, Failure::ofErrno(saved));
}

// Removes the plain files in the folder and the folder itself, as far as
// it can.
void removeFilled(const std::string& folder) {
    const std::string inside = folder + "/";
    // Unlink errors are ignored. A subfolder is not removed, so rmdir then fails and the folder
    // stays.
    for (const std::string& name : folderNames(folder)) ::unlink((inside + name).c_str());
    ::rmdir(folder.c_str());
}

}  // namespace

bool makeFolder(const std::string& folder, Failure* why) {
    if (::mkdir(withoutSlash(folder).c_str(), 0777) == 0) return true;
    int err = errno;
    // An existing directory counts as made. Any other kind of file is reported as ENOTDIR rather
    // than EEXIST.
    if (err == EEXIST && isDirectory(folder)) return true;
    // Something that is no folder stands under the name.
    return fail(why, Failure::ofErrno(err == EEXIST ? ENOTDIR : err));
}

bool makeFolderOfCopies(const std::string& folder, const std::vector<FolderCopy>& copies, Failure* why) {
    std::string name = withoutSlash(folder);
    struct stat st {};
    // lstat makes even a dangling link count as taken.
    if (::lstat(name.c_str(), &st) == 0) return fail(why, Failure::ofErrno(EEXIST));
    std::string temporary = temporaryFor(name);
    // A stale temporary from an earlier failed attempt would make mkdir fail.
    removeFilled(temporary);
    if (::mkdir(temporary.c_str(), 0777) != 0) return fail(why, Failure::ofErrno(errno));
    for (const FolderCopy& copy : copies) {
        if (!copyInto(temporary, copy, why)) {
            removeFilled(temporary);
            return false;
        }
    }
    syncFolder(temporary);
    if (!renameOver(temporary, name, why)) {
        removeFilled(temporary);
        return false;
    }
    return true;
}

bool removeFolderOfCopies(const std::string& folder, Failure* why) {
    std::string name = withoutSlash(folder);
    std::string temporary = temporaryFor(name);
    removeFilled(temporary);
    // If the rename fails, the folder is left as it was.
    if (!renameOver(name, temporary, why)) return false;
    removeFilled(temporary);
    return true;
}

void clearLeftoverFolders(const std::string& parent) {
    const std::string dir = withoutSlash(parent);
    const std::string inside = dir + "/";
    for (const std::string& name : folderNames(dir)) {
        if (!leftBehind(temporaryOwner(name))) continue;
        std::string path = inside + name;
        struct stat st {};
        // Only real directories are emptied, so a link is never followed into another folder.
        if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) removeFilled(path);
    }
}

std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) return names;
    while (const dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    // Sorted, so callers see the same order whatever order readdir returns.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace lodex

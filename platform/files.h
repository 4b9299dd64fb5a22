#pragma once
// Files as the programs use them: fixed-length record files opened once and
// kept open, whole files replaced in one step, and the small queries.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace lodex {

// A random-access file of fixed-length records, records counted from 1.
class RecordFile {
public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    enum class Access { ReadWrite, ReadOnly };
    // Opens the file for reading and writing, creating it empty when missing;
    // a file the user may not write (or one on a read-only file system) is
    // opened for reading only, and readOnly() says so. Access::ReadOnly opens
    // it for reading whatever it is. False on failure; failure() then says
    // why.
    bool open(const std::string& path, int recordLength, Access access = Access::ReadWrite);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    bool readOnly() const { return readOnly_; }
    const std::string& path() const { return path_; }
    const Failure& failure() const { return failure_; }

    long long length();
    // Reads record n; bytes beyond the end of the file read as zeros, so one
    // past the end gives an empty record.
    bool read(int n, std::span<std::uint8_t> out);
    // Writes record n and makes sure it has reached the disk. A record that
    // was to be appended and failed leaves the file at its old length.
    bool write(int n, std::span<const std::uint8_t> in);

private:
    int fd_ = -1;
    int recordLength_ = 0;
    bool readOnly_ = false;
    Failure failure_;
    std::string path_;
};

// Where a replacement of the file at `path` goes: the end of the chain of
// symbolic links standing there (the path itself when it is no link), so
// that a link stays a link and the file it names gets the new contents.
// False on a chain that does not end.
bool replacementTarget(const std::string& path, std::string& target, Failure* why);

// Replaces the file's contents in one step: a temporary file beside it
// ("<file>.tmp<process number>") is written and flushed, then renamed over
// it, so that a crash leaves either the old or the new file. A link is
// followed (replacementTarget) and the new file keeps the old one's
// permission bits, its group and, where the user may give it, its owner. A
// file the user may not write is not replaced (EACCES), though the folder
// would let it be. False on failure, with nothing changed.
bool replaceFile(const std::string& path, std::string_view bytes, Failure* why);
// What a replacement kept of the file it replaced: the group, unless the
// user is no member of it (the new file then has the user's own group).
enum class Kept { Everything, NotTheGroup };
bool replaceFile(const std::string& path, std::string_view bytes, Kept* kept, Failure* why);

// Removes the temporary files of replaceFile for this file that processes
// killed on the way left behind; those of a process still running are its
// own business. For a program's start.
void clearLeftoverTemporaries(const std::string& path);

// The two halves of a replacement through a temporary file of a fixed name,
// for callers that must keep that name. writeSyncedFile removes whatever
// stands under the name (a crash's leftover, a link), creates the file
// exclusively and never through a link, with the permission bits, group and
// owner of the file it is to replace (when there is one, as replaceFile),
// writes the bytes and flushes them to disk; on failure nothing of that name
// is left, and a file to replace that the user may not write fails it
// before anything is made. renameOver renames one file over another in one
// step (the target is never missing) and then flushes the directory so that
// the rename itself survives a crash.
bool writeSyncedFile(const std::string& path, std::string_view bytes, const std::string& replaced, Failure* why);
bool writeSyncedFile(const std::string& path, std::string_view bytes, const std::string& replaced, Kept* kept,
                     Failure* why);
bool renameOver(const std::string& from, const std::string& to, Failure* why);
// Flushes the directory of the file, so that a rename into it survives a
// crash (best effort: some file systems cannot).
void syncDirectoryOf(const std::string& path);
// A file's name beside another's: in the same directory.
std::string besideFile(const std::string& path, const std::string& name);

// What the user is told of a data file that could not be written:
// "Cannot save LODEX.DTA: No space left on device".
std::string cannotSaveText(std::string_view name, const Failure& why);

// A write past the process's file-size limit (ulimit -f) then fails with
// EFBIG, and the save that made it is reported as any failed save is,
// instead of the process being killed by SIGXFSZ half-way through it. For
// the start of every program and command.
void ignoreFileSizeLimitSignal();

bool fileExists(const std::string& path);
// Removes the name; false when there was nothing to remove or it could not be.
bool removeFile(const std::string& path);
bool readWholeFile(const std::string& path, std::string& out, Failure* why);
// The first `maxBytes` bytes of a regular file and the file's length, so that
// a huge file costs no more than what is wanted of it. Opened without
// waiting: a FIFO, a device or a folder is refused ("not a regular file")
// rather than read for ever.
bool readFileHead(const std::string& path, std::size_t maxBytes, std::string& out, long long& length, Failure* why);
// The directory the program runs in: this platform's "current drive".
std::string currentDirectory();
// Whether the path names an existing directory.
bool isDirectory(const std::string& path);

}  // namespace lodex

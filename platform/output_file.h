#pragma once
// Outputs that are not data files -- a PDF, a command's -o file, an export --
// written whole or not at all.
//
// A regular file, or a name that is not there yet, is written to a
// temporary file beside it ("<file>.tmp<process number>", created
// exclusively and never through a link) and renamed over it only once
// complete and flushed: a kill or a full disk leaves the old file as it was.
// Anything else -- a pipe, a terminal, a device, the process's own
// descriptors (/dev/stdout, /proc/self/fd/N) -- is written straight, as a
// shell's redirection would: it cannot be replaced by a rename, and it is
// never removed. No file the program did not create is ever removed.

#include <string>
#include <string_view>

#include "platform/failure.h"

namespace lodex {

class OutputFile {
public:
    OutputFile() = default;
    // An output not committed is abandoned: its temporary file goes.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes ready to write the file at `path`. False, saying why with the
    // file's name, when it cannot be.
    bool open(const std::string& path, Failure* why);
    // Makes ready a new file to be put under a name that does not exist yet
    // (commitAsNew), in the directory of `path`: always through a temporary
    // file, whatever stands under `path`.
    bool openNew(const std::string& path, Failure* why);
    // The descriptor to write the output to.
    int fd() const { return fd_; }
    // Whether the output goes to its file straight, without a temporary.
    bool straight() const { return temporary_.empty(); }

    // Puts the complete output in place of the file: flushed, then renamed
    // over it keeping the old file's permission bits (a file written
    // straight is only closed). False, with the file's name, on failure:
    // the old file is then as it was.
    bool commit(Failure* why);
    // Puts the complete output under `path`, in the same directory, which
    // must not exist yet: false with EEXIST when it does (the output stays
    // ready for another name), false saying why on any other failure.
    bool commitAsNew(const std::string& path, Failure* why);

private:
    bool openTemporary(Failure* why);
    bool flushed(Failure* why);
    void abandon();

    std::string target_, temporary_;
    int fd_ = -1;
    bool flushed_ = false;
};

// The bytes as the whole of the file (see OutputFile).
bool writeOutputFile(const std::string& path, std::string_view bytes, Failure* why);

}  // namespace lodex

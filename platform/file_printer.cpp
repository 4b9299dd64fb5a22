// A file as the printer device: every job is appended to it, byte for byte.
// The file may be a named pipe that a print filter or spooler reads: opening
// it never waits for a reader, a reader that goes away only stops the job,
// and a reader that stops reading is waited for beside the keyboard.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/printer.h"

namespace lodex {

namespace {

class FilePrinter : public PrinterDevice {
public:
    explicit FilePrinter(std::string path) : path_(std::move(path)) {}
    ~FilePrinter() override {
        closeQuietly(held_);
        closeQuietly(fd_);
    }

    // The descriptor opened for the check is kept for the job that follows:
    // closing it would tell a pipe's reader that printing is over before the
    // job has begun.
    bool ready() override {
        closeQuietly(held_);
        held_ = openForAppending();
        return held_ >= 0;
    }

    bool open(const PrintJob&) override {
        ignoreBrokenPipes();
        closeQuietly(fd_);
        fd_ = held_ >= 0 ? held_ : openForAppending();
        held_ = -1;
        return fd_ >= 0;
    }

    bool write(std::string_view bytes) override {
        if (fd_ < 0) return fail("no print job is open", 0);
        while (!bytes.empty()) {
            ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
                if (watcher()) watcher()->printerMoved();
            } else if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
                if (!waitToWrite()) return fail(path_ + " is not taking the job", 0);
            } else if (errno != EINTR) {
                return fail("cannot write to ", errno);
            }
        }
        return true;
    }

    bool close() override {
        if (fd_ < 0) return true;
        int fd = fd_;
        fd_ = -1;
        // A full disk or a network file system may report the failure only
        // here; the job is not printed then.
        if (::close(fd) != 0 && errno != EINTR) return fail("cannot finish writing ", errno);
        return true;
    }

    Failure failure() const override { return failure_; }

private:
    // A pipe whose reader has stopped reading: the watcher waits on it with
    // the keyboard; with no one to ask, a slow reader slows the job down.
    bool waitToWrite() {
        if (watcher()) return watcher()->waitForPrinter(fd_);
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, -1);
        return true;
    }

    // Without O_NONBLOCK, opening a pipe that nobody reads waits for ever,
    // and a write to a full pipe waits until its reader reads, keys or not:
    // the descriptor stays non-blocking.
    int openForAppending() {
        int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0) {
            if (errno == ENXIO && isPipe())
                fail("nothing is reading from the pipe " + path_, 0);
            else
                fail("cannot open ", errno);
            return -1;
        }
        return fd;
    }

    bool isPipe() const {
        struct stat st {};
        return ::stat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

    static void closeQuietly(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    bool fail(const std::string& what, int err) {
        return lodex::fail(&failure_, Failure{err, err != 0 ? what + path_ + ": " + std::strerror(err) : what});
    }

    std::string path_;
    int fd_ = -1;
    int held_ = -1;
    Failure failure_;
};

}  // namespace

std::unique_ptr<PrinterDevice> filePrinter(const std::string& path) { return std::make_unique<FilePrinter>(path); }

}  // namespace lodex

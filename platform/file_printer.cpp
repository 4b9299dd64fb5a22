// A file as the printer device: every job is appended to it, byte for byte.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fd_io.h"
#include "platform/printer.h"

namespace lodex {

namespace {

class FilePrinter : public PrinterDevice {
public:
    explicit FilePrinter(std::string path) : path_(std::move(path)) {}
    ~FilePrinter() override {
        if (fd_ >= 0) ::close(fd_);
    }

    bool ready() override {
        int fd = openForAppending();
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }

    bool open() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = openForAppending();
        return fd_ >= 0;
    }

    bool write(std::string_view bytes) override {
        if (fd_ < 0) return fail("no print job is open", 0);
        if (!writeAll(fd_, bytes.data(), bytes.size())) return fail("cannot write to ", errno);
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

    std::string lastError() const override { return error_; }

private:
    int openForAppending() {
        int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) fail("cannot open ", errno);
        return fd;
    }

    bool fail(const std::string& what, int err) {
        error_ = what;
        if (err != 0) error_ += path_ + ": " + std::strerror(err);
        return false;
    }

    std::string path_;
    int fd_ = -1;
    std::string error_;
};

}  // namespace

std::unique_ptr<PrinterDevice> filePrinter(const std::string& path) {
    return std::make_unique<FilePrinter>(path);
}

}  // namespace lodex

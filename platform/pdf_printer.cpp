// A directory as the printer: each job becomes one PDF file there, named
// after the job's title. The lines are kept as they come and drawn when the
// job ends, so that a stopped or failed job leaves no file behind.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/pdf_designed.h"
#include "platform/pdf_report.h"
#include "platform/printer.h"

namespace lodex {

namespace {

// A file name has at most 255 bytes, and a byte of code page 437 takes up
// to 3 in UTF-8; " (999).pdf" needs 10 more.
constexpr std::size_t TITLE_MAX = 80;

// The title as a file name: no directory separators and no control bytes;
// the blanks of a title stay.
std::string fileNameOf(const std::string& title) {
    std::string name = title.substr(0, TITLE_MAX);
    for (char& c : name) {
        auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127)
            c = ' ';
        else if (c == '/')
            c = '-';
    }
    if (name.empty() || name[0] == '.') name.insert(0, "Report");
    return name;
}

class PdfPrinter : public PrinterDevice {
public:
    explicit PdfPrinter(std::string dir) : dir_(std::move(dir)) {}

    bool ready() override {
        struct stat st {};
        if (::stat(dir_.c_str(), &st) != 0)
            return fail("cannot use " + dir_ + " for PDF files: " + std::strerror(errno));
        if (!S_ISDIR(st.st_mode)) return fail(dir_ + " is not a directory for PDF files");
        if (::access(dir_.c_str(), W_OK | X_OK) != 0)
            return fail("cannot write PDF files in " + dir_ + ": " + std::strerror(errno));
        if (!pdfRendererAvailable(&failure_)) return false;
        return true;
    }

    bool open(const PrintJob& job) override {
        job_ = job;
        text_.clear();
        open_ = true;
        return true;
    }

    bool write(std::string_view bytes) override {
        if (!open_) return fail("no print job is open");
        text_ += bytes;
        return true;
    }

    // Stopping a job half way still makes its file: the pages printed so far,
    // as a printer would have them.
    bool close() override {
        if (!open_) return true;
        open_ = false;
        std::string name;
        int fd = createUniquely(fileNameOf(job_.title), &name);
        if (fd < 0) return false;
        const std::string path = dir_ + "/" + cp437Utf8(name);
        const PdfDocument doc{job_.title, job_.author, paperFromEnvironment()};
        bool ok = job_.designed && pdfStyleFromEnvironment() == PdfStyle::Designed
                      ? writeDesignedPdf(fd, *job_.designed, doc, &failure_)
                      : writeReportPdf(fd, text_, doc, &failure_);
        if (::close(fd) != 0 && ok) ok = fail("cannot finish writing " + path + ": " + std::strerror(errno));
        text_.clear();
        if (!ok) {
            ::unlink(path.c_str());
            return false;
        }
        where_ = dir_ + "/" + name;
        return true;
    }

    Failure failure() const override { return failure_; }
    std::string whereItWent() const override { return where_; }

private:
    // "NAME.pdf", or "NAME (2).pdf" and on when that exists: created
    // exclusively, so that no earlier report is overwritten and no link is
    // followed. The name comes back in code page 437, the file's is UTF-8.
    int createUniquely(const std::string& base, std::string* name) {
        for (int n = 1; n < 1000; ++n) {
            *name = base + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".pdf";
            const std::string path = dir_ + "/" + cp437Utf8(*name);
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) return fd;
            if (errno != EEXIST) {
                fail("cannot create " + path + ": " + std::strerror(errno));
                return -1;
            }
        }
        fail("too many PDF files named " + base + " in " + dir_);
        return -1;
    }

    bool fail(const std::string& why) { return lodex::fail(&failure_, Failure::saying(why)); }

    std::string dir_;
    PrintJob job_;
    std::string text_;
    bool open_ = false;
    Failure failure_;
    std::string where_;
};

}  // namespace

std::unique_ptr<PrinterDevice> pdfPrinter(const std::string& directory) {
    return std::make_unique<PdfPrinter>(directory);
}

}  // namespace lodex

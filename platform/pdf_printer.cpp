// A directory as the printer: each job becomes one PDF file there, named
// after the job's title. The lines are kept as they come and drawn when the
// job ends; the file is written whole or not at all, so that a failed or
// killed job leaves no file behind.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/output_file.h"
#include "platform/pdf_designed.h"
#include "platform/pdf_report.h"
#include "platform/printer.h"

namespace lodex {

namespace {

// A file name has at most 255 bytes of UTF-8, where a byte of code page 437
// takes up to 3. Room is kept for " (999).pdf" and for the temporary file's
// ".tmp" and process number.
constexpr std::size_t NAME_BYTES_MAX = 255 - 10 - 14;

// The title's date, " - YYYY-MM-DD", when it ends in one.
std::size_t dateTailLength(std::string_view title) {
    constexpr std::string_view pattern = " - 9999-99-99";
    if (title.size() < pattern.size()) return 0;
    std::string_view tail = title.substr(title.size() - pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        bool digit = tail[i] >= '0' && tail[i] <= '9';
        if (pattern[i] == '9' ? !digit : tail[i] != pattern[i]) return 0;
    }
    return pattern.size();
}

std::size_t utf8Length(std::string_view cp437) {
    std::size_t n = 0;
    for (char c : cp437) n += cp437Utf8(std::string_view(&c, 1)).size();
    return n;
}

// The title as a file name: no directory separators and no control bytes;
// the blanks of a title stay. A title too long for a file name loses the end
// of what stands before its date, whole characters at a time, so that the
// date stays.
std::string fileNameOf(const std::string& title) {
    std::string name = title;
    for (char& c : name) {
        auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127)
            c = ' ';
        else if (c == '/')
            c = '-';
    }
    if (utf8Length(name) > NAME_BYTES_MAX) {
        std::string date = name.substr(name.size() - dateTailLength(name));
        std::string head = name.substr(0, name.size() - date.size());
        std::size_t room = NAME_BYTES_MAX - utf8Length(date);
        while (!head.empty() && (utf8Length(head) > room || head.back() == ' ')) head.pop_back();
        name = head + date;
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
    // as a printer would have them. The file appears under its name only
    // once it is whole.
    bool close() override {
        if (!open_) return true;
        open_ = false;
        std::string text = std::move(text_);
        text_.clear();
        const std::string base = fileNameOf(job_.title);
        OutputFile out;
        if (!out.openNew(dir_ + "/" + cp437Utf8(base) + ".pdf", &failure_)) return false;
        Failure failed;
        const PdfDocument doc{job_.title, job_.author, paperFromEnvironment()};
        bool written = job_.designed && pdfStyleFromEnvironment() == PdfStyle::Designed
                           ? writeDesignedPdf(out.fd(), *job_.designed, doc, &failed)
                           : writeReportPdf(out.fd(), text, doc, &failed);
        if (!written) return fail(dir_ + "/" + cp437Utf8(base) + ".pdf: " + failed.text());
        return nameUniquely(out, base);
    }

    Failure failure() const override { return failure_; }
    std::string whereItWent() const override { return where_; }

private:
    // "NAME.pdf", or "NAME (2).pdf" and on when that exists, so that no
    // earlier report is overwritten. The name is kept in code page 437, the
    // file's is UTF-8.
    bool nameUniquely(OutputFile& out, const std::string& base) {
        for (int n = 1; n < 1000; ++n) {
            std::string name = base + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".pdf";
            Failure failed;
            if (out.commitAsNew(dir_ + "/" + cp437Utf8(name), &failed)) {
                where_ = dir_ + "/" + name;
                return true;
            }
            if (failed.err != EEXIST) return lodex::fail(&failure_, failed);
        }
        return fail("too many PDF files named " + base + " in " + dir_);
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

#include "platform/pdf_designed.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/pdf/designed_renderer.h"

#ifndef LODEX_VERSION
#define LODEX_VERSION "unknown"
#endif

namespace lodex {

std::optional<PdfStyle> pdfStyleNamed(std::string_view name) {
    if (name == "designed") return PdfStyle::Designed;
    if (name == "plain") return PdfStyle::Plain;
    return std::nullopt;
}

PdfStyle pdfStyleFromEnvironment() {
    const char* v = std::getenv("LODEX_PDF_STYLE");
    return v && ::strcasecmp(v, "plain") == 0 ? PdfStyle::Plain : PdfStyle::Designed;
}

bool writeDesignedPdf(int fd, const DesignedDocument& doc, const PdfDocument& as, Failure* why) {
    auto write = reinterpret_cast<LodexPdfWriteDesigned>(pdfRendererSymbol(LODEX_PDF_WRITE_DESIGNED_SYMBOL, why));
    if (!write) return false;
    const PaperSize size = paperSize(as.paper);
    const std::string title = cp437Utf8(as.title);
    const LodexPdfPrinting printing{size.width, size.height, title.c_str(), "LODEX " LODEX_VERSION};
    char reason[256] = {};
    if (write(fd, &doc, &printing, reason, sizeof reason) == 0) return true;
    return fail(why, Failure::saying(reason));
}

bool writeDesignedPdf(const std::string& path, const DesignedDocument& doc, const PdfDocument& as, Failure* why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fail(why, Failure::saying("cannot create " + path + ": " + std::strerror(errno)));
    bool ok = writeDesignedPdf(fd, doc, as, why);
    if (::close(fd) != 0 && ok)
        ok = fail(why, Failure::saying("cannot finish writing " + path + ": " + std::strerror(errno)));
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace lodex

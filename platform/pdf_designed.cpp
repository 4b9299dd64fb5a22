/*
 * Maps style names and the environment to a PdfStyle, and hands a designed document to the
 * renderer library's designed entry point. The descriptor overload looks the symbol up, fills the
 * printing record from the paper size and a title converted from code page 437 to UTF-8, and turns
 * a nonzero return into a Failure. The path overload wraps it in an OutputFile committed only on
 * success.
 */
#include "platform/pdf_designed.h"

#include <strings.h>

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/output_file.h"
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
    // Kept in a named string because the printing record holds only its pointer, which must stay
    // valid through the call.
    const std::string title = cp437Utf8(as.title);
    const LodexPdfPrinting printing{size.width, size.height, title.c_str(), "LODEX " LODEX_VERSION};
    // Zeroed so that the reason is an empty string if the renderer fails without writing one.
    char reason[256] = {};
    if (write(fd, &doc, &printing, reason, sizeof reason) == 0) return true;
    return fail(why, Failure::saying(reason));
}

bool writeDesignedPdf(const std::string& path, const DesignedDocument& doc, const PdfDocument& as, Failure* why) {
    OutputFile out;
    if (!out.open(path, why)) return false;
    Failure failed;
    if (!writeDesignedPdf(out.fd(), doc, as, &failed)) return fail(why, Failure::saying(path + ": " + failed.text()));
    return out.commit(why);
}

}  // namespace lodex

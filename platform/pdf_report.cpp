#include "platform/pdf_report.h"

#include <dlfcn.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/output_file.h"
#include "platform/pdf/pdf_renderer.h"
#include "platform/program_switch.h"

#ifndef LODEX_PDF_INSTALL_DIR
#define LODEX_PDF_INSTALL_DIR "../lib/lodex"
#endif

namespace lodex {

namespace {

// The renderer lives beside the program (the build tree), or where the
// install put it, relative to the program so that any prefix works. Never
// searched for on the library path: a stray copy elsewhere is not ours.
LodexPdfWrite loadRenderer(Failure* failure) {
    return reinterpret_cast<LodexPdfWrite>(pdfRendererSymbol(LODEX_PDF_WRITE_SYMBOL, failure));
}

}  // namespace

void* pdfRendererSymbol(const char* name, Failure* failure) {
    const std::string own = ownDirectory();
    std::string why =
        "PDF output needs " + std::string(LODEX_PDF_LIBRARY) + ", which is not installed beside the program";
    for (const std::string& dir : {own, own + "/" + LODEX_PDF_INSTALL_DIR}) {
        const std::string path = dir + "/" + LODEX_PDF_LIBRARY;
        if (own.empty() || ::access(path.c_str(), F_OK) != 0) continue;
        // Loaded once for the process and never unloaded: fontconfig and
        // cairo keep caches that do not survive an unload.
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* e = ::dlerror();
            // Installed without its recommended libraries, the package
            // runs and prints text; only a PDF needs them.
            why = "PDF output needs the PDF printer's libraries (cairo and pango), which cannot be loaded: " +
                  std::string(e ? e : path);
            continue;
        }
        if (void* fn = ::dlsym(library, name)) return fn;
        why = path + " is not this version's PDF printer";
    }
    fail(failure, Failure::saying(why));
    return nullptr;
}

Paper paperFromEnvironment() {
    const char* v = std::getenv("LODEX_PAPER");
    return v && ::strcasecmp(v, "a4") == 0 ? Paper::A4 : Paper::Letter;
}

PaperSize paperSize(Paper paper) {
    if (paper == Paper::A4) return {595.276, 841.89};  // 210 x 297 mm
    return {612, 792};                                 // 8.5 x 11 inches
}

bool pdfRendererAvailable(Failure* why) { return loadRenderer(why) != nullptr; }

bool writeReportPdf(int fd, std::string_view text, const PdfDocument& doc, Failure* why) {
    LodexPdfWrite write = loadRenderer(why);
    if (!write) return false;
    const std::string utf8 = cp437Utf8(text), title = cp437Utf8(doc.title), author = cp437Utf8(doc.author);
    const PaperSize size = paperSize(doc.paper);
    LodexPdfDocument d{title.c_str(), author.c_str(), size.width, size.height};
    char reason[256] = {};
    if (write(fd, utf8.data(), utf8.size(), &d, reason, sizeof reason) == 0) return true;
    return fail(why, Failure::saying(reason));
}

bool writeReportPdf(const std::string& path, std::string_view text, const PdfDocument& doc, Failure* why) {
    OutputFile out;
    if (!out.open(path, why)) return false;
    Failure failed;
    if (!writeReportPdf(out.fd(), text, doc, &failed)) return fail(why, Failure::saying(path + ": " + failed.text()));
    return out.commit(why);
}

}  // namespace lodex

#pragma once
// The entry point of liblodex-pdf.so, the PDF renderer that the programs load
// only when they make a PDF (platform/pdf_report.h), so that a start does not
// load cairo, pango and their fonts. Plain C types: the programs look the
// function up by name with dlsym.

#include <cstddef>

extern "C" {

struct LodexPdfDocument {
    const char* title;   // UTF-8, the document's title
    const char* author;  // UTF-8, the document's author
    double pageWidth;    // the paper, in points
    double pageHeight;
};

// Draws the report text (UTF-8; a line ends at LF, a CR before it is
// dropped, and a form feed starts a new page) as PDF pages written to the
// descriptor, which stays open. 0 on success; otherwise -1 with the reason
// in `error` (NUL-terminated, cut to errorSize).
__attribute__((visibility("default"))) int lodex_pdf_write_v1(int fd, const char* text, std::size_t length,
                                                              const LodexPdfDocument* doc, char* error,
                                                              std::size_t errorSize);
}

using LodexPdfWrite = decltype(&lodex_pdf_write_v1);
inline constexpr const char* LODEX_PDF_WRITE_SYMBOL = "lodex_pdf_write_v1";
inline constexpr const char* LODEX_PDF_LIBRARY = "liblodex-pdf.so";

#pragma once
// The second entry point of liblodex-pdf.so: a designed document
// (designed_document.h) drawn as PDF pages in a proportional face, with
// tables, charts and an outline. Built with the programs, so the document
// crosses the boundary as the C++ structure it is.

#include <cstddef>

#include "platform/pdf/designed_document.h"

extern "C" {

// What the document is printed as: the paper in points, and the document
// information's title and creator (UTF-8).
struct LodexPdfPrinting {
    double pageWidth;
    double pageHeight;
    const char* title;
    const char* creator;
};

// Draws the document to the descriptor, which stays open. 0 on success;
// otherwise -1 with the reason in `error` (NUL-terminated, cut to errorSize).
__attribute__((visibility("default"))) int lodex_pdf_write_designed_v1(int fd, const lodex::DesignedDocument* doc,
                                                                       const LodexPdfPrinting* printing, char* error,
                                                                       std::size_t errorSize);
}

using LodexPdfWriteDesigned = decltype(&lodex_pdf_write_designed_v1);
inline constexpr const char* LODEX_PDF_WRITE_DESIGNED_SYMBOL = "lodex_pdf_write_designed_v1";

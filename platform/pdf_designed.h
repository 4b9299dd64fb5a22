#pragma once
// Reports as designed PDF pages (platform/pdf/designed_document.h): the
// default for PDF files; the plain style is the printout's 80 columns
// (pdf_report.h).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/pdf/designed_document.h"
#include "platform/pdf_report.h"

namespace lodex {

enum class PdfStyle { Designed, Plain };

// A style by its name, "designed" or "plain"; nothing for any other.
std::optional<PdfStyle> pdfStyleNamed(std::string_view name);
// LODEX_PDF_STYLE=plain asks for the plain style; anything else is designed.
PdfStyle pdfStyleFromEnvironment();

// Writes the document as PDF pages, on the paper and with the title (its
// author is the document's), to a descriptor (left open), or to a path,
// created or replaced whole (as writeReportPdf does).
bool writeDesignedPdf(int fd, const DesignedDocument& doc, const PdfDocument& as, Failure* why);
bool writeDesignedPdf(const std::string& path, const DesignedDocument& doc, const PdfDocument& as, Failure* why);

}  // namespace lodex

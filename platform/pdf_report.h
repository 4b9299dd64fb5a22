#pragma once
// Reports as PDF files, for the PDF printer and for anything else that wants
// a report on paper without a terminal. The pages are drawn by the PDF
// renderer (platform/pdf/), a library loaded the first time a PDF is made.

#include <string>
#include <string_view>

#include "platform/failure.h"

namespace lodex {

enum class Paper { Letter, A4 };

// LODEX_PAPER=a4 (in either case) asks for A4; anything else is Letter.
Paper paperFromEnvironment();

// The paper in points.
struct PaperSize {
    double width, height;
};
PaperSize paperSize(Paper paper);

struct PdfDocument {
    std::string title;  // code page 437, as every text of the programs
    std::string author;
    Paper paper = Paper::Letter;
};

// Writes the report text (code page 437 report lines, each ending in CR LF
// or LF; a form feed starts a new page) as a PDF: 80 columns in a monospace
// font, every glyph as the screen shows it. To a descriptor (left open), or
// to a path, written whole or not at all (platform/output_file.h); a failure
// names the file.
bool writeReportPdf(int fd, std::string_view text, const PdfDocument& doc, Failure* why);
bool writeReportPdf(const std::string& path, std::string_view text, const PdfDocument& doc, Failure* why);

// Loads the renderer and its libraries (cairo, pango) now: false when they
// are missing.
bool pdfRendererAvailable(Failure* why);

// A function of the renderer by its name, the renderer loaded the first time;
// null when it is missing.
void* pdfRendererSymbol(const char* name, Failure* why);

}  // namespace lodex

#pragma once
// Reading a PDF back as words on lines on pages, with poppler's pdftotext
// and pdfinfo, to hold it against what a text printer got for the same job.
// pdftotext places words by their positions and does not keep runs of
// blanks exactly, so both sides are compared with every run of blanks made
// one, lines trimmed and blank lines left out.

#include <string>
#include <string_view>
#include <vector>

namespace lodex::test {

using PageLines = std::vector<std::vector<std::string>>;

// The pages of printed bytes (code page 437 lines with CR LF, a form feed
// for a new page); blank lines after the last form feed make no page.
PageLines printedPages(std::string_view bytes);

// The pages that `pdftotext -layout` reads from the file.
PageLines pdfPages(const std::string& path);

// One field of `pdfinfo` ("Pages", "Title", "Page size"), without its label.
std::string pdfInfo(const std::string& path, const std::string& field);

// The text `pdftotext -raw` reads from the file, in the order it was drawn.
std::string pdfText(const std::string& path);

// The titles of the outline's entries (bookmarks), in order.
std::vector<std::string> pdfOutline(const std::string& path);

// The share of the page's dots between `top` and `bottom` (shares of its
// height, from the top) that are not near white.
double pdfInkedShare(const std::string& path, int page, double top, double bottom);

}  // namespace lodex::test

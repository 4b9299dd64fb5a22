// The report's pages drawn with cairo and pango: each line of the text in
// its place on a fixed grid of 80 monospace columns, a new page at each form
// feed, nothing reflowed.

#include "platform/pdf/pdf_renderer.h"

#include "platform/pdf/glyph_run.h"
#include "platform/pdf/pdf_output.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Page = std::vector<std::string_view>;

constexpr double MARGIN = 36;  // half an inch on every side
constexpr int COLUMNS = 80;
// A printer's page of 11 inches at 6 lines to the inch; a page of the report
// with more lines gets a closer spacing, never a second sheet.
constexpr int LINES_PER_PAGE = 66;
// DejaVu Sans Mono has every glyph of code page 437; without it, the
// system's monospace font keeps the columns.
constexpr const char* FONT_FAMILY = "DejaVu Sans Mono,monospace";

// The pages of the text. Blank lines after the last form feed (the rest of a
// closing page-eject line) make no page of their own.
std::vector<Page> splitPages(std::string_view text) {
    std::vector<Page> pages(1);
    std::size_t start = 0;
    auto endLine = [&](std::size_t end) {
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pages.back().push_back(line);
        start = end + 1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            endLine(i);
        } else if (text[i] == '\f') {
            if (i > start)
                endLine(i);
            else
                start = i + 1;
            pages.emplace_back();
        }
    }
    if (start < text.size()) endLine(text.size());
    auto blank = [](const Page& p) {
        return std::all_of(p.begin(), p.end(),
                           [](std::string_view l) { return l.find_first_not_of(" \r") == std::string_view::npos; });
    };
    if (pages.size() > 1 && blank(pages.back())) pages.pop_back();
    return pages;
}

// The largest font size at which 80 columns fit between the margins and a
// line fits its spacing.
double fontSize(PangoLayout* layout, double width, double lineSpacing) {
    constexpr double PROBE = 10;
    PangoFontDescription* font = pango_font_description_from_string(FONT_FAMILY);
    pango_font_description_set_absolute_size(font, PROBE * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    std::string probe(COLUMNS, 'M');
    pango_layout_set_text(layout, probe.data(), static_cast<int>(probe.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double probeWidth = static_cast<double>(logical.width) / PANGO_SCALE;
    double probeHeight = static_cast<double>(logical.height) / PANGO_SCALE;
    pango_font_description_free(font);
    return std::min(PROBE * (width - 2 * MARGIN) / probeWidth, PROBE * lineSpacing / probeHeight);
}

// Each line's characters on the grid of 80 columns, from glyphs taken from
// the font once; a line with a character that takes more than one glyph is
// laid out whole.
void drawPage(cairo_t* cr, PangoLayout* layout, lodex::pdf::GlyphRun& glyphs, const Page& page, double lineSpacing) {
    pango_layout_set_text(layout, "M", 1);
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    const double column = glyphs.glyphOf("M").advance;
    for (std::size_t i = 0; i < page.size(); ++i) {
        std::string_view line = page[i];
        std::size_t end = line.find_last_not_of(' ');
        if (end == std::string_view::npos) continue;
        line = line.substr(0, end + 1);
        const double top = MARGIN + static_cast<double>(i) * lineSpacing;
        if (column > 0 && glyphs.show(cr, line, MARGIN, top + baseline, column)) continue;
        pango_layout_set_text(layout, line.data(), static_cast<int>(line.size()));
        cairo_move_to(cr, MARGIN, top);
        pango_cairo_show_layout(cr, layout);
    }
    cairo_show_page(cr);
}

}  // namespace

extern "C" int lodex_pdf_write_v1(int fd, const char* text, std::size_t length, const LodexPdfDocument* doc,
                                  char* error, std::size_t errorSize) {
    std::vector<Page> pages = splitPages(std::string_view(text, length));
    std::size_t longest = LINES_PER_PAGE;
    for (const Page& p : pages) longest = std::max(longest, p.size());
    const double lineSpacing = (doc->pageHeight - 2 * MARGIN) / static_cast<double>(longest);

    lodex::pdf::Output out{fd};
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(lodex::pdf::writeToFd, &out, doc->pageWidth, doc->pageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, doc->title);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, doc->author);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "LODEX");
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Metrics as the font designs them, so that every column has the same
    // width at any size.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);

    PangoFontDescription* font = pango_font_description_from_string(FONT_FAMILY);
    pango_font_description_set_absolute_size(font, fontSize(layout, doc->pageWidth, lineSpacing) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    PangoLayout* scratch = pango_layout_copy(layout);
    {
        lodex::pdf::GlyphRun glyphs(scratch);
        for (const Page& p : pages) drawPage(cr, layout, glyphs, p, lineSpacing);
    }
    g_object_unref(scratch);

    g_object_unref(layout);
    cairo_destroy(cr);
    return lodex::pdf::finished(surface, out, error, errorSize);
}

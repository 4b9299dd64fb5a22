// The report's pages drawn with cairo and pango: each line of the text in
// its place on a fixed grid of 80 monospace columns, a new page at each form
// feed, nothing reflowed.

#include "platform/pdf/pdf_renderer.h"

#include "platform/pdf/glyph_run.h"
#include "platform/pdf/mono_face.h"
#include "platform/pdf/pdf_output.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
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
double fontSize(const lodex::pdf::MonoFace& face, double width, double lineSpacing) {
    return std::min((width - 2 * MARGIN) / (COLUMNS * face.columnPerPoint()), lineSpacing / face.heightPerPoint());
}

struct Character {
    std::size_t at, length;  // its bytes in the line
    char32_t code;
};

// The line's characters; a byte that starts no character stands for itself.
std::vector<Character> charactersOf(std::string_view utf8) {
    std::vector<Character> out;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        std::size_t length = std::min(lodex::pdf::utf8Length(lead), utf8.size() - at);
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        out.push_back({at, length, code});
        at += length;
    }
    return out;
}

// Places each line's characters on the grid of 80 columns from the face's
// glyphs, the blanks left out. A glyph's first appearance in the document
// carries its character, so that the PDF reads back as it was written even
// where the font draws two characters with one glyph; after that the glyphs
// go alone, which costs the PDF surface far less.
class Pen {
public:
    Pen(cairo_t* cr, lodex::pdf::MonoFace& face, double size) : cr_(cr), face_(face) {
        cairo_matrix_t matrix, identity;
        cairo_matrix_init_scale(&matrix, size, size);
        cairo_matrix_init_identity(&identity);
        // Metrics as the font designs them, so that every column has the
        // same width at any size.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        font_ = cairo_scaled_font_create(face.face(), &matrix, &identity, options);
        cairo_font_options_destroy(options);
        cairo_set_scaled_font(cr, font_);
        column_ = size * face.columnPerPoint();
        ascent_ = size * face.ascentPerPoint();
        size_ = size;
    }
    ~Pen() {
        if (fallback_) g_object_unref(fallback_);
        cairo_scaled_font_destroy(font_);
    }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    void line(std::string_view utf8, double top) {
        const std::vector<Character> characters = charactersOf(utf8);
        glyphs_.clear();
        bool named = true;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const unsigned long glyph = face_.glyphOf(characters[i].code);
            if (glyph == 0 && characters[i].code != ' ') return laidOut(utf8, top);
            const double x = MARGIN + static_cast<double>(i) * column_;
            if (!named_.count(glyph)) named = false;
            if (characters[i].code != ' ' || !named) glyphs_.push_back({glyph, x, top + ascent_});
        }
        if (named) {
            pending_.insert(pending_.end(), glyphs_.begin(), glyphs_.end());
            return;
        }
        // The whole line with its text, blanks and all, one glyph to a character.
        flush();
        glyphs_.clear();
        clusters_.clear();
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const unsigned long glyph = face_.glyphOf(characters[i].code);
            named_.insert(glyph);
            glyphs_.push_back({glyph, MARGIN + static_cast<double>(i) * column_, top + ascent_});
            clusters_.push_back({static_cast<int>(characters[i].length), 1});
        }
        cairo_show_text_glyphs(cr_, utf8.data(), static_cast<int>(utf8.size()), glyphs_.data(),
                               static_cast<int>(glyphs_.size()), clusters_.data(), static_cast<int>(clusters_.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
    }

    // Draws the lines that wait, in one call.
    void flush() {
        if (pending_.empty()) return;
        cairo_show_glyphs(cr_, pending_.data(), static_cast<int>(pending_.size()));
        pending_.clear();
    }

private:
    // A line with a character the face lacks, laid out whole by pango, whose
    // fallback fonts have it.
    void laidOut(std::string_view utf8, double top) {
        flush();
        if (!fallback_) {
            fallback_ = pango_cairo_create_layout(cr_);
            PangoFontDescription* font = pango_font_description_from_string(FONT_FAMILY);
            pango_font_description_set_absolute_size(font, size_ * PANGO_SCALE);
            pango_layout_set_font_description(fallback_, font);
            pango_font_description_free(font);
        }
        pango_layout_set_text(fallback_, utf8.data(), static_cast<int>(utf8.size()));
        cairo_move_to(cr_, MARGIN, top);
        pango_cairo_show_layout(cr_, fallback_);
        cairo_set_scaled_font(cr_, font_);
    }

    cairo_t* cr_;
    lodex::pdf::MonoFace& face_;
    cairo_scaled_font_t* font_;
    double column_, ascent_, size_;
    std::unordered_set<unsigned long> named_;
    std::vector<cairo_glyph_t> glyphs_;
    std::vector<cairo_text_cluster_t> clusters_;
    std::vector<cairo_glyph_t> pending_;  // the glyphs of lines not yet drawn
    PangoLayout* fallback_ = nullptr;
};

void drawPage(cairo_t* cr, Pen& pen, const Page& page, double lineSpacing) {
    for (std::size_t i = 0; i < page.size(); ++i) {
        std::string_view line = page[i];
        std::size_t end = line.find_last_not_of(' ');
        if (end == std::string_view::npos) continue;
        pen.line(line.substr(0, end + 1), MARGIN + static_cast<double>(i) * lineSpacing);
    }
    pen.flush();
    cairo_show_page(cr);
}

}  // namespace

extern "C" int lodex_pdf_write_v1(int fd, const char* text, std::size_t length, const LodexPdfDocument* doc,
                                  char* error, std::size_t errorSize) {
    std::string why;
    lodex::pdf::MonoFace* face = lodex::pdf::MonoFace::shared(&why);
    if (!face) return lodex::pdf::failWith(error, errorSize, why);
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
    {
        Pen pen(cr, *face, fontSize(*face, doc->pageWidth, lineSpacing));
        for (const Page& p : pages) drawPage(cr, pen, p, lineSpacing);
    }
    return lodex::pdf::finished(cr, surface, out, error, errorSize);
}

#pragma once
// What every designed page draws with: the faces, the colours, each distinct
// text laid out once and kept, and the pages as they fill from top to bottom
// between a header and a footer. The pages are run through twice: once to
// count them (nothing drawn), once to draw, so that each footer can say
// "Page n of N".

#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/pdf/designed_document.h"
#include "platform/pdf/glyph_run.h"

namespace lodex::pdf {

enum class Face { Body, Bold, Small, SmallBold, Section, Title, HeadWhite };
inline constexpr std::size_t FACES = 7;

struct Colour {
    double r, g, b;
};
inline constexpr Colour INK{0.13, 0.13, 0.15};
inline constexpr Colour MUTED{0.42, 0.44, 0.48};
inline constexpr Colour ACCENT{0.11, 0.27, 0.47};
inline constexpr Colour BAND{0.89, 0.92, 0.96};
inline constexpr Colour RULE{0.78, 0.80, 0.84};
inline constexpr Colour WARM{0.89, 0.52, 0.16};
inline constexpr Colour GOOD{0.24, 0.56, 0.34};
inline constexpr Colour WARN{0.80, 0.24, 0.20};

// What the pages are set with, kept from one document to the next for the
// process, so that a print job after the first pays for none of it again:
// the faces (a font configuration of their own files, when they are where
// their package puts them), each distinct text laid out once, each face's
// glyphs for its figures.
struct Typesetting {
    PangoContext* context = nullptr;
    PangoAttrList* figures = nullptr;
    std::unordered_map<std::string, PangoLayout*> layouts;
    std::unordered_map<int, std::unique_ptr<GlyphRun>> glyphRuns;
    std::array<double, FACES> baselines{};  // below 0 until asked for

    // The one of the process.
    static Typesetting& shared();
    // Ready for a new document: its glyphs carry their characters again;
    // the layouts are let go when too many distinct texts have been kept.
    void startDocument();
};

class Canvas {
public:
    Canvas(cairo_t* cr, cairo_surface_t* surface, const DesignedDocument& doc, double width, double height);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The text (code page 437) in the face, wrapped to `wrap` points when
    // that is above 0; laid out the first time it is asked for.
    PangoLayout* text(const std::string& cp437, Face face, double wrap = 0, bool centred = false);
    double widthOf(PangoLayout* layout) const;
    double heightOf(PangoLayout* layout) const;
    // Draws the layout with its top left at (x, y), when drawing.
    void show(PangoLayout* layout, double x, double y, Colour c = INK);
    void showRight(PangoLayout* layout, double right, double y, Colour c = INK);
    // A figure ("$12,345.67", "8.000%", "1994") drawn right-aligned from the
    // face's glyphs, taken from the font once, with no layout of its own: a
    // schedule has thousands of distinct figures. Another text goes through
    // a layout.
    void showFigureRight(const std::string& cp437, Face face, double right, double y, Colour c = INK);
    // The same from its left end at x.
    void showFigure(const std::string& cp437, Face face, double x, double y, Colour c = INK);
    void fill(double x, double y, double w, double h, Colour c);
    void line(double x0, double y0, double x1, double y1, double width, Colour c);

    // Starts the run: the first page, drawing or only counting.
    void begin(bool drawing, int totalPages);
    void end();
    // Starts a new page unless `height` still fits on this one.
    void need(double height);
    void newPage();

    bool drawing() const { return drawing_; }
    // For drawing of one's own: the figures waiting are drawn first.
    cairo_t* cr() {
        flushGlyphs();
        return cr_;
    }
    cairo_surface_t* surface() const { return surface_; }
    int page() const { return page_; }
    double left() const { return margin_; }
    double right() const { return width_ - margin_; }
    double contentWidth() const { return width_ - 2 * margin_; }
    double y = 0;  // where the next block starts

private:
    void header();
    void footer();
    double top() const;
    double bottom() const;

    cairo_t* cr_;
    cairo_surface_t* surface_;
    const DesignedDocument& doc_;
    double width_, height_, margin_;
    Typesetting& type_;
    // The glyphs of each face, for its figures.
    GlyphRun& glyphsOf(Face face);
    // Where each face's figures stand, below the top of their line.
    double baselineOf(Face face);
    // Draws the figures that wait; the colour they were waiting in is
    // forgotten.
    void flushGlyphs();
    std::optional<Colour> glyphColour_;
    bool drawing_ = false;
    int page_ = 0;
    int total_ = 0;
};

// The blocks that draw on a canvas.
void drawChart(Canvas& c, const DocChart& chart);
void drawGauges(Canvas& c, const DocGauges& gauges);
// A section's name over a rule.
void drawSectionHead(Canvas& c, const std::string& text);
inline constexpr double SECTION_HEAD = 22;

}  // namespace lodex::pdf

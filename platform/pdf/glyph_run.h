#pragma once
// Text drawn from glyphs taken from the font once, with no shaping per line:
// each character shaped alone the first time it comes, then placed where it
// belongs. The text goes beside the glyphs, so that the PDF reads back as it
// was written.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lodex::pdf {

struct Glyph {
    cairo_scaled_font_t* font = nullptr;  // null: the character needs more than one glyph
    unsigned long index = 0;
    double advance = 0;
};

class GlyphRun {
public:
    // `layout` is a layout of the font to draw in, which this keeps for its
    // shaping: its text changes, its font must not.
    explicit GlyphRun(PangoLayout* layout) : layout_(layout) {}

    // The glyph of one character (UTF-8).
    const Glyph& glyphOf(std::string_view character);

    // Draws the characters (UTF-8) from (x, baseline), each at x plus the
    // sum of the steps before it: `step` for every character on a grid, or
    // each glyph's advance when `step` is 0, in the source colour. False,
    // with nothing drawn, when a character needs more than one glyph. The
    // glyphs may wait for the next call to be drawn with its: flush() before
    // the colour changes or anything else is drawn.
    bool show(cairo_t* cr, std::string_view utf8, double x, double baseline, double step);
    void flush(cairo_t* cr);
    // A new document: each glyph carries its character again the first
    // time it comes.
    void startDocument() {
        named_.clear();
        pending_.clear();
        pendingFont_ = nullptr;
    }

private:
    PangoLayout* layout_;
    std::unordered_map<std::string, Glyph> glyphs_;
    // The glyphs drawn with their characters in this document.
    std::unordered_set<const Glyph*> named_;
    cairo_scaled_font_t* pendingFont_ = nullptr;
    std::vector<cairo_glyph_t> pending_;
};

// The length in bytes of the UTF-8 character that starts with `lead`.
inline std::size_t utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

}  // namespace lodex::pdf

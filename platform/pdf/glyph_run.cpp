#include "platform/pdf/glyph_run.h"

#include <algorithm>

namespace lodex::pdf {

const Glyph& GlyphRun::glyphOf(std::string_view character) {
    auto found = glyphs_.find(std::string(character));
    if (found != glyphs_.end()) return found->second;
    Glyph g;
    pango_layout_set_text(layout_, character.data(), static_cast<int>(character.size()));
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, 0);
    if (line && line->runs && !line->runs->next) {
        auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
        if (run->glyphs->num_glyphs == 1) {
            g.font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
            g.index = run->glyphs->glyphs[0].glyph;
            g.advance = static_cast<double>(run->glyphs->glyphs[0].geometry.width) / PANGO_SCALE;
        }
    }
    return glyphs_.emplace(std::string(character), g).first->second;
}

bool GlyphRun::show(cairo_t* cr, std::string_view utf8, double x, double baseline, double step) {
    struct Placed {
        std::size_t at, length;
        const Glyph* glyph;
        double x;
    };
    std::vector<Placed> placed;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = std::min(utf8Length(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        const Glyph& g = glyphOf(utf8.substr(at, length));
        if (!g.font) return false;
        placed.push_back({at, length, &g, x});
        x += step > 0 ? step : g.advance;
        at += length;
    }
    // One call for each stretch in one font (a fallback font draws the
    // characters the first one lacks).
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    for (std::size_t first = 0; first < placed.size();) {
        std::size_t end = first;
        glyphs.clear();
        clusters.clear();
        while (end < placed.size() && placed[end].glyph->font == placed[first].glyph->font) {
            glyphs.push_back({placed[end].glyph->index, placed[end].x, baseline});
            clusters.push_back({static_cast<int>(placed[end].length), 1});
            ++end;
        }
        const std::size_t from = placed[first].at, to = placed[end - 1].at + placed[end - 1].length;
        cairo_set_scaled_font(cr, placed[first].glyph->font);
        cairo_show_text_glyphs(cr, utf8.data() + from, static_cast<int>(to - from), glyphs.data(),
                               static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
        first = end;
    }
    return true;
}

}  // namespace lodex::pdf

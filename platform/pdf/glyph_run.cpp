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
    // One stretch for each font (a fallback font draws the characters the
    // first one lacks). A glyph's first appearance in the document carries
    // its character, so that the PDF reads back as it was written; after
    // that the glyphs go alone, blanks left out, and wait to be drawn
    // together with the ones that follow: the PDF surface pays for each call
    // and each glyph it is told the text of.
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    for (std::size_t first = 0; first < placed.size();) {
        cairo_scaled_font_t* font = placed[first].glyph->font;
        std::size_t end = first;
        bool named = true;
        for (; end < placed.size() && placed[end].glyph->font == font; ++end)
            if (named_.count(placed[end].glyph) == 0) named = false;
        if (named) {
            if (font != pendingFont_) flush(cr);
            pendingFont_ = font;
            for (std::size_t i = first; i < end; ++i)
                if (utf8[placed[i].at] != ' ') pending_.push_back({placed[i].glyph->index, placed[i].x, baseline});
            first = end;
            continue;
        }
        flush(cr);
        glyphs.clear();
        clusters.clear();
        for (std::size_t i = first; i < end; ++i) {
            glyphs.push_back({placed[i].glyph->index, placed[i].x, baseline});
            clusters.push_back({static_cast<int>(placed[i].length), 1});
            named_.insert(placed[i].glyph);
        }
        const std::size_t from = placed[first].at, to = placed[end - 1].at + placed[end - 1].length;
        cairo_set_scaled_font(cr, font);
        cairo_show_text_glyphs(cr, utf8.data() + from, static_cast<int>(to - from), glyphs.data(),
                               static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
        first = end;
    }
    return true;
}

void GlyphRun::flush(cairo_t* cr) {
    if (!pending_.empty()) {
        cairo_set_scaled_font(cr, pendingFont_);
        cairo_show_glyphs(cr, pending_.data(), static_cast<int>(pending_.size()));
        pending_.clear();
    }
    pendingFont_ = nullptr;
}

}  // namespace lodex::pdf

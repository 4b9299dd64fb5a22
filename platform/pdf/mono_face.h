#pragma once
// The plain style's one face, DejaVu Sans Mono, read straight from its file
// with FreeType: no font configuration to load, no shaping. Opened the first
// time a plain PDF is made and kept for the process, with each character's
// glyph, so that the next print job pays for neither again.

#include <cairo.h>

#include <string>
#include <unordered_map>

namespace lodex::pdf {

class MonoFace {
public:
    // The face, opened the first time; null, with the reason in `why`, when
    // no monospace font can be read.
    static MonoFace* shared(std::string* why);

    cairo_font_face_t* face() const { return face_; }
    // The glyph of the character; 0 when the face has none.
    unsigned long glyphOf(char32_t character);
    // The face's measures per point of size: a column's width (every glyph
    // has it), the line's height above and below the baseline.
    double columnPerPoint() const { return column_; }
    double ascentPerPoint() const { return ascent_; }
    double heightPerPoint() const { return height_; }

private:
    MonoFace() = default;
    bool open(const std::string& file, std::string* why);

    void* ftFace_ = nullptr;  // FT_Face, kept out of this header
    cairo_font_face_t* face_ = nullptr;
    double column_ = 0, ascent_ = 0, height_ = 0;
    std::unordered_map<char32_t, unsigned long> glyphs_;
};

}  // namespace lodex::pdf

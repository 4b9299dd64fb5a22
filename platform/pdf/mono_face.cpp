/*
 * Opens one monospace face for the whole process and measures it. shared() tries the fixed DejaVu
 * path, falls back to a fontconfig match, and keeps the face only when open() succeeds. open()
 * loads the file with FreeType, takes the column width from the advance of 'M', and wraps the face
 * for cairo. glyphOf() looks up each character's glyph index once and keeps it.
 */
#include "platform/pdf/mono_face.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

namespace lodex::pdf {

namespace {

// Where the font's package puts it; any other system's monospace font is
// found through its font configuration, which costs its loading.
constexpr const char* DEJAVU_SANS_MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Asks fontconfig for its best match to the family list after its substitutions; gives an empty
// string when nothing matches or the match names no file.
std::string configuredMonospace() {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono,monospace"));
    if (!pattern) return file;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied into the string before the match is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

MonoFace* MonoFace::shared(std::string* why) {
    // Never freed: the renderer stays loaded for the process. A font found
    // missing is looked for again at the next job.
    static MonoFace* face = nullptr;
    if (face) return face;
    auto* opened = new MonoFace();
    const std::string file = ::access(DEJAVU_SANS_MONO, R_OK) == 0 ? DEJAVU_SANS_MONO : configuredMonospace();
    // This reason is reported only when no file was found; open() replaces it with its own when it
    // fails.
    std::string failure = "no monospace font is installed (DejaVu Sans Mono)";
    if (!file.empty() && opened->open(file, &failure)) {
        face = opened;
        return face;
    }
    delete opened;
    if (why) *why = failure;
    return nullptr;
}

bool MonoFace::open(const std::string& file, std::string* why) {
    // Started on the first call and kept for every face opened after it.
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) {
        *why = "cannot start FreeType";
        return false;
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &ft) != 0 || ft->units_per_EM == 0) {
        *why = "cannot read the font " + file;
        return false;
    }
    const double em = ft->units_per_EM;
    FT_UInt m = FT_Get_Char_Index(ft, 'M');
    // Font units over units per em give a width per point of size: an advance of 1200 units in a
    // 2000-unit em gives 0.6, so a 10-point column is 6 points wide.
    if (m != 0 && FT_Load_Glyph(ft, m, FT_LOAD_NO_SCALE) == 0) column_ = static_cast<double>(ft->glyph->advance.x) / em;
    // A font with no 'M', or one whose glyph cannot be loaded, leaves the width at 0 and is
    // refused here.
    if (column_ <= 0) {
        FT_Done_Face(ft);
        *why = "the font " + file + " has no width for its columns";
        return false;
    }
    ascent_ = static_cast<double>(ft->ascender) / em;
    // The descender is negative, so subtracting it adds the depth below the baseline to the height
    // above it.
    height_ = static_cast<double>(ft->ascender - ft->descender) / em;
    ftFace_ = ft;
    face_ = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return true;
}

unsigned long MonoFace::glyphOf(char32_t character) {
    auto found = glyphs_.find(character);
    if (found != glyphs_.end()) return found->second;
    // An index of 0 (no glyph) is cached too, so a missing character is not looked up again.
    unsigned long index = FT_Get_Char_Index(static_cast<FT_Face>(ftFace_), character);
    glyphs_.emplace(character, index);
    return index;
}

}  // namespace lodex::pdf

#include "platform/pdf/designed_canvas.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace lodex::pdf {

namespace {

// Three quarters of an inch on every side, Letter or A4.
constexpr double MARGIN = 54;
constexpr double HEADER = 30;
constexpr double FOOTER = 26;
constexpr double TITLE = 34;

struct FaceStyle {
    double size;
    bool bold;
};

FaceStyle styleOf(Face f) {
    switch (f) {
        case Face::Body: return {8.5, false};
        case Face::Bold: return {8.5, true};
        case Face::Small: return {7.5, false};
        case Face::SmallBold: return {7.5, true};
        case Face::Section: return {10.5, true};
        case Face::Title: return {17, true};
        case Face::HeadWhite: return {8, true};
    }
    return {8.5, false};
}

}  // namespace

namespace {

// The designed pages' two faces, where their package puts them.
constexpr const char* FACE_FILES[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// The layouts kept at most: far more than the distinct texts of any report
// (its figures need none), far less than a day of printing could pile up.
constexpr std::size_t LAYOUTS_KEPT = 5000;

// A font configuration that knows the two faces' files and nothing else
// becomes the process's own, so that the system's whole configuration is
// never read (pango starts loading the current one as soon as a font map is
// made); the system's stays when a file is missing. Nothing else in the
// process looks for fonts by name.
void useFacesAlone() {
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    bool all = true;
    for (const char* file : FACE_FILES)
        all = all && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file)) == FcTrue;
    if (all) FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration keeps a reference of its own
}

}  // namespace

Typesetting& Typesetting::shared() {
    // Never freed: the renderer stays loaded for the process.
    static Typesetting* type = [] {
        auto* t = new Typesetting();
        useFacesAlone();
        t->context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(t->context, options);
        cairo_font_options_destroy(options);
        // Glyphs where the font's own advances put them, not rounded to
        // whole points: the PDF then needs no correction between two glyphs.
        pango_context_set_round_glyph_positions(t->context, FALSE);
        // Tabular figures: every digit as wide as the next, so that
        // right-aligned amounts line up on the point.
        t->figures = pango_attr_list_new();
        pango_attr_list_insert(t->figures, pango_attr_font_features_new("tnum=1"));
        t->baselines.fill(-1);
        return t;
    }();
    return *type;
}

void Typesetting::startDocument() {
    for (auto& [face, run] : glyphRuns) run->startDocument();
    if (layouts.size() < LAYOUTS_KEPT) return;
    // The glyph runs shape with layouts of their own, which go too.
    glyphRuns.clear();
    for (auto& [key, layout] : layouts) g_object_unref(layout);
    layouts.clear();
}

Canvas::Canvas(cairo_t* cr, cairo_surface_t* surface, const DesignedDocument& doc, double width, double height)
    : cr_(cr),
      surface_(surface),
      doc_(doc),
      width_(width),
      height_(height),
      margin_(MARGIN),
      type_(Typesetting::shared()) {
    type_.startDocument();
}

PangoLayout* Canvas::text(const std::string& cp437, Face face, double wrap, bool centred) {
    // The width in 1/64 points: a whole number, quick to write.
    std::string key =
        std::to_string(static_cast<int>(face)) + '/' + std::to_string(std::lround(wrap * 64)) + (centred ? "c/" : "/");
    key += cp437;
    auto found = type_.layouts.find(key);
    if (found != type_.layouts.end()) return found->second;
    PangoLayout* layout = pango_layout_new(type_.context);
    FaceStyle s = styleOf(face);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, s.size * PANGO_SCALE);
    if (s.bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_attributes(layout, type_.figures);
    if (wrap > 0) {
        pango_layout_set_width(layout, static_cast<int>(wrap * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    if (centred) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    const std::string utf8 = cp437Utf8(cp437);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    type_.layouts.emplace(std::move(key), layout);
    return layout;
}

double Canvas::widthOf(PangoLayout* layout) const {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

double Canvas::heightOf(PangoLayout* layout) const {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

void Canvas::show(PangoLayout* layout, double x, double top, Colour c) {
    if (!drawing_) return;
    flushGlyphs();
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
    cairo_move_to(cr_, x, top);
    pango_cairo_show_layout(cr_, layout);
}

void Canvas::showRight(PangoLayout* layout, double rightEdge, double top, Colour c) {
    show(layout, rightEdge - widthOf(layout), top, c);
}

namespace {

constexpr std::string_view FIGURE_CHARACTERS = "0123456789,.$-%";

}  // namespace

GlyphRun& Canvas::glyphsOf(Face face) {
    std::unique_ptr<GlyphRun>& run = type_.glyphRuns[static_cast<int>(face)];
    // A layout of its own in the face, tabular figures and all, kept with
    // the others.
    if (!run) run = std::make_unique<GlyphRun>(text(std::string(1, '\x01') + "glyphs", face));
    return *run;
}

double Canvas::baselineOf(Face face) {
    double& baseline = type_.baselines[static_cast<std::size_t>(face)];
    if (baseline < 0) baseline = static_cast<double>(pango_layout_get_baseline(text("0", face))) / PANGO_SCALE;
    return baseline;
}

void Canvas::showFigureRight(const std::string& cp437, Face face, double rightEdge, double top, Colour c) {
    if (!drawing_) return;
    if (cp437.find_first_not_of(FIGURE_CHARACTERS) != std::string::npos) {
        showRight(text(cp437, face), rightEdge, top, c);
        return;
    }
    GlyphRun& glyphs = glyphsOf(face);
    double width = 0;
    for (char ch : cp437) width += glyphs.glyphOf(std::string_view(&ch, 1)).advance;
    showFigure(cp437, face, rightEdge - width, top, c);
}

void Canvas::showFigure(const std::string& cp437, Face face, double x, double top, Colour c) {
    if (!drawing_) return;
    if (cp437.find_first_not_of(FIGURE_CHARACTERS) != std::string::npos) {
        show(text(cp437, face), x, top, c);
        return;
    }
    const double baseline = top + baselineOf(face);
    // Figures in one colour are drawn together, row after row.
    if (!glyphColour_ || glyphColour_->r != c.r || glyphColour_->g != c.g || glyphColour_->b != c.b) {
        flushGlyphs();
        cairo_set_source_rgb(cr_, c.r, c.g, c.b);
        glyphColour_ = c;
    }
    if (!glyphsOf(face).show(cr_, cp437, x, baseline, 0)) show(text(cp437, face), x, top, c);
}

void Canvas::fill(double x, double top, double w, double h, Colour c) {
    if (!drawing_) return;
    flushGlyphs();
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
    cairo_rectangle(cr_, x, top, w, h);
    cairo_fill(cr_);
}

void Canvas::line(double x0, double y0, double x1, double y1, double w, Colour c) {
    if (!drawing_) return;
    flushGlyphs();
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
    cairo_set_line_width(cr_, w);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
}

double Canvas::top() const { return margin_ + HEADER; }
double Canvas::bottom() const { return height_ - margin_ - FOOTER; }

void Canvas::begin(bool drawing, int totalPages) {
    drawing_ = drawing;
    total_ = totalPages;
    page_ = 0;
    newPage();
    if (doc_.title.empty()) return;
    show(text(doc_.title, Face::Title), left(), y, ACCENT);
    y += TITLE;
}

void Canvas::flushGlyphs() {
    for (auto& [face, run] : type_.glyphRuns) run->flush(cr_);
    glyphColour_.reset();
}

void Canvas::end() {
    flushGlyphs();
    if (drawing_) cairo_show_page(cr_);
}

void Canvas::need(double height) {
    if (y + height > bottom() && y > top()) newPage();
}

void Canvas::newPage() {
    flushGlyphs();
    if (page_ > 0 && drawing_) cairo_show_page(cr_);
    ++page_;
    y = top();
    header();
    footer();
}

void Canvas::header() {
    double baseline = margin_;
    show(text(doc_.company, Face::Bold), left(), baseline, ACCENT);
    if (!doc_.agent.empty()) showRight(text("Agent: " + doc_.agent, Face::Body), right(), baseline, MUTED);
    line(left(), baseline + 16, right(), baseline + 16, 0.8, ACCENT);
}

void Canvas::footer() {
    double rule = height_ - margin_ - 12;
    line(left(), rule, right(), rule, 0.5, RULE);
    double at = rule + 3;
    show(text(doc_.report, Face::Small), left(), at, MUTED);
    PangoLayout* date = text(doc_.date, Face::Small);
    show(date, (left() + right() - widthOf(date)) / 2, at, MUTED);
    if (total_ > 0)
        showRight(text("Page " + std::to_string(page_) + " of " + std::to_string(total_), Face::Small), right(), at,
                  MUTED);
}

void drawSectionHead(Canvas& c, const std::string& title) {
    c.show(c.text(title, Face::Section), c.left(), c.y, ACCENT);
    c.line(c.left(), c.y + 16, c.right(), c.y + 16, 0.6, ACCENT);
    c.y += SECTION_HEAD;
}

}  // namespace lodex::pdf

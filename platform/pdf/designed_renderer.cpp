// A designed document drawn as PDF pages: the blocks one under the other,
// a table running on over as many pages as it needs with its column heads
// on each, and an outline entry for each row that asks for one.

#include "platform/pdf/designed_renderer.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/pdf/designed_canvas.h"
#include "platform/pdf/pdf_output.h"

namespace lodex::pdf {

namespace {

// BLOCK_GAP stands between blocks; the other constants are row heights, cell padding and the gap
// between key-value columns.
constexpr double BLOCK_GAP = 12;
constexpr double PAIR_ROW = 14;
constexpr double TABLE_ROW = 12.5;
constexpr double TABLE_HEAD = 16;
constexpr double CELL_PAD = 5;
constexpr double COLUMN_GAP = 28;

void drawHeading(Canvas& c, const DocHeading& h) {
    // Room for three rows under the heading is asked for too, so a heading is not left alone at a
    // page's foot.
    c.need(SECTION_HEAD + 3 * TABLE_ROW);
    drawSectionHead(c, h.text);
}

void drawPairs(Canvas& c, const DocKeyValues& kv) {
    const int columns = std::max(kv.columns, 1);
    // A ceiling division, filling column by column: 7 pairs in 3 columns give 3 per column, pairs
    // 0–2, 3–5, then 6.
    const std::size_t perColumn =
        (kv.pairs.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    c.need((kv.heading.empty() ? 0 : SECTION_HEAD) + PAIR_ROW * static_cast<double>(perColumn));
    if (!kv.heading.empty()) drawSectionHead(c, kv.heading);
    const double width = (c.contentWidth() - COLUMN_GAP * (columns - 1)) / columns;
    for (std::size_t i = 0; i < kv.pairs.size(); ++i) {
        const std::size_t column = i / std::max<std::size_t>(perColumn, 1),
                          row = i % std::max<std::size_t>(perColumn, 1);
        const double x = c.left() + static_cast<double>(column) * (width + COLUMN_GAP);
        const double y = c.y + static_cast<double>(row) * PAIR_ROW;
        // The place is computed before an empty pair is skipped, so the pairs after it keep
        // theirs.
        if (kv.pairs[i].label.empty() && kv.pairs[i].value.empty()) continue;
        c.show(c.text(kv.pairs[i].label, Face::Body), x, y, MUTED);
        c.showRight(c.text(kv.pairs[i].value, Face::Bold), x + width, y);
        c.line(x, y + PAIR_ROW - 2.5, x + width, y + PAIR_ROW - 2.5, 0.3, RULE);
    }
    // y moves down by the tallest column.
    c.y += PAIR_ROW * static_cast<double>(perColumn);
}

struct TableGeometry {
    std::vector<double> lefts, widths;
};

TableGeometry geometry(const Canvas& c, const DocTable& t) {
    double shares = 0;
    for (const DocColumn& col : t.columns) shares += col.width;
    TableGeometry g;
    double x = c.left();
    for (const DocColumn& col : t.columns) {
        // Widths follow the shares across the content width: shares 1, 2, 1 on 504 points give
        // 126, 252, 126. The floor avoids dividing by zero when every share is 0.
        double w = c.contentWidth() * col.width / std::max(shares, 1e-9);
        g.lefts.push_back(x);
        g.widths.push_back(w);
        x += w;
    }
    return g;
}

void cells(Canvas& c, const DocTable& t, const TableGeometry& g, const std::vector<std::string>& texts, Face face,
           double top, Colour colour) {
    // Cells past the columns are ignored, and empty cells draw nothing; text that is not all
    // figure characters falls back to a layout.
    for (std::size_t i = 0; i < t.columns.size() && i < texts.size(); ++i) {
        if (texts[i].empty()) continue;
        if (t.columns[i].align == DocAlign::Right)
            c.showFigureRight(texts[i], face, g.lefts[i] + g.widths[i] - CELL_PAD, top, colour);
        else
            c.showFigure(texts[i], face, g.lefts[i] + CELL_PAD, top, colour);
    }
}

void tableHead(Canvas& c, const DocTable& t, const TableGeometry& g) {
    c.fill(c.left(), c.y, c.contentWidth(), TABLE_HEAD, ACCENT);
    std::vector<std::string> heads;
    for (const DocColumn& col : t.columns) heads.push_back(col.heading);
    // White head text, 3 points below the band's top.
    cells(c, t, g, heads, Face::HeadWhite, c.y + 3, Colour{1, 1, 1});
    c.y += TABLE_HEAD + 2;
}

void outlineEntry(Canvas& c, const std::string& name) {
    // Entries are added only in the drawing pass, so each goes in once with its final page number.
    if (!c.drawing() || name.empty()) return;
    const std::string utf8 = cp437Utf8(name);
    // The destination is the row's page at four rows above it (never above 0), so the row shows
    // with some context; every entry sits at the outline's root.
    const std::string link = "page=" + std::to_string(c.page()) + " pos=[" + std::to_string(c.left()) + " " +
                             std::to_string(std::max(c.y - 4 * TABLE_ROW, 0.0)) + "]";
    cairo_pdf_surface_add_outline(c.surface(), CAIRO_PDF_OUTLINE_ROOT, utf8.c_str(), link.c_str(),
                                  static_cast<cairo_pdf_outline_flags_t>(0));
}

void drawTable(Canvas& c, const DocTable& t) {
    const TableGeometry g = geometry(c, t);
    // The head and four rows are asked for together, so a head is not left alone at a page's foot.
    c.need(TABLE_HEAD + 4 * TABLE_ROW);
    tableHead(c, t, g);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const DocRow& row = t.rows[i];
        // A row stays on the page of the totals bands that follow it.
        std::size_t keep = 1;
        // A plain row counts the totals bands after it and asks for them all: a row with two bands
        // after it needs 3 × 12.5 = 37.5 points.
        if (!row.band)
            while (i + keep < t.rows.size() && t.rows[i + keep].band) ++keep;
        const int page = c.page();
        c.need(TABLE_ROW * static_cast<double>(keep));
        // A change of page number shows that need() broke the page, so the column heads repeat.
        if (c.page() != page) tableHead(c, t, g);
        // The band starts a point above the row, around its text.
        if (row.band) c.fill(c.left(), c.y - 1, c.contentWidth(), TABLE_ROW, BAND);
        // Recorded after any page break, so the entry leads to the page the row lands on.
        outlineEntry(c, row.outline);
        cells(c, t, g, row.cells, row.band ? Face::Bold : Face::Body, c.y, INK);
        c.y += TABLE_ROW;
    }
    c.line(c.left(), c.y, c.right(), c.y, 0.5, RULE);
}

void drawParagraph(Canvas& c, const DocParagraph& p) {
    PangoLayout* layout = c.text(p.text, p.small ? Face::Small : Face::Body, c.contentWidth(), p.centred);
    // A paragraph is asked for whole, so it moves to a new page whole and is never split.
    c.need(c.heightOf(layout));
    c.show(layout, c.left(), c.y, p.small ? MUTED : INK);
    c.y += c.heightOf(layout);
}

struct BlockDrawer {
    Canvas& c;
    void operator()(const DocHeading& b) const { drawHeading(c, b); }
    void operator()(const DocKeyValues& b) const { drawPairs(c, b); }
    void operator()(const DocTable& b) const { drawTable(c, b); }
    void operator()(const DocChart& b) const { drawChart(c, b); }
    void operator()(const DocGauges& b) const { drawGauges(c, b); }
    void operator()(const DocParagraph& b) const { drawParagraph(c, b); }
};

// One run over the document; gives the number of pages it took.
int run(Canvas& c, const DesignedDocument& doc, bool drawing, int total) {
    // begin() resets the page count and y, so one canvas serves both runs.
    c.begin(drawing, total);
    for (std::size_t i = 0; i < doc.blocks.size(); ++i) {
        if (i > 0) c.y += BLOCK_GAP;
        std::visit(BlockDrawer{c}, doc.blocks[i]);
    }
    c.end();
    return c.page();
}

void metadata(cairo_surface_t* surface, const DesignedDocument& doc, const LodexPdfPrinting& printing) {
    const std::string author = cp437Utf8(doc.author), subject = cp437Utf8(doc.subject);
    // The title comes from the printing request as it is; the author and subject are turned from
    // code page 437 to UTF-8.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, printing.title);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, author.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, subject.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, printing.creator);
}

}  // namespace

}  // namespace lodex::pdf

extern "C" int lodex_pdf_write_designed_v1(int fd, const lodex::DesignedDocument* doc, const LodexPdfPrinting* printing,
                                           char* error, std::size_t errorSize) {
    using namespace lodex::pdf;
    Output out{fd};
    // cairo writes the PDF through writeToFd into `out`, which holds the descriptor.
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(writeToFd, &out, printing->pageWidth, printing->pageHeight);
    metadata(surface, *doc, *printing);
    cairo_t* cr = cairo_create(surface);
    {
        Canvas canvas(cr, surface, *doc, printing->pageWidth, printing->pageHeight);
        // The first run only counts, with a total of 0, so the footers say no page number; the
        // second draws with the count. Both lay out the same text and advance y alike, so the
        // count holds.
        int pages = run(canvas, *doc, false, 0);
        run(canvas, *doc, true, pages);
    }
    // The canvas is gone by now; the PDF surface is finished and errors are reported through
    // `error`.
    return finished(cr, surface, out, error, errorSize);
}

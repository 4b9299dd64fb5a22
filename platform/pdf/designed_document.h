#pragma once
// A report as designed pages: what the page says, in blocks from top to
// bottom, with no word on how it looks. The reports build it from their
// computed figures (the same figures their text lines print); the PDF
// renderer (designed_renderer.h) only draws it. Texts are code page 437, as
// every text of the programs; figures come already written as text, except
// the values that charts and gauges draw.

#include <string>
#include <variant>
#include <vector>

namespace lodex {

// Right-aligned columns of figures in tabular digits line up on the decimal
// point as long as each column writes the same number of decimals.
enum class DocAlign { Left, Right };

struct DocHeading {
    std::string text;
};

struct DocPair {
    std::string label;
    std::string value;
};

// Labelled values, in columns side by side, filled one after the other; a
// pair with neither label nor value leaves its place empty.
struct DocKeyValues {
    std::string heading;
    std::vector<DocPair> pairs;
    int columns = 1;
};

struct DocColumn {
    std::string heading;
    DocAlign align = DocAlign::Right;
    double width = 1;  // a share of the table's width
};

struct DocRow {
    std::vector<std::string> cells;
    bool band = false;         // a totals row, shaded and bold
    std::string outline = {};  // an entry of the document's outline that leads here, when not empty
};

// A table that may run over pages: its column heads repeat on each.
struct DocTable {
    std::vector<DocColumn> columns;
    std::vector<DocRow> rows;
};

struct DocSeries {
    std::string name;
    std::vector<double> values;  // one per label of the chart
};

enum class DocChartKind { StackedBars, Bars, Lines };

struct DocChart {
    DocChartKind kind = DocChartKind::Bars;
    std::string heading;
    std::vector<std::string> labels;  // along the bottom
    std::vector<DocSeries> series;
    double height = 170;  // points, with the axis labels
};

// A ratio against its limit, drawn as a small bar with the limit marked.
struct DocGauge {
    std::string label;
    double value = 0;
    double limit = 0;
    std::string valueText;
    std::string limitText;
};

struct DocGauges {
    std::string heading;
    std::vector<DocGauge> gauges;
};

// Running text, wrapped to the page; `small` for notes and disclaimers.
struct DocParagraph {
    std::string text;
    bool small = false;
    bool centred = false;
};

using DocBlock = std::variant<DocHeading, DocKeyValues, DocTable, DocChart, DocGauges, DocParagraph>;

struct DesignedDocument {
    std::string title;    // the document's title, and the heading of page 1
    std::string subject;  // the document information's subject
    std::string author;   // the agent
    std::string company;  // the header's left
    std::string agent;    // the header's right
    std::string report;   // the footer's left: the report's name
    std::string date;     // the footer's middle
    std::vector<DocBlock> blocks;
};

}  // namespace lodex

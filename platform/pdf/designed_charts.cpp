// The charts and gauges of the designed pages: plain vector drawing on
// cairo, scaled to the largest value with round steps on the axis.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/pdf/designed_canvas.h"

namespace lodex::pdf {

namespace {

// The gutter left of the plot holds the axis labels, which end 5 points short of the plot's left
// edge; LABEL_ROW is the room kept under the plot for the labels along the bottom.
constexpr double AXIS_GUTTER = 58;
constexpr double LABEL_ROW = 14;

constexpr Colour SERIES[] = {ACCENT, WARM, GOOD};

// Colours repeat once the series outnumber them: a fourth series (index 3, 3 % 3 = 0) is drawn in
// ACCENT again.
Colour seriesColour(std::size_t i) { return SERIES[i % (sizeof SERIES / sizeof SERIES[0])]; }

// An axis value as dollars, grouped: "$150,000".
std::string axisDollars(double v) {
    // The value is rounded to whole dollars, and a minus goes before the dollar sign; for 150000
    // the digits "150000" take a comma where three digits remain (i = 3), giving "$150,000".
    auto whole = static_cast<long long>(std::llround(v));
    const std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string text = whole < 0 ? "-$" : "$";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

// A round step that divides the range into about four parts.
double niceStep(double top) {
    // Zero, negative and NaN tops all fail the test and get a step of 1. For 150000: raw 37500,
    // power 10000, and 1, 2 and 2.5 fall short, so the step is 5 × 10000 = 50000.
    if (!(top > 0)) return 1;
    double raw = top / 4;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

// Negative values count as 0, values past the last label are ignored, and stacked bars are
// measured by their column's sum; with no labels the result is 0.
double largest(const DocChart& chart) {
    double top = 0;
    for (std::size_t i = 0; i < chart.labels.size(); ++i) {
        double sum = 0;
        for (const DocSeries& s : chart.series) {
            double v = i < s.values.size() ? std::max(s.values[i], 0.0) : 0;
            sum += v;
            top = std::max(top, v);
        }
        if (chart.kind == DocChartKind::StackedBars) top = std::max(top, sum);
    }
    return top;
}

// Laid out from the right edge leftward, so the last series stands rightmost: each name, then 4
// points before it an 8-point square, then 14 points before the next name.
void legend(Canvas& c, const DocChart& chart, double top) {
    double x = c.right();
    for (std::size_t i = chart.series.size(); i-- > 0;) {
        PangoLayout* name = c.text(chart.series[i].name, Face::Small);
        x -= c.widthOf(name);
        c.show(name, x, top, MUTED);
        x -= 12;
        c.fill(x, top + 2, 8, 8, seriesColour(i));
        x -= 14;
    }
}

}  // namespace

void drawChart(Canvas& c, const DocChart& chart) {
    // The head and the whole chart are asked for together, so a chart never splits over two pages;
    // headTop is kept before the head moves y, so the legend shares the head's line.
    c.need(SECTION_HEAD + chart.height);
    double headTop = c.y;
    drawSectionHead(c, chart.heading);
    legend(c, chart, headTop + 2);
    const double plotLeft = c.left() + AXIS_GUTTER, plotRight = c.right() - 4;
    const double plotTop = c.y + 6, plotBottom = c.y + chart.height - LABEL_ROW - 6;
    const double step = niceStep(largest(chart));
    // The axis top is a whole number of steps and at least one: largest 160000 with step 50000
    // gives ceil(3.2) × 50000 = 200000; largest 0 gives 1.
    const double top = std::max(step, std::ceil(largest(chart) / step) * step);
    // Maps 0 to plotBottom and `top` to plotTop.
    auto yOf = [&](double v) { return plotBottom - (plotBottom - plotTop) * v / top; };

    // Half a step of slack keeps the top line although v is summed in floating point; top 200000
    // and step 50000 give five lines.
    for (double v = 0; v <= top + step / 2; v += step) {
        double y = yOf(v);
        c.line(plotLeft, y, plotRight, y, v == 0 ? 0.8 : 0.4, v == 0 ? MUTED : RULE);
        PangoLayout* label = c.text(axisDollars(v), Face::Small);
        c.showRight(label, plotLeft - 5, y - c.heightOf(label) / 2, MUTED);
    }

    const std::size_t n = chart.labels.size();
    // With no labels there is nothing to place along the bottom, but the chart's full height is
    // still taken, so both passes advance alike.
    if (n == 0) {
        c.y += chart.height;
        return;
    }
    const double slot = (plotRight - plotLeft) / static_cast<double>(n);
    double widest = 0;
    for (const std::string& l : chart.labels) widest = std::max(widest, c.widthOf(c.text(l, Face::Small)));
    // Only every k-th label is drawn when the widest (plus 6 points) overflows a slot: slot 10 and
    // widest 24 give ceil(30 / 10) = 3, labels 0, 3, 6, …
    const auto every = static_cast<std::size_t>(std::max(1.0, std::ceil((widest + 6) / slot)));
    for (std::size_t i = 0; i < n; i += every) {
        PangoLayout* label = c.text(chart.labels[i], Face::Small);
        double centre = plotLeft + slot * (static_cast<double>(i) + 0.5);
        c.show(label, centre - c.widthOf(label) / 2, plotBottom + 4, MUTED);
    }

    if (chart.kind == DocChartKind::Lines) {
        for (std::size_t s = 0; s < chart.series.size(); ++s) {
            const std::vector<double>& values = chart.series[s].values;
            // In the counting pass nothing is stroked; c.cr() draws the waiting figures first, so
            // they are not held back past this line.
            if (!c.drawing() || values.empty()) continue;
            Colour col = seriesColour(s);
            cairo_t* cr = c.cr();
            cairo_set_source_rgb(cr, col.r, col.g, col.b);
            cairo_set_line_width(cr, 1.8);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // One path per series, one point per slot centre; values past the labels are dropped.
            for (std::size_t i = 0; i < values.size() && i < n; ++i) {
                double x = plotLeft + slot * (static_cast<double>(i) + 0.5);
                if (i == 0)
                    cairo_move_to(cr, x, yOf(values[i]));
                else
                    cairo_line_to(cr, x, yOf(values[i]));
            }
            cairo_stroke(cr);
        }
    } else {
        const bool stacked = chart.kind == DocChartKind::StackedBars;
        // Bars of a group stand side by side, one per series; a stack is one bar wide. At least
        // one group avoids a division by zero when there are no series.
        const std::size_t groups = stacked ? 1 : std::max<std::size_t>(chart.series.size(), 1);
        // A few wide slots still get bars of a bar's width.
        const double barWidth = std::min(slot * 0.72, 40.0) / static_cast<double>(groups);
        for (std::size_t i = 0; i < n; ++i) {
            // The left edge of the slot's group, centred on the slot.
            double x = plotLeft + slot * (static_cast<double>(i) + 0.5) - barWidth * static_cast<double>(groups) / 2;
            double base = 0;
            for (std::size_t s = 0; s < chart.series.size(); ++s) {
                const std::vector<double>& values = chart.series[s].values;
                double v = i < values.size() ? std::max(values[i], 0.0) : 0;
                double bx = stacked ? x : x + barWidth * static_cast<double>(s);
                double from = stacked ? base : 0;
                // A stacked bar starts where the series before ended: 30 then 20 draws the second
                // from 30 up to 50.
                c.fill(bx, yOf(from + v), barWidth, yOf(from) - yOf(from + v), seriesColour(s));
                if (stacked) base += v;
            }
        }
    }
    c.y += chart.height;
}

void drawGauges(Canvas& c, const DocGauges& gauges) {
    constexpr double ROW = 20, TRACK = 190, TRACK_HEIGHT = 8;
    // Every gauge row is asked for with the head, so the gauges stay on one page.
    c.need(SECTION_HEAD + ROW * static_cast<double>(gauges.gauges.size()));
    drawSectionHead(c, gauges.heading);
    for (const DocGauge& g : gauges.gauges) {
        c.show(c.text(g.label, Face::Body), c.left(), c.y);
        const double x = c.left() + 150, mid = c.y + 6;
        // The track spans 1.5 times the limit, or 1.1 times a larger value, and at least 1. For
        // limit 40 and value 70 the scale is 77, the fill is 190 × 70 / 77 ≈ 172.7 in WARN, and
        // the limit mark stands at ≈ 98.7.
        const double scale = std::max({g.limit * 1.5, g.value * 1.1, 1.0});
        c.fill(x, mid - TRACK_HEIGHT / 2, TRACK, TRACK_HEIGHT, BAND);
        // The clamp keeps a negative value to an empty track.
        double filled = TRACK * std::clamp(g.value / scale, 0.0, 1.0);
        c.fill(x, mid - TRACK_HEIGHT / 2, filled, TRACK_HEIGHT, g.value > g.limit ? WARN : GOOD);
        double limitX = x + TRACK * g.limit / scale;
        c.line(limitX, mid - TRACK_HEIGHT, limitX, mid + TRACK_HEIGHT, 1.2, INK);
        // The value text ends 58 points past the track, and the limit text starts 12 points after
        // that.
        c.showRight(c.text(g.valueText, Face::Bold), x + TRACK + 58, c.y);
        c.show(c.text(g.limitText, Face::Small), x + TRACK + 70, c.y + 1, MUTED);
        c.y += ROW;
    }
}

}  // namespace lodex::pdf

#pragma once
// Drawing pieces of the progress charts shared by all chart types: the value scale, the thinning of row
// labels, and the three-dimensional types (bar, line, area) painted in an oblique projection: the plot
// is a box whose depth runs up and to the right, with a floor and two walls in the plot-base colour.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QStringList>
#include <QVector>

class QPainter;

namespace chartscale {

// A value axis with round tick marks: from `low` to `high` in steps of `step`, holding every value. The
// axis runs on to `top`, above the last tick where the largest value would otherwise touch the top edge,
// so that its bar top or point marker is drawn whole.
struct Scale {
    double low = 0;
    double high = 1;
    double step = 1;
    double top = 1;
    int ticks() const;   // tick marks, both ends included
};
// The scale for values from `min` to `max`, starting at zero unless a value is below it, with at most
// about `maxticks` ticks.
Scale nice(double min, double max, int maxticks = 6);
// The tick label of `v` ("80", "2.5").
QString ticklabel(double v);

// How the row labels of a chart `width` pixels wide are written: every `step`-th label, in `font`. A
// smaller size of `base` (down to 9 pixels) is taken when it lets every label be written. Only labels
// that may be written are measured, so a long list costs little.
struct RowLabels {
    QFont font;
    int step = 1;
    // Whether row `row` of `rows` is labelled: every step-th one, but none whose label would run past the
    // last row.
    bool shows(int row, int rows) const { return row % step == 0 && (step == 1 || 2 * (rows - row) - 1 >= step); }
};
RowLabels fitlabels(const QStringList& labels, double width, const QFont& base);

// What is worth drawing of many rows in a chart `columns` pixels wide (row i centred at
// (i + 0.5) / n of the width). While there are few rows, all of them.
//
// The rows a line through the values passes: in each pixel column the first, lowest, highest and last
// row falling into it, in row order; the line through them covers the same pixels as one through all.
QVector<int> linerows(const QVector<double>& values, double columns);
// The rows of a scatter of point markers `pixelrows` high with the axis from `low` to `top`: the first row
// of each pixel some point falls on.
QVector<int> pointrows(const QVector<double>& values, double columns, double pixelrows, double low, double top);
// Bars thinner than a pixel: per pixel column the first and last row falling into it and the lowest and
// highest value they reach, zero included.
struct Span {
    int first = 0, last = 0;
    double low = 0, high = 0;
};
QVector<Span> barspans(const QVector<double>& values, double columns);

} // namespace chartscale

namespace chart3d {

enum Kind { Bar, Line, Area };

struct Style {
    QColor series;     // bars and area: faces; line: the ribbon
    QColor plotbase;   // floor and walls
    QColor ink;        // tick and row labels
    QFont font;        // labels
};

// Paints the values (one per row, labelled `labels`) as a chart of `kind` into `r`, labels included.
void paint(QPainter& p, const QRectF& r, Kind kind, const QVector<double>& values, const QStringList& labels,
           const Style& style);

} // namespace chart3d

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

// A value axis with round tick marks: from `low` to `high` in steps of `step`, holding every value.
struct Scale {
    double low = 0;
    double high = 1;
    double step = 1;
    int ticks() const;   // tick marks, both ends included
};
// The scale for values from `min` to `max`, starting at zero unless a value is below it, with at most
// about `maxticks` ticks.
Scale nice(double min, double max, int maxticks = 6);
// The tick label of `v` ("80", "2.5").
QString ticklabel(double v);

// How the row labels of a chart `width` pixels wide are written: every `step`-th label, in `font`. A
// smaller size of `base` (down to 9 pixels) is taken when it lets every label be written.
struct RowLabels {
    QFont font;
    int step = 1;
};
RowLabels fitlabels(const QStringList& labels, double width, const QFont& base);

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

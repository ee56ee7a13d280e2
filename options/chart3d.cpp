/*
 * Works out a value axis, thins data and labels to what the pixels can show, and paints bar, area
 * or line charts with a drawn depth. The painter first fixes the scale, because the width of the
 * tick labels decides where the plot box begins. It then draws from back to front: walls and grid,
 * the series, the row labels and last the front edges. Thinning rests on one mapping from rows to
 * pixel columns, so the cost of drawing a long series follows the chart's width more than its
 * number of rows.
 */
#include "options/chart3d.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace chartscale {

int Scale::ticks() const
{
    // Rounds because the quotient can fall just short of a whole number; 0 to 100 in steps of 25
    // gives 4 + 1 = 5 ticks. Without a positive step there is a single tick.
    return step > 0 ? int(std::lround((high - low) / step)) + 1 : 1;
}

Scale nice(double min, double max, int maxticks)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        min = max = 0;
    // The axis takes in zero, since bars and areas are drawn from it.
    min = std::min(min, 0.0);
    max = std::max(max, 0.0);
    const double largest = max;
    // A flat range is widened to 1, which keeps the logarithm below away from zero.
    if (max - min < 1e-9)
        max = min + 1;
    // The step that would give exactly `maxticks` ticks. For 0 to 87 with 5 ticks it is 21.75, the
    // magnitude is 10, and the loop passes 10 and 20 and stops at 25, so the axis runs to 100.
    const double rough = (max - min) / std::max(1, maxticks - 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = m * magnitude;
        if (step >= rough)
            break;
    }
    // Whole numbers are counted in whole steps.
    if (step < 1 && std::floor(min) == min && std::floor(max) == max)
        step = 1;
    Scale s;
    s.step = step;
    s.low = std::floor(min / step) * step;
    s.high = std::ceil(max / step) * step;
    if (s.high <= s.low)
        s.high = s.low + step;
    // Room above the largest value for half a point marker and a little more, on a chart 150 pixels high.
    constexpr double headroom = 0.1;
    // `top` can lie above the last tick: a largest value of 98 on an axis of 0 to 100 gives 98 +
    // 10 = 108, while 87 leaves it at 100.
    s.top = std::max(s.high, largest + headroom * (s.high - s.low));
    return s;
}

QString ticklabel(double v)
{
    // Sums such as low + t * step can miss zero by a rounding error, which would print as a tiny
    // number in exponent form.
    if (std::fabs(v) < 1e-9)
        v = 0;
    return QString::number(v, 'g', 10);
}

namespace {

// The widths of labels in one font, each measured when first asked for.
class LabelWidths {
public:
    // A width of -1 means not measured yet. The list is held by reference, so it must outlive this
    // object.
    LabelWidths(const QStringList& labels, const QFont& font) : labels_(labels), fm_(font), widths_(labels.size(), -1) {}
    double operator()(qsizetype i)
    {
        if (widths_[i] < 0)
            widths_[i] = fm_.horizontalAdvance(labels_[i]);
        return widths_[i];
    }

private:
    const QStringList& labels_;
    QFontMetricsF fm_;
    QVector<double> widths_;
};

// Every how many rows the labels fit, centred on their rows, each clear of the next.
int labelstep(LabelWidths& widths, int n, double width)
{
    if (n <= 1 || width <= 0)
        return 1;
    constexpr double gap = 4;
    const double per = width / n;
    // No step below the gap's own rows can fit; past a few hundred labels, a step that fails moves on to
    // the first one that would hold the pair that failed.
    int step = std::clamp(int(std::floor(gap / per)), 1, n);
    while (step < n) {
        double need = 0;
        for (int i = 0; i + step < n && need == 0; i += step) {
            // Labels are centred, so half of each lies between the two centres: widths of 30 and
            // 40 need 35 + 4 = 39 pixels.
            const double pair = (widths(i) + widths(i + step)) / 2 + gap;
            if (pair > per * step)
                need = pair;
        }
        if (need == 0)
            return step;
        // Always moves on by at least one, so the loop ends. With 1000 labels at half a pixel
        // each, a failed pair needing 39 pixels jumps to step 78.
        step = n <= 200 ? step + 1 : std::max(step + 1, int(std::min(double(n), std::floor(need / per))));
    }
    // No smaller step fits; a caller stepping by `n` reaches row 0 only.
    return n;
}

// The pixel column of row `i` of `n` in a chart `columns` wide.
int columnof(int i, int n, int columns)
{
    // Uses the middle of the row: row 14 of 1000 in 100 columns gives 14.5 x 0.1 = 1.45, column 1.
    // The result never decreases as `i` grows, which lets the callers treat a column as one run of
    // rows.
    return std::min(columns - 1, int((i + 0.5) * columns / n));
}

int wholecolumns(double columns)
{
    // Never less than one, so the column and height arithmetic always has something to work with.
    return std::max(1, int(std::ceil(columns)));
}

} // namespace

RowLabels fitlabels(const QStringList& labels, double width, const QFont& base)
{
    // The base font, then narrower and smaller ones, until every label fits.
    QList<QFont> fonts{base};
    // Long lists skip the smaller fonts, as each one means measuring the labels again. A base font
    // sized in points has a pixel size of -1, so it adds none either.
    if (labels.size() <= 200)
        for (int px = base.pixelSize(); px >= 9; --px) {
            QFont f = base;
            f.setStretch(QFont::Condensed);
            f.setPixelSize(px);
            fonts << f;
        }
    RowLabels out;
    for (const QFont& f : fonts) {
        LabelWidths widths(labels, f);
        const int step = labelstep(widths, int(labels.size()), width);
        // The base font's result is the fallback. A narrower font replaces it only when it shows
        // every label; one that merely lowers the step is not used.
        if (&f == &fonts.first() || step == 1) {
            out.font = f;
            out.step = step;
        }
        if (step == 1)
            break;
    }
    return out;
}

// Picks at most four rows for each pixel column, the first, lowest, highest and last, so the line
// keeps its peaks and its joins to the neighbouring columns. Rows 10 to 15 with values 5, 2, 7, 9,
// 4, 6 in one column give 10, 11, 13 and 15.
QVector<int> linerows(const QVector<double>& values, double columns)
{
    const int n = int(values.size());
    const int cols = wholecolumns(columns);
    QVector<int> rows;
    if (n <= 4 * cols) {
        rows.resize(n);
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    rows.reserve(4 * cols);
    int first = 0;
    while (first < n) {
        const int c = columnof(first, n, cols);
        int last = first, lowest = first, highest = first;
        while (last + 1 < n && columnof(last + 1, n, cols) == c) {
            ++last;
            if (values[last] < values[lowest])
                lowest = last;
            if (values[last] > values[highest])
                highest = last;
        }
        // Ordered by row, so the line never runs backwards; equal picks are then neighbours and
        // comparing with the last one taken removes them.
        int picked[4] = {first, std::min(lowest, highest), std::max(lowest, highest), last};
        for (int k = 0; k < 4; ++k)
            if (rows.isEmpty() || rows.last() != picked[k])
                rows << picked[k];
        first = last + 1;
    }
    return rows;
}

// Keeps the first row to land on each pixel and drops later ones that would cover it.
QVector<int> pointrows(const QVector<double>& values, double columns, double pixelrows, double low, double top)
{
    const int n = int(values.size());
    const int cols = wholecolumns(columns);
    QVector<int> rows;
    // The second test also keeps the division by top - low below from meeting zero.
    if (n <= cols || top <= low) {
        rows.resize(n);
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    const int height = wholecolumns(pixelrows);
    // The column in which each pixel row was last taken.
    QVector<int> taken(height + 2, -1);
    for (int i = 0; i < n; ++i) {
        const int c = columnof(i, n, cols);
        // Values outside the range share one slot below and one above, hence `height` + 2 slots.
        // With 0 to 100 on 50 pixel rows, 30 gives 15, stored in slot 16.
        const int y = std::clamp(int(std::floor((values[i] - low) * height / (top - low))), -1, height) + 1;
        // Rows come in column order, so remembering the last column for each slot is enough and
        // nothing needs clearing between columns.
        if (taken[y] != c) {
            taken[y] = c;
            rows << i;
        }
    }
    return rows;
}

// Joins the rows of each pixel column into one span. Both ends start at 0, so a span reaches the
// baseline: values 3 and 7 give 0 to 7, and -2 and 4 give -2 to 4.
QVector<Span> barspans(const QVector<double>& values, double columns)
{
    const int n = int(values.size());
    const int cols = wholecolumns(columns);
    QVector<Span> spans;
    for (int i = 0; i < n; ++i) {
        const int c = columnof(i, n, cols);
        if (spans.isEmpty() || columnof(spans.last().first, n, cols) != c)
            spans << Span{i, i, 0, 0};
        Span& s = spans.last();
        s.last = i;
        s.low = std::min(s.low, values[i]);
        s.high = std::max(s.high, values[i]);
    }
    return spans;
}

} // namespace chartscale

namespace chart3d {

namespace {

QPolygonF quad(QPointF a, QPointF b, QPointF c, QPointF d)
{
    return QPolygonF({a, b, c, d});
}

void face(QPainter& p, const QPolygonF& poly, const QColor& fill)
{
    p.setBrush(fill);
    p.setPen(QPen(fill.darker(150), 1));
    p.drawPolygon(poly);
}

} // namespace

// Later shapes cover earlier ones, so the order of drawing is what makes the depth look right. The
// painter's state is saved at the start and restored on both ways out.
void paint(QPainter& p, const QRectF& r, Kind kind, const QVector<double>& values, const QStringList& labels,
           const Style& style)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(style.font);
    const QFontMetricsF fm(style.font);

    double lo = 0, hi = 0;
    for (double v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About one tick for every 30 pixels of height, and at least two: 150 pixels ask for 5.
    const chartscale::Scale scale = chartscale::nice(lo, hi, std::max(2, int(r.height() / 30)));
    double tickwidth = 0;
    for (int t = 0; t < scale.ticks(); ++t)
        tickwidth = std::max(tickwidth, fm.horizontalAdvance(chartscale::ticklabel(scale.low + t * scale.step)));

    // The box: the front plane, and the depth running up and to the right.
    const double depth = std::clamp(r.height() * 0.09, 6.0, 16.0);
    // Screen y grows downwards, so the negative part leads up. At a height of 150 the depth is
    // 13.5 and the offset (13.5, -10.8).
    const QPointF back(depth, -depth * 0.8);
    // Leaves room on the left for the tick labels, above and to the right for the depth, and below
    // for one line of row labels.
    const QRectF front(r.left() + tickwidth + 8, r.top() + 6 - back.y(), r.width() - tickwidth - 14 - back.x(),
                       r.height() - 12 + back.y() - fm.height() - 4);
    if (front.width() < 4 || front.height() < 4) {
        p.restore();
        return;
    }
    // Maps scale.low to the bottom edge and scale.top, not scale.high, to the top edge, which
    // leaves the headroom free above the last tick.
    auto ypos = [&](double v) { return front.bottom() - (v - scale.low) / (scale.top - scale.low) * front.height(); };

    // Floor, left wall and back wall, with the grid lines of the ticks.
    const QColor base = style.plotbase;
    face(p, quad(front.bottomLeft(), front.bottomRight(), front.bottomRight() + back, front.bottomLeft() + back),
         base.darker(112));
    face(p, quad(front.topLeft(), front.bottomLeft(), front.bottomLeft() + back, front.topLeft() + back), base.darker(106));
    const QRectF wall = front.translated(back);
    p.setBrush(base);
    p.setPen(QPen(base.darker(150), 1));
    p.drawRect(wall);
    p.setPen(QPen(base.darker(135), 1, Qt::DotLine));
    for (int t = 0; t < scale.ticks(); ++t) {
        const double y = ypos(scale.low + t * scale.step);
        // Each tick gets a slanted line on the left wall, then a level one across the back wall
        // from where that ended.
        p.drawLine(QPointF(front.left(), y), QPointF(front.left(), y) + back);
        p.drawLine(QPointF(wall.left(), y + back.y()), QPointF(wall.right(), y + back.y()));
    }
    p.setPen(style.ink);
    for (int t = 0; t < scale.ticks(); ++t) {
        const double y = ypos(scale.low + t * scale.step);
        p.drawText(QRectF(r.left(), y - fm.height() / 2, tickwidth + 2, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   chartscale::ticklabel(scale.low + t * scale.step));
    }

    const int n = int(values.size());
    if (n > 0) {
        const double slot = front.width() / n;
        const double zero = ypos(std::clamp(0.0, scale.low, scale.high));
        auto centre = [&](int i) { return front.left() + (i + 0.5) * slot; };
        const QColor c = style.series;
        if (kind == Bar) {
            const QPointF near = back * 0.15, far = back * 0.85, deep = far - near;
            // Each bar fills 64% of its slot, leaving the rest as a gap.
            const double half = slot * 0.32;
            if (n > front.width()) {   // many bars to a pixel: what they fill together, column by column
                for (const chartscale::Span& s : chartscale::barspans(values, front.width()))
                    p.fillRect(QRectF(QPointF(centre(s.first) - half, ypos(s.high)), QPointF(centre(s.last) + half, ypos(s.low)))
                                   .translated(near),
                               c);
            } else
                for (int i = 0; i < n; ++i) {
                    const double top = ypos(values[i]);
                    // The smaller y goes first, so a negative value gives a proper rectangle
                    // hanging below the zero line.
                    const QRectF bar = QRectF(QPointF(centre(i) - half, std::min(top, zero)),
                                              QPointF(centre(i) + half, std::max(top, zero)))
                                           .translated(near);
                    if (half < 1) {   // bars thinner than a pixel or two: their fronts only
                        p.fillRect(bar, c);
                        continue;
                    }
                    // Side and top go before the front, whose outline then stays whole.
                    face(p, quad(bar.topRight(), bar.bottomRight(), bar.bottomRight() + deep, bar.topRight() + deep), c.darker(135));
                    face(p, quad(bar.topLeft(), bar.topRight(), bar.topRight() + deep, bar.topLeft() + deep), c.lighter(135));
                    face(p, QPolygonF(bar), c);
                }
        } else {
            const QPointF near = back * 0.2, deep = back * 0.6;
            QVector<QPointF> pts;
            if (n == 1) // one value: a short level piece across its row
                pts = {QPointF(centre(0) - slot * 0.3, ypos(values[0])), QPointF(centre(0) + slot * 0.3, ypos(values[0]))};
            else
                for (int i : chartscale::linerows(values, front.width()))
                    pts << QPointF(centre(i), ypos(values[i]));
            // Moves the line off the front plane into the depth; the base points below get the
            // same shift to stay level with it.
            for (QPointF& q : pts)
                q += near;
            const QPointF basel(pts.first().x(), zero + near.y()), baser(pts.last().x(), zero + near.y());
            // The closing side at the right end, drawn before the ribbon and the front that border
            // it.
            if (kind == Area)
                face(p, quad(pts.last(), baser, baser + deep, pts.last() + deep), c.darker(140));
            // The top of the ribbon, lighter where it climbs towards the back.
            for (int i = 0; i + 1 < pts.size(); ++i) {
                // Positive where the value goes up, since y shrinks upwards. The lower bound of 1
                // avoids dividing by zero when two points coincide.
                const double rise = (pts[i].y() - pts[i + 1].y()) / std::max(1.0, std::hypot(pts[i + 1].x() - pts[i].x(), pts[i + 1].y() - pts[i].y()));
                // A level piece gets a factor of 115, a vertical climb 140 and a vertical drop 90,
                // which Qt treats as darkening.
                const QColor top = (kind == Area ? c.lighter(125) : c).lighter(100 + int(25 * std::clamp(rise, -1.0, 1.0)) + 15);
                face(p, quad(pts[i], pts[i + 1], pts[i + 1] + deep, pts[i] + deep), top);
            }
            if (kind == Area) {
                QPolygonF area(pts);
                // Closes the outline along the zero line, right end first, so that its sides do
                // not cross.
                area << baser << basel;
                face(p, area, c);
            } else {
                p.setPen(QPen(c.darker(160), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(QPolygonF(pts));
            }
        }

        // Row labels under the floor, as many as fit.
        const chartscale::RowLabels rows = chartscale::fitlabels(labels.mid(0, n), front.width(), style.font);
        // The step was measured with this font, so the labels must be drawn in it to stay clear of
        // each other.
        p.setFont(rows.font);
        p.setPen(style.ink);
        // At least 80 pixels, so a label wider than its slot still has room; neighbouring boxes
        // may overlap, as the step keeps the texts apart.
        const double room = std::max(slot * rows.step, 80.0);
        for (int i = 0; i < n && i < labels.size(); i += rows.step)
            if (rows.shows(i, n))
                p.drawText(QRectF(centre(i) + back.x() * 0.15 - room / 2, front.bottom() + 3, room, fm.height()),
                           Qt::AlignHCenter | Qt::AlignTop, labels[i]);
    }

    // The front edges of the box.
    p.setPen(QPen(style.ink, 1));
    // Drawn last, so the floor and the series do not cover the axes.
    p.drawLine(front.topLeft(), front.bottomLeft());
    p.drawLine(front.bottomLeft(), front.bottomRight());
    p.restore();
}

} // namespace chart3d

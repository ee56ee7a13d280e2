#include "options/chart3d.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace chartscale {

int Scale::ticks() const
{
    return step > 0 ? int(std::lround((high - low) / step)) + 1 : 1;
}

Scale nice(double min, double max, int maxticks)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        min = max = 0;
    min = std::min(min, 0.0);
    max = std::max(max, 0.0);
    if (max - min < 1e-9)
        max = min + 1;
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
    return s;
}

QString ticklabel(double v)
{
    if (std::fabs(v) < 1e-9)
        v = 0;
    return QString::number(v, 'g', 10);
}

namespace {
// Every how many rows the labels of these widths fit, centred on their rows, each clear of the next.
int labelstep(const QVector<double>& widths, double width)
{
    const int n = int(widths.size());
    if (n <= 1 || width <= 0)
        return 1;
    constexpr double gap = 4;
    const double per = width / n;
    for (int step = 1; step < n; ++step) {
        bool fits = true;
        for (int i = 0; i + step < n && fits; i += step)
            fits = (widths[i] + widths[i + step]) / 2 + gap <= per * step;
        if (fits)
            return step;
    }
    return n;
}
} // namespace

RowLabels fitlabels(const QStringList& labels, double width, const QFont& base)
{
    // The base font, then narrower and smaller ones, until every label fits.
    QList<QFont> fonts{base};
    if (labels.size() <= 200)
        for (int px = base.pixelSize(); px >= 9; --px) {
            QFont f = base;
            f.setStretch(QFont::Condensed);
            f.setPixelSize(px);
            fonts << f;
        }
    RowLabels out;
    for (const QFont& f : fonts) {
        const QFontMetricsF fm(f);
        QVector<double> widths;
        widths.reserve(labels.size());
        for (const QString& l : labels)
            widths << fm.horizontalAdvance(l);
        const int step = labelstep(widths, width);
        if (&f == &fonts.first() || step == 1) {
            out.font = f;
            out.step = step;
        }
        if (step == 1)
            break;
    }
    return out;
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
    const chartscale::Scale scale = chartscale::nice(lo, hi, std::max(2, int(r.height() / 30)));
    double tickwidth = 0;
    for (int t = 0; t < scale.ticks(); ++t)
        tickwidth = std::max(tickwidth, fm.horizontalAdvance(chartscale::ticklabel(scale.low + t * scale.step)));

    // The box: the front plane, and the depth running up and to the right.
    const double depth = std::clamp(r.height() * 0.09, 6.0, 16.0);
    const QPointF back(depth, -depth * 0.8);
    const QRectF front(r.left() + tickwidth + 8, r.top() + 6 - back.y(), r.width() - tickwidth - 14 - back.x(),
                       r.height() - 12 + back.y() - fm.height() - 4);
    if (front.width() < 4 || front.height() < 4) {
        p.restore();
        return;
    }
    auto ypos = [&](double v) { return front.bottom() - (v - scale.low) / (scale.high - scale.low) * front.height(); };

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
            const double half = slot * 0.32;
            for (int i = 0; i < n; ++i) {
                const double top = ypos(values[i]);
                const QRectF bar = QRectF(QPointF(centre(i) - half, std::min(top, zero)),
                                          QPointF(centre(i) + half, std::max(top, zero)))
                                       .translated(near);
                if (half < 1) {   // bars thinner than a pixel or two: their fronts only
                    p.fillRect(bar, c);
                    continue;
                }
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
                for (int i = 0; i < n; ++i)
                    pts << QPointF(centre(i), ypos(values[i]));
            for (QPointF& q : pts)
                q += near;
            const QPointF basel(pts.first().x(), zero + near.y()), baser(pts.last().x(), zero + near.y());
            if (kind == Area)
                face(p, quad(pts.last(), baser, baser + deep, pts.last() + deep), c.darker(140));
            // The top of the ribbon, lighter where it climbs towards the back.
            for (int i = 0; i + 1 < pts.size(); ++i) {
                const double rise = (pts[i].y() - pts[i + 1].y()) / std::max(1.0, std::hypot(pts[i + 1].x() - pts[i].x(), pts[i + 1].y() - pts[i].y()));
                const QColor top = (kind == Area ? c.lighter(125) : c).lighter(100 + int(25 * std::clamp(rise, -1.0, 1.0)) + 15);
                face(p, quad(pts[i], pts[i + 1], pts[i + 1] + deep, pts[i] + deep), top);
            }
            if (kind == Area) {
                QPolygonF area(pts);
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
        p.setFont(rows.font);
        p.setPen(style.ink);
        const double room = std::max(slot * rows.step, 80.0);
        for (int i = 0; i < n && i < labels.size(); i += rows.step)
            p.drawText(QRectF(centre(i) + back.x() * 0.15 - room / 2, front.bottom() + 3, room, fm.height()),
                       Qt::AlignHCenter | Qt::AlignTop, labels[i]);
    }

    // The front edges of the box.
    p.setPen(QPen(style.ink, 1));
    p.drawLine(front.topLeft(), front.bottomLeft());
    p.drawLine(front.bottomLeft(), front.bottomRight());
    p.restore();
}

} // namespace chart3d

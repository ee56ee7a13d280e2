#include "platform/roundedbar.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

RoundedBar::RoundedBar(QWidget* parent, const QRect& track, const QColor& colour) : QWidget(parent), colour_(colour)
{
    setGeometry(track);
    // Clicks on the track reach the window, as they did where there was no bar.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedBar::setbarwidth(int pixels)
{
    pixels = std::clamp(pixels, 0, width());
    if (pixels == width_)
        return;
    const int lo = std::min(pixels, width_), hi = std::max(pixels, width_);
    // The rounded end moves; below two radii the ends are square and the whole bar changes.
    const int from = lo < 2 * radius ? 0 : lo - radius;
    width_ = pixels;
    update(from, 0, hi - from, height());
}

void RoundedBar::paintEvent(QPaintEvent*)
{
    if (width_ <= 0)
        return;
    QPainter p(this);
    const int w = width_, h = height();
    // Corners too large for the bar are dropped, as a style sheet's are.
    const int rx = 2 * radius > w ? 0 : radius, ry = 2 * radius > h ? 0 : radius;
    if (rx == 0 || ry == 0) {
        p.fillRect(0, 0, w, h, colour_);
        return;
    }
    // The outline a style sheet's rounded border draws, traced the same way (edge, corner, edge, ...), so
    // that the antialiased corners come out the same.
    const QRectF r(0, 0, w, h);
    QPainterPath path;
    path.moveTo(r.x() + rx, r.y());
    path.lineTo(r.right() - rx, r.y());
    path.arcTo(r.right() - 2 * rx, r.y(), 2 * rx, 2 * ry, 90, -90);
    path.lineTo(r.right(), r.bottom() - ry);
    path.arcTo(r.right() - 2 * rx, r.bottom() - 2 * ry, 2 * rx, 2 * ry, 0, -90);
    path.lineTo(r.x() + rx, r.bottom());
    path.arcTo(r.x(), r.bottom() - 2 * ry, 2 * rx, 2 * ry, 270, -90);
    path.lineTo(r.x(), r.y() + ry);
    path.arcTo(r.x(), r.y(), 2 * rx, 2 * ry, 180, -90);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, colour_);
}

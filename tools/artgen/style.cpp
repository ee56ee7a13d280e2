/*
 * Supplies the shared look of the generated pictures: fonts, window backgrounds, panels, captions,
 * value plates and option tiles. A picture usually starts from windowBackground(), which returns a
 * finished opaque image with its title strip, and the caller then opens its own painter on it and
 * adds the rest. The drawing functions take the caller's painter, and most of them save and
 * restore its state. drawCaption() and drawExitDoor() do not, so a caller must set its own font,
 * pen or brush after them. Text outlining is concentrated in drawOutlinedText(), which relies on
 * the font already set on the painter.
 */
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace style {

QFont sans(int px, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Sizes are in pixels rather than points, so the pictures do not change with the resolution of
    // the paint device.
    f.setPixelSize(px);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QFont serif(int px, bool bold)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void drawIcon(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale, so the icon stays square and centred in a rectangle of any
    // shape.
    const qreal s = qMin(r.width(), r.height());
    const QRectF k(r.center().x() - s * 0.42, r.center().y() - s * 0.42, s * 0.84, s * 0.84);
    QLinearGradient g(k.topLeft(), k.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, QColor(0xD8, 0xDC, 0xF4));
    // The outline grows with the icon but never drops below 1 px: a size of 50 gives about 2.3,
    // and anything under 22 gives 1.
    p.setPen(QPen(ink, qMax<qreal>(1.0, s / 22)));
    p.setBrush(g);
    p.drawRoundedRect(k, s * 0.14, s * 0.14);
    p.setPen(windowDark);
    p.setFont(serif(int(s * 0.55), true));
    p.drawText(k, Qt::AlignCenter, QStringLiteral("Q"));
    p.setPen(Qt::NoPen);
    p.setBrush(orange);
    QPainterPath star;
    const QPointF c(k.right() - s * 0.06, k.top() + s * 0.06);
    const qreal a = s * 0.16, b = s * 0.05;
    // Eight points alternate between long tips at distance `a` and inner corners at offset `b`,
    // going clockwise from the top.
    star.moveTo(c.x(), c.y() - a);
    star.lineTo(c.x() + b, c.y() - b);
    star.lineTo(c.x() + a, c.y());
    star.lineTo(c.x() + b, c.y() + b);
    star.lineTo(c.x(), c.y() + a);
    star.lineTo(c.x() - b, c.y() + b);
    star.lineTo(c.x() - a, c.y());
    star.lineTo(c.x() - b, c.y() - b);
    star.closeSubpath();
    p.drawPath(star);
    p.restore();
}

void drawTitleStrip(QPainter& p, int width, const QString& title)
{
    p.save();
    QLinearGradient g(0, 0, 0, stripHeight);
    g.setColorAt(0, stripLight);
    g.setColorAt(0.55, strip);
    g.setColorAt(1, QColor(0x22, 0x22, 0x78));
    p.fillRect(QRect(0, 0, width, stripHeight), g);
    p.setPen(QColor(0xC8, 0xC8, 0xFF));
    p.drawLine(0, stripHeight - 1, width, stripHeight - 1);
    drawIcon(p, QRectF(4, 1, iconWidth - 8, stripHeight - 2));
    p.setFont(sans(15, true));
    p.setPen(lightYellow);
    // The extra 60 px come off the right end only, so the title is centred 30 px left of the
    // middle: at x = 420 in a 900 px window.
    p.drawText(QRect(iconWidth, 0, width - 2 * iconWidth - 60, stripHeight), Qt::AlignCenter, title);
    p.restore();
}

QImage windowBackground(int width, int height, const QString& title)
{
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), window);
    // The glow ends in the plain window colour, so no rim shows where it stops. At 900 x 600 it is
    // centred on (270, 150) with a radius of 810.
    QRadialGradient glow(QPointF(width * 0.3, height * 0.25), width * 0.9);
    glow.setColorAt(0, windowLight);
    glow.setColorAt(1, window);
    p.fillRect(img.rect(), glow);
    // A faint pattern of small key caps gives the body some texture without disturbing the controls.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 14));
    // y grows by 44 a row, so y / 44 rises by one each time and its parity shifts every other row
    // by 22 px, half a step; rows start at x = 8 or 30.
    for (int y = stripHeight + 12; y < height; y += 44)
        for (int x = ((y / 44) % 2) * 22 + 8; x < width; x += 44)
            p.drawRoundedRect(QRectF(x, y, 18, 18), 4, 4);
    p.setPen(QPen(windowDark, 2));
    p.setBrush(Qt::NoBrush);
    // A 2 px pen is centred on the path, so the 1 px inset makes the border fill exactly the two
    // outermost pixels.
    p.drawRect(QRectF(1, 1, width - 2, height - 2));
    drawTitleStrip(p, width, title);
    p.end();
    return img;
}

void drawPanel(QPainter& p, const QRectF& r, const QColor& fill, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    p.setBrush(fill);
    // The inset is half the pen's width, which keeps the whole outline inside `r`.
    p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    p.restore();
}

QRectF drawOptionTile(QPainter& p, const QSize& size, bool hovered, const QString& caption, int captionpx)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The tile leaves the bottom 18 px free for the caption. On a 51 x 64 canvas it ends at y = 46
    // and the caption runs from 47 to 63.
    const QRectF tile(3, 2, size.width() - 6, size.height() - 20);
    // The glow goes under the tile, so only its rim of 2 to 3 px remains visible around the edge.
    if (hovered) {
        QRadialGradient glow(tile.center(), tile.width() * 0.75);
        glow.setColorAt(0, QColor(255, 255, 190, 230));
        glow.setColorAt(1, QColor(255, 240, 120, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(tile.adjusted(-3, -2, 3, 2), 12, 12);
    }
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, hovered ? QColor(0xFF, 0xFF, 0xF4) : QColor(0xF2, 0xF2, 0xFF));
    g.setColorAt(1, hovered ? QColor(0xFF, 0xEC, 0xB0) : QColor(0xC8, 0xCC, 0xF4));
    p.setPen(QPen(hovered ? green.darker(140) : windowDark, hovered ? 2.5 : 1.5));
    p.setBrush(g);
    p.drawRoundedRect(tile, 10, 10);
    p.setFont(sans(captionpx, true));
    drawOutlinedText(p, QRectF(0, size.height() - 17, size.width(), 16), Qt::AlignCenter, caption,
                     hovered ? green : yellow);
    p.restore();
    // Returned so that the caller can centre its icon on the tile without counting in the caption.
    return tile;
}

void drawOutlinedText(QPainter& p, const QRectF& r, int flags, const QString& text, const QColor& fill)
{
    p.save();
    p.setPen(QColor(0x18, 0x18, 0x50));
    // The dark outline is the text drawn at the eight neighbouring pixel offsets; the centre is
    // skipped because the coloured text goes there last.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                p.drawText(r.translated(dx, dy), flags, text);
    p.setPen(fill);
    p.drawText(r, flags, text);
    p.restore();
}

void drawCaption(QPainter& p, const QRectF& r, const QString& text, int px)
{
    p.setFont(sans(px, true));
    drawOutlinedText(p, r, Qt::AlignLeft | Qt::AlignVCenter, text, yellow);
}

void drawBarTrack(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x90), 1));
    p.setBrush(QColor(0x3A, 0x3A, 0xA8));
    // The track reaches 2.5 px beyond `r`, so a bar that fills `r` still has a rim around it.
    p.drawRoundedRect(r.adjusted(-2.5, -2.5, 2.5, 2.5), 5, 5);
    p.restore();
}

namespace {

// The gradient's ends are passed separately because the overloads differ: QRect::bottomLeft() is
// on the last pixel row, QRectF's on the edge below it. For y = 100 and height 20 that means 119
// against 120.
void valueplate(QPainter& p, const QRectF& r, QPointF top, QPointF bottom)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(top, bottom);
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, QColor(0xE6, 0xE8, 0xFF));
    p.setPen(QPen(windowDark, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    p.restore();
}

} // namespace

void drawValuePlate(QPainter& p, const QRect& r)
{
    valueplate(p, QRectF(r), r.topLeft(), r.bottomLeft());
}

void drawValuePlate(QPainter& p, const QRectF& r)
{
    valueplate(p, r, r.topLeft(), r.bottomLeft());
}

void drawCourseFields(QPainter& p, const QRect& comname, const QRect& lessonbar, const QRect& keybar,
                      const QRect& lessonno)
{
    drawCaption(p, QRect(comname.x(), comname.y() - 20, comname.width(), 18), QStringLiteral("Course"));
    // The bar captions sit 22 px up and end 4 px above the bar, clearing the track's 2.5 px
    // overhang; the course field has no track, so 20 px is enough there.
    drawCaption(p, QRect(lessonbar.x(), lessonbar.y() - 22, lessonbar.width(), 18), QStringLiteral("Lessons"));
    drawBarTrack(p, lessonbar);
    drawCaption(p, QRect(keybar.x(), keybar.y() - 22, keybar.width(), 18), QStringLiteral("Keys"));
    drawBarTrack(p, keybar);
    drawValuePlate(p, lessonno.adjusted(2, 1, -2, -1));
}

// Neither antialiasing nor saving is done here, so the caller must set the render hint and expect
// a changed pen and brush. The arrowhead is 22 px tall whatever the size of `r`, so a lower
// rectangle would be overrun.
void drawExitDoor(QPainter& p, const QRectF& r, bool knob)
{
    const QRectF door(r.left() + r.width() * 0.12, r.top(), r.width() * 0.5, r.height());
    p.setPen(QPen(QColor(0x6B, 0x3A, 0x14), 2));
    p.setBrush(QColor(0xC8, 0x7A, 0x3A));
    p.drawRoundedRect(door, 3, 3);
    if (knob) {
        p.setBrush(QColor(0xFF, 0xE0, 0x70));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(door.right() - 6, door.center().y()), 2.5, 2.5);
    }
    QPainterPath arrow;
    // The door covers 12% to 62% of the width and the arrow starts at 42%, so they overlap and the
    // arrow seems to leave through the door.
    const qreal y = r.center().y(), x0 = r.left() + r.width() * 0.42, x1 = r.right();
    arrow.moveTo(x0, y - 4);
    arrow.lineTo(x1 - 10, y - 4);
    arrow.lineTo(x1 - 10, y - 11);
    arrow.lineTo(x1, y);
    arrow.lineTo(x1 - 10, y + 11);
    arrow.lineTo(x1 - 10, y + 4);
    arrow.lineTo(x0, y + 4);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x7A, 0x10, 0x10), 1.5));
    p.setBrush(red);
    p.drawPath(arrow);
}

} // namespace style

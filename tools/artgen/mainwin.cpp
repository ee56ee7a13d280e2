// Pictures of the start-up, main and About windows: their backgrounds, the six module tiles and the four
// option pictures of the main window, each in its normal and its hovered look.
#include "artgen.h"
#include "style.h"

#include "core/mainwinlayout.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

namespace L = mainwinlayout;

const QColor skin{0xF7, 0xC9, 0x9E};
const QColor skinEdge{0xA8, 0x6A, 0x3E};
const QColor white{0xFF, 0xFF, 0xFF};
const QColor pink{0xF2, 0x6C, 0xB0};

QImage transparent(int w, int h)
{
    // A new QImage has undefined pixels, so the fill is needed before anything is blended onto it.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The width is in the painter's current units, so in a tile picture the outlines grow and shrink
// with the drawing.
QPen inkPen(qreal w) { return QPen(style::ink, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A small key cap with an optional legend, in unit coordinates.
void keycap(QPainter& p, const QRectF& r, const QString& legend, const QColor& face = style::keyFace, qreal font = 0)
{
    p.setPen(QPen(style::keyEdge, 1.2));
    // The darker shape is drawn at full size and the face is laid over it, inset by 2.2 at the
    // bottom but only 0.6 at the top. The strip left showing below looks like the front side of
    // the cap.
    p.setBrush(face.darker(125));
    p.drawRoundedRect(r, r.height() * 0.2, r.height() * 0.2);
    p.setBrush(face);
    p.drawRoundedRect(r.adjusted(1, 0.6, -1, -2.2), r.height() * 0.18, r.height() * 0.18);
    if (!legend.isEmpty()) {
        // A size of 0 derives the font from the cap height: a height of 20 gives int(11.0), so 11.
        // Callers with mixed cap sizes pass a size of their own to keep the legends equal.
        QFont f = style::sans(int(font > 0 ? font : r.height() * 0.55), true);
        p.setFont(f);
        p.setPen(style::ink);
        // Taking 2 off the bottom moves the centred legend up by 1, to match the raised face.
        p.drawText(r.adjusted(0, 0, 0, -2), Qt::AlignCenter, legend);
    }
}

// ---------------------------------------------------------------- tile illustrations (100 x 100 units)

void drawBook(QPainter& p)
{
    // cover
    p.setPen(inkPen(2));
    p.setBrush(QColor(0xB8, 0x3A, 0x2E));
    // The cover goes down first and is larger than the pages, which then hide all but its rim.
    QPainterPath cover;
    cover.moveTo(50, 80);
    cover.cubicTo(38, 72, 20, 72, 8, 77);
    cover.lineTo(8, 34);
    cover.lineTo(14, 32);
    cover.lineTo(86, 32);
    cover.lineTo(92, 34);
    cover.lineTo(92, 77);
    cover.cubicTo(80, 72, 62, 72, 50, 80);
    p.drawPath(cover);
    // pages
    QPainterPath left;
    // The two pages mirror each other about x = 50, for example 38 against 62 and 12 against 88. A
    // change to one curve needs the same change in the other, or the spine no longer looks
    // centred.
    left.moveTo(50, 74);
    left.cubicTo(38, 66, 24, 66, 12, 70);
    left.lineTo(12, 28);
    left.cubicTo(24, 23, 40, 24, 50, 32);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(50, 74);
    right.cubicTo(62, 66, 76, 66, 88, 70);
    right.lineTo(88, 28);
    right.cubicTo(76, 23, 60, 24, 50, 32);
    right.closeSubpath();
    // One gradient spans both pages. Its darker stops fall at 12 + 0.46 * 76 = 47 and 12 + 0.54 *
    // 76 = 53, which shades a narrow band along the fold.
    QLinearGradient g(12, 0, 88, 0);
    g.setColorAt(0, style::paper);
    g.setColorAt(0.46, QColor(0xEC, 0xE6, 0xD6));
    g.setColorAt(0.54, QColor(0xEC, 0xE6, 0xD6));
    g.setColorAt(1, style::paper);
    p.setBrush(g);
    p.drawPath(left);
    p.drawPath(right);
    // a big "Aa" on the left page, lines of text on the right one
    p.setPen(style::windowDark);
    p.setFont(style::serif(20, true));
    p.drawText(QRectF(14, 30, 34, 30), Qt::AlignCenter, QStringLiteral("Aa"));
    p.setPen(QPen(QColor(0x8C, 0x8C, 0xB8), 2.2, Qt::SolidLine, Qt::RoundCap));
    // Each line rises 1.2 towards the right to follow the page, and the fifth stops at 72 instead
    // of 82, like the end of a paragraph.
    for (int i = 0; i < 5; ++i) {
        const qreal y = 36 + i * 6.5;
        p.drawLine(QPointF(56, y + i * 0.2), QPointF(i == 4 ? 72 : 82, y - 1.2 + i * 0.2));
    }
    // ribbon
    p.setPen(inkPen(1.4));
    p.setBrush(style::orange);
    QPainterPath rib;
    rib.moveTo(74, 26);
    rib.lineTo(80, 26);
    rib.lineTo(80, 50);
    rib.lineTo(77, 46);
    rib.lineTo(74, 50);
    rib.closeSubpath();
    p.drawPath(rib);
}

// One hand seen from above, fingertips down on the keys; `mirror` for the right hand.
void drawHand(QPainter& p, qreal cx, bool mirror)
{
    // The hand is drawn around x = 0 and then moved to cx, with the flip applied inside that move.
    // With centres 29 and 71 the thumbs therefore both point at the middle, reaching to about 47
    // and 53. The restore keeps the flip from affecting later drawing.
    p.save();
    p.translate(cx, 0);
    if (mirror)
        p.scale(-1, 1);
    // Parts are painted from back to front: the palm covers the root of the thumb, the fingers
    // cover the edge of the palm, and the cuff hides the wrist.
    p.setPen(QPen(skinEdge, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(skin);
    // thumb, reaching in towards the space bar, under the palm
    QPainterPath thumb;
    thumb.moveTo(6, 34);
    thumb.cubicTo(14, 40, 19, 52, 18, 62);
    thumb.cubicTo(17, 67, 11, 67, 11, 62);
    thumb.cubicTo(10, 54, 6, 48, 0, 44);
    thumb.closeSubpath();
    p.drawPath(thumb);
    // palm and wrist
    QPainterPath palm;
    palm.moveTo(-13, 46);
    palm.cubicTo(-15, 32, -12, 18, -7, 12);
    palm.lineTo(7, 12);
    palm.cubicTo(11, 18, 13, 32, 11, 46);
    palm.closeSubpath();
    p.drawPath(palm);
    // fingers, little finger outermost, resting on the home row
    const qreal fx[4] = {-14, -7.6, -1.2, 5.2};
    // All fingers start at y = 38, so these lengths put the tips at 54, 58, 59 and 56. The nails
    // below are placed from the same two arrays and end 2 units short of each tip.
    const qreal fl[4] = {16, 20, 21, 18};
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(fx[i], 38, 6, fl[i]), 3, 3);
    // nails
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 222));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QRectF(fx[i] + 1.4, 38 + fl[i] - 5.2, 3.2, 3.2));
    // a sleeve cuff
    p.setPen(inkPen(1.4));
    p.setBrush(mirror ? style::sky : style::violet);
    p.drawRoundedRect(QRectF(-9, 4, 19, 10), 3, 3);
    p.restore();
}

void drawHandsOnKeys(QPainter& p)
{
    // The keyboard has to be finished before the hands, since the fingers lie on top of the keys.
    p.setPen(inkPen(2));
    p.setBrush(QColor(0x3A, 0x3F, 0x6E));
    p.drawRoundedRect(QRectF(4, 52, 92, 40), 7, 7);
    const qreal kw = 9.6, kh = 9;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c) {
            // Each row starts 2 units further right, as on a real keyboard. A cap that would pass
            // x = 93 is left out: in the top row the ninth ends at 92.9 and stays, in the second
            // it would end at 94.9, so the lower rows have eight keys.
            const qreal x = 7.5 + r * 2 + c * kw;
            if (x + kw - 1 > 93)
                continue;
            keycap(p, QRectF(x, 55 + r * (kh + 1), kw - 1, kh), QString());
        }
    // The third row ends at y = 84, so the space bar fits between it and the edge of the board at
    // 92.
    keycap(p, QRectF(28, 85, 44, 6), QString());
    drawHand(p, 29, false);
    drawHand(p, 71, true);
}

void drawStopwatch(QPainter& p)
{
    const QPointF c(50, 57);
    p.setPen(inkPen(2));
    // crown and side button
    p.setBrush(QColor(0xC8, 0xCC, 0xDC));
    p.drawRoundedRect(QRectF(43, 12, 14, 8), 2, 2);
    p.drawRect(QRectF(47, 19, 6, 7));
    // Turning the painter about the centre puts the side button at the upper right, 32 to 40 units
    // out. The case of radius 34 is drawn afterwards and covers the button's inner end as well as
    // the foot of the crown.
    p.save();
    p.translate(c);
    p.rotate(45);
    p.drawRoundedRect(QRectF(-4, -40, 8, 8), 2, 2);
    p.restore();
    // case
    QRadialGradient rim(c, 36);
    rim.setColorAt(0.8, QColor(0xF2, 0x5C, 0x5C));
    rim.setColorAt(1, QColor(0xB8, 0x2E, 0x3A));
    p.setBrush(rim);
    p.drawEllipse(c, 34, 34);
    QRadialGradient face(c + QPointF(-8, -8), 34);
    face.setColorAt(0, white);
    face.setColorAt(1, QColor(0xE6, 0xEA, 0xF6));
    p.setBrush(face);
    p.drawEllipse(c, 27, 27);
    // ticks
    for (int i = 0; i < 12; ++i) {
        // Angles run clockwise from twelve o'clock, which is why x takes the sine and y the
        // negative cosine, y growing downwards. For i = 3 the angle is 90 degrees and the tick
        // lies at three o'clock.
        const qreal a = qDegreesToRadians(i * 30.0);
        // Every third tick starts further in, at 19 instead of 22. All of them end at 25, inside
        // the face of radius 27.
        const qreal r1 = i % 3 == 0 ? 19 : 22;
        p.setPen(QPen(style::ink, i % 3 == 0 ? 2.4 : 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(qSin(a) * r1, -qCos(a) * r1), c + QPointF(qSin(a) * 25, -qCos(a) * 25));
    }
    // a coloured wedge for the time that has run
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3C, 0xB3, 0x5A, 90));
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock. The start
    // of 90 is twelve o'clock and the negative span runs 75 degrees clockwise, ending under the
    // red hand.
    p.drawPie(QRectF(c.x() - 24, c.y() - 24, 48, 48), 90 * 16, -75 * 16);
    // hands
    p.setPen(QPen(style::ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -17));
    p.setPen(QPen(QColor(0xD8, 0x2E, 0x2E), 2.2, Qt::SolidLine, Qt::RoundCap));
    // This angle must equal the span of the wedge above, or the red hand leaves its edge.
    const qreal a = qDegreesToRadians(75.0);
    p.drawLine(c, c + QPointF(qSin(a) * 22, -qCos(a) * 22));
    p.setPen(inkPen(1.2));
    p.setBrush(style::orange);
    p.drawEllipse(c, 3.5, 3.5);
}

void drawJoystick(QPainter& p)
{
    p.setPen(inkPen(2));
    // base
    QLinearGradient base(0, 62, 0, 90);
    base.setColorAt(0, QColor(0x4A, 0x50, 0x88));
    base.setColorAt(1, QColor(0x2A, 0x2E, 0x58));
    p.setBrush(base);
    QPainterPath b;
    b.moveTo(18, 66);
    b.lineTo(82, 66);
    b.quadTo(92, 66, 92, 78);
    b.lineTo(92, 82);
    b.quadTo(92, 90, 84, 90);
    b.lineTo(16, 90);
    b.quadTo(8, 90, 8, 82);
    b.lineTo(8, 78);
    b.quadTo(8, 66, 18, 66);
    p.drawPath(b);
    p.setBrush(QColor(0x22, 0x24, 0x44));
    p.drawEllipse(QRectF(38, 64, 24, 8));
    // stick, leaning a little
    p.save();
    // The origin moves to the centre of the socket, (50, 68), so the stick turns about its foot.
    // Everything up to the restore uses the tilted axes, and the ball and its highlight lean along
    // without sums of their own. A negative angle leans to the left.
    p.translate(50, 68);
    p.rotate(-12);
    QLinearGradient stick(-3, 0, 3, 0);
    stick.setColorAt(0, QColor(0x90, 0x94, 0xA8));
    stick.setColorAt(0.5, QColor(0xE8, 0xEA, 0xF2));
    stick.setColorAt(1, QColor(0x80, 0x84, 0x98));
    p.setBrush(stick);
    p.drawRoundedRect(QRectF(-3.5, -40, 7, 40), 3, 3);
    QRadialGradient ball(QPointF(-4, -50), 16);
    ball.setColorAt(0, QColor(0xFF, 0x9A, 0x9A));
    ball.setColorAt(1, QColor(0xD8, 0x26, 0x26));
    p.setBrush(ball);
    // The ball reaches from -57 to -31 along the stick, so it must come after the stick to hide
    // its end at -40.
    p.drawEllipse(QPointF(0, -44), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(QPointF(-5, -49), 4, 3);
    p.restore();
    // buttons
    p.setPen(inkPen(1.4));
    p.setBrush(QColor(0xFF, 0xD2, 0x3C));
    p.drawEllipse(QPointF(72, 76), 5.5, 4);
    p.setBrush(style::leaf);
    p.drawEllipse(QPointF(82, 80), 4.5, 3.4);
    p.setBrush(style::sky);
    p.drawEllipse(QPointF(20, 78), 5, 3.6);
}

void drawBlock(QPainter& p)
{
    // front, top and right faces of one toy block, each with its letter
    const QPolygonF front({QPointF(14, 40), QPointF(62, 40), QPointF(62, 88), QPointF(14, 88)});
    // The corners pair up in order with those of `square`, and here the first two lie on the front
    // edge. The letter's downward direction therefore runs away from the viewer and it appears
    // flipped, which a C does not show but an A would.
    const QPolygonF top({QPointF(14, 40), QPointF(62, 40), QPointF(84, 22), QPointF(36, 22)});
    const QPolygonF side({QPointF(62, 40), QPointF(84, 22), QPointF(84, 70), QPointF(62, 88)});
    const QPolygonF square({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)});
    auto face = [&](const QPolygonF& poly, const QColor& fill, const QString& letter, const QColor& ink) {
        p.setPen(inkPen(2));
        p.setBrush(fill);
        p.drawPolygon(poly);
        QTransform t;
        // The letter is drawn in a flat 100 by 100 square and skewed onto the face. If no such
        // mapping exists, the face stays plain.
        if (!letter.isEmpty() && QTransform::quadToQuad(square, poly, t)) {
            p.save();
            // The second argument combines this mapping with the current one. Without it the scale
            // and offset of the tile would be lost and the letter would land elsewhere.
            p.setTransform(t, true);
            p.setPen(QPen(fill.darker(150), 4));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(8, 8, 84, 84), 10, 10);
            p.setFont(style::sans(74, true));
            p.setPen(ink);
            p.drawText(QRectF(0, 0, 100, 100), Qt::AlignCenter, letter);
            p.restore();
        }
    };
    face(top, QColor(0x7F, 0xC8, 0xF8), QStringLiteral("C"), white);
    face(side, QColor(0x5C, 0xC2, 0x6E), QStringLiteral("B"), white);
    // An empty legend skips the mapping, because this face is not slanted and gets its letter and
    // smile directly below.
    face(front, QColor(0xFF, 0xC8, 0x3C), QString(), white);
    // the front face smiles and carries the A
    p.setPen(QPen(QColor(0xC8, 0x8A, 0x10), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(18, 44, 40, 40), 5, 5);
    p.setFont(style::sans(28, true));
    p.setPen(QColor(0xD8, 0x3A, 0x3A));
    p.drawText(QRectF(14, 38, 48, 32), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(QPen(style::ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    // From 200 degrees the arc runs anticlockwise over 140 degrees to 340, passing the lowest
    // point at 270, which bends it into a smile.
    p.drawArc(QRectF(29, 64, 18, 12), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0x6C, 0x8C, 150));
    p.drawEllipse(QPointF(24, 72), 3.5, 2.5);
    p.drawEllipse(QPointF(52, 72), 3.5, 2.5);
}

void drawKeypad(QPainter& p)
{
    p.setPen(inkPen(2));
    QLinearGradient body(0, 8, 0, 94);
    body.setColorAt(0, QColor(0x4E, 0x54, 0x8E));
    body.setColorAt(1, QColor(0x2C, 0x30, 0x5C));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(16, 8, 68, 86), 9, 9);
    const char* legends[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", "", "."}};
    const qreal kw = 18, kh = 17, x0 = 21, y0 = 14;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            if (r == 3 && c == 1)
                continue;
            // The 0 key spans two columns and the gap between them, 2 * 18 + 2 = 38. The empty
            // legend's cell is skipped because this key already covers it.
            const qreal w = (r == 3 && c == 0) ? 2 * kw + 2 : kw;
            const QColor f = (r == 1 && c == 1) ? QColor(0xFF, 0xC8, 0x5A) : style::keyFace;
            keycap(p, QRectF(x0 + c * (kw + 2), y0 + r * (kh + 3), w, kh), QString::fromLatin1(legends[r][c]), f, 12);
        }
    // the little bump of the home key
    p.setPen(QPen(style::ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The 5 key covers x 41 to 59 and y 34 to 51. The line from 47 to 53 at y = 47.5 is thus
    // centred near its lower edge, and it is built from the grid values so that it moves with
    // them.
    p.drawLine(QPointF(x0 + kw + 2 + 6, y0 + kh + 3 + 13.5), QPointF(x0 + kw + 2 + 12, y0 + kh + 3 + 13.5));
}

// ---------------------------------------------------------------- tiles and option pictures

struct TileLook {
    QColor colour;
    // The function draws in a field of 100 by 100 units and may leave pen, brush and font changed.
    // The caller sets the scale and restores the state.
    void (*draw)(QPainter&);
};

// The position in this table is the number in the tile's file name, so reordering the entries
// changes which picture each file holds.
const TileLook tiles[6] = {
    {QColor(0xF5, 0x9E, 0x2B), drawBook},
    {QColor(0x3C, 0xB3, 0x5A), drawHandsOnKeys},
    {QColor(0xE8, 0x4A, 0x6A), drawStopwatch},
    {QColor(0x3A, 0x9C, 0xE8), drawJoystick},
    {pink, drawBlock},
    {QColor(0x9B, 0x59, 0xD0), drawKeypad},
};

// Small four-pointed sparkles for the hovered looks.
void sparkle(QPainter& p, const QPointF& c, qreal a, const QColor& col)
{
    QPainterPath s;
    // The control points sit only 0.084 * a from the centre on each axis, which pulls the sides
    // inwards and leaves four thin points. For a = 9 that is about 0.76.
    const qreal b = a * 0.28;
    s.moveTo(c.x(), c.y() - a);
    s.quadTo(c.x() + b * 0.3, c.y() - b * 0.3, c.x() + a, c.y());
    s.quadTo(c.x() + b * 0.3, c.y() + b * 0.3, c.x(), c.y() + a);
    s.quadTo(c.x() - b * 0.3, c.y() + b * 0.3, c.x() - a, c.y());
    s.quadTo(c.x() - b * 0.3, c.y() - b * 0.3, c.x(), c.y() - a);
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawPath(s);
}

QImage tileImage(int i, bool hovered)
{
    const int n = twips(L::tilesize);
    QImage img = transparent(n, n);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const TileLook& t = tiles[i];
    const QColor base = hovered ? t.colour.lighter(118) : t.colour;
    // The margin of 3 leaves room for the outline and the shadow, whose lower edge at n - 0.5
    // still fits in the image.
    const QRectF r(3, 3, n - 6, n - 6);
    // soft shadow
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x10, 0x50, 70));
    p.drawRoundedRect(r.translated(1.5, 2.5), 18, 18);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(1, base);
    p.setBrush(g);
    p.setPen(hovered ? QPen(style::green, 4) : QPen(base.darker(140), 2));
    // The hover outline is 4 wide instead of 2. Moving its rectangle in by 1 keeps the outer edge
    // at 2 pixels in both looks, so the tile does not seem to grow when the pictures are swapped.
    p.drawRoundedRect(hovered ? r.adjusted(1, 1, -1, -1) : r, 18, 18);
    // a glossy band across the top
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, hovered ? 70 : 45));
    p.drawRoundedRect(QRectF(r.left() + 8, r.top() + 6, r.width() - 16, r.height() * 0.36), 12, 12);
    // the picture
    p.save();
    // The 100 units are fitted into the tile with 10 pixels free on each side. A tile of 120
    // pixels would give a scale of exactly 1.
    const qreal s = (n - 20) / 100.0;
    p.translate(10, 10);
    p.scale(s, s);
    if (hovered) {
        // Moving the centre to the origin and back enlarges the picture about its middle. It then
        // runs from -2.5 to 102.5 in the old units instead of drifting to the lower right.
        p.translate(50, 50);
        p.scale(1.05, 1.05);
        p.translate(-50, -50);
    }
    t.draw(p);
    p.restore();
    if (hovered) {
        sparkle(p, QPointF(n - 20, 20), 9, QColor(255, 255, 210));
        sparkle(p, QPointF(20, n - 24), 6, QColor(255, 255, 210));
    }
    // Painting is ended explicitly, since the painter would otherwise still be active on the image
    // while the return value is made.
    p.end();
    return img;
}

void drawGear(QPainter& p, const QPointF& c, qreal r)
{
    QPainterPath gear;
    const int teeth = 8;
    // The circle is cut into 16 sectors of 22.5 degrees: even ones are teeth at the full radius,
    // odd ones are gaps at 0.76 of it. Trimming 0.08 radians from both ends of a sector leaves
    // room for the sloping flanks that join them.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
        const qreal rr = i % 2 == 0 ? r : r * 0.76;
        const QPointF p0 = c + QPointF(qCos(a0 + 0.08) * rr, qSin(a0 + 0.08) * rr);
        const QPointF p1 = c + QPointF(qCos(a1 - 0.08) * rr, qSin(a1 - 0.08) * rr);
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    gear.addEllipse(c, r * 0.32, r * 0.32);
    // With the odd-even rule the inner circle counts as outside, so it becomes a hole through
    // which the background shows. The pen and brush are those the caller has set.
    gear.setFillRule(Qt::OddEvenFill);
    p.drawPath(gear);
}

QImage optionImage(int i, bool hovered)
{
    const int n = twips(L::optsize);
    QImage img = transparent(n, n);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The order of these colours matches the cases of the switch below and the words in
    // optionWord. All three have to change together.
    const QColor colours[4] = {style::sky, style::leaf, style::red, style::orange};
    const QColor base = hovered ? colours[i].lighter(115) : colours[i];
    const QPointF c(n / 2.0, n / 2.0);
    const qreal r = n / 2.0 - 3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x10, 0x50, 70));
    p.drawEllipse(c + QPointF(1, 2), r, r);
    // Placing the light centre up and to the left makes the flat disc look like a ball. The
    // gradient's radius of 1.5 * r reaches past the far rim, so the colour does not run out early.
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.5);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(1, base.darker(110));
    p.setBrush(g);
    p.setPen(hovered ? QPen(style::green, 3) : QPen(base.darker(150), 1.5));
    p.drawEllipse(c, hovered ? r - 0.5 : r, hovered ? r - 0.5 : r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QRectF(c.x() - r * 0.6, c.y() - r * 0.85, r * 1.2, r * 0.7));
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    auto letter = [&](const QString& s) {
        p.setFont(style::serif(int(r * 1.25), true));
        style::drawOutlinedText(p, box.translated(0, 1), Qt::AlignCenter, s, white);
    };
    switch (i) {
    case 0: // help
        letter(QStringLiteral("?"));
        break;
    case 1: // About
        letter(QStringLiteral("i"));
        break;
    // The braces are required because this case declares initialised variables, which the jump to
    // a later case may not cross.
    case 2: { // exit: a door with an arrow going out
        p.setPen(QPen(QColor(0x50, 0x14, 0x14), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(white);
        const QRectF door(c.x() - r * 0.55, c.y() - r * 0.55, r * 0.62, r * 1.1);
        p.drawRect(door);
        p.setBrush(QColor(0x7A, 0x4A, 0x2A));
        // The leaf shares its left edge with the frame. Its free edge is lowered by 0.14 * r at
        // the top and 0.1 * r at the bottom, which makes it look swung open.
        QPolygonF leaf({door.topLeft(), QPointF(door.left() + r * 0.38, door.top() + r * 0.14),
                        QPointF(door.left() + r * 0.38, door.bottom() + r * 0.1), door.bottomLeft()});
        p.drawPolygon(leaf);
        p.setPen(QPen(white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF a0(c.x() - r * 0.05, c.y()), a1(c.x() + r * 0.62, c.y());
        p.drawLine(a0, a1);
        p.drawLine(a1, a1 + QPointF(-r * 0.25, -r * 0.25));
        p.drawLine(a1, a1 + QPointF(-r * 0.25, r * 0.25));
        break;
    }
    case 3: // settings
        p.setPen(QPen(QColor(0x6A, 0x3A, 0x08), 1.4));
        p.setBrush(white);
        drawGear(p, c, r * 0.62);
        break;
    }
    if (hovered)
        sparkle(p, QPointF(n - 8, 8), 6, QColor(255, 255, 210));
    p.end();
    return img;
}

// ---------------------------------------------------------------- window backgrounds

// A row of friendly key caps spelling a word, centred in `r`.
void keyWord(QPainter& p, const QRectF& r, const QString& word, qreal key)
{
    const QColor faces[] = {style::orange, style::leaf, style::sky, pink, style::violet, QColor(0xFF, 0xC8, 0x3C)};
    const qreal gap = key * 0.14;
    // Ten characters at a key size of 21 need 210 plus nine gaps of 2.94, about 236.5. Nothing
    // here shrinks or clips the row, so a rectangle narrower than this is overrun equally on both
    // sides.
    const qreal total = word.size() * key + (word.size() - 1) * gap;
    qreal x = r.center().x() - total / 2;
    // The step to the next key is in the loop header, so a space still takes up the width of a key
    // and its colour turn although nothing is drawn for it.
    for (int i = 0; i < word.size(); ++i, x += key + gap) {
        if (word[i] == QLatin1Char(' '))
            continue;
        // Even keys sit a little higher and odd ones a little lower, about 1.3 each way for a key
        // of 21, so the row looks hand-laid.
        const qreal lift = (i % 2) ? key * 0.06 : -key * 0.06;
        keycap(p, QRectF(x, r.center().y() - key / 2 + lift, key, key), word.mid(i, 1), faces[i % 6].lighter(130),
               key * 0.58);
    }
}

QImage mainBackground()
{
    QImage img = style::windowBackground(twips(L::mainwidth), twips(L::mainheight) + 1, QStringLiteral("Quelt's Vedevu Varoz"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // the user's corner
    const QRect box = L::comname;
    // The panel extends 36 above the box and 26 below it. These margins hold the question and the
    // hint drawn next, and must grow with them.
    style::drawPanel(p, QRectF(box.left() - 16, box.top() - 36, box.width() + 32, box.height() + 62),
                     QColor(0x30, 0x30, 0xA0, 70));
    p.setFont(style::sans(16, true));
    style::drawOutlinedText(p, QRectF(box.left(), box.top() - 32, box.width(), 26), Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("Who is typing today?"), style::yellow);
    p.setFont(style::sans(11));
    p.setPen(style::lightYellow);
    p.drawText(QRectF(box.left(), box.bottom() + 3, box.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Pick your name, or type a new one"));
    // a greeting in key caps between the user's corner and the option pictures
    // (it keeps clear of the option pictures also where a narrow screen moves them 1000 twips left)
    const qreal gx = box.right() + 26, gr = L::option(0).left() - twips(1000) - 8;
    keyWord(p, QRectF(gx, 52, gr - gx, 46), QStringLiteral("LET'S TYPE"), 21);
    // cards behind the tiles and their captions
    for (int i = 0; i < 6; ++i)
        style::drawPanel(p, L::card(i), QColor(0x30, 0x30, 0xA0, 60), 16);
    p.end();
    return img;
}

// The word shown under (or beside) an option picture; it moves with the picture.
QImage optionWord(int i)
{
    const char* words[4] = {"Help", "About", "Exit", "Settings"};
    // The picture has exactly the size of its layout rectangle, so the text is drawn from (0, 0)
    // and the rectangle's position does not enter here.
    const QRect r = L::optionword(i);
    QImage img = transparent(r.width(), r.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(style::sans(11, true));
    // The first three words are centred and the fourth is set against the right edge of its
    // rectangle.
    style::drawOutlinedText(p, QRectF(0, 0, r.width(), r.height()),
                            (i < 3 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter, QString::fromLatin1(words[i]),
                            style::lightYellow);
    p.end();
    return img;
}

QImage splashBackground()
{
    const int w = twips(L::splashwidth), h = twips(L::splashheight);
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, style::windowLight);
    g.setColorAt(0.55, style::window);
    g.setColorAt(1, style::windowDark);
    // This fill covers every pixel, which is why the image needed no clearing after its creation.
    p.fillRect(img.rect(), g);
    // rays from behind the title
    p.save();
    p.translate(w / 2.0, 110);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 22));
    for (int i = 0; i < 12; ++i) {
        // The turns add up, so twelve steps of 30 degrees go once round the circle. Each ray is
        // about 10.7 degrees wide, leaving a wider gap to the next one. The restore undoes the
        // turning and the shifted origin before the frame is drawn.
        p.rotate(30);
        p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(-30, -320), QPointF(30, -320)}));
    }
    p.restore();
    p.setPen(QPen(style::strip, 3));
    p.setBrush(Qt::NoBrush);
    // A pen 3 wide is centred on its line, so an inset of 1.5 lets the frame fill the outer 3
    // pixels without being cut off.
    p.drawRect(QRectF(1.5, 1.5, w - 3, h - 3));
    // the program's icon and name
    style::drawIcon(p, QRectF(w - 86, 14, 70, 70));
    p.setFont(style::serif(34, true));
    style::drawOutlinedText(p, QRectF(0, 86, w, 46), Qt::AlignCenter, QStringLiteral("Quelt's Vedevu Varoz"),
                            style::yellow);
    p.setFont(style::sans(14, true));
    style::drawOutlinedText(p, QRectF(0, 132, w, 22), Qt::AlignCenter,
                            QStringLiteral("Touch typing, one happy key at a time"), style::lightYellow);
    // a little keyboard with the home keys lit
    const QRectF kb(52, 160, w - 104, 80);
    style::drawPanel(p, kb, QColor(0x2A, 0x2E, 0x6A, 200), 8);
    const QString rows[3] = {QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL;"), QStringLiteral("ZXCVBNM,./")};
    const qreal k = 19, gap = 3.6;
    for (int r = 0; r < 3; ++r) {
        const qreal x0 = kb.left() + 14 + r * 9;
        for (int c = 0; c < rows[r].size(); ++c) {
            const QChar ch = rows[r][c];
            QColor face = style::keyFace;
            // G and H keep the plain face because no finger rests on them.
            if (r == 1 && QStringLiteral("ASDFJKL;").contains(ch))
                face = QColor(0xFF, 0xE0, 0x8A);
            // This test has to follow the one above, since F and J pass both and the green must
            // win over the yellow.
            if (ch == QLatin1Char('F') || ch == QLatin1Char('J'))
                face = QColor(0x9A, 0xE6, 0xA8);
            keycap(p, QRectF(x0 + c * (k + gap), kb.top() + 5 + r * (k + 1), k, k - 1), QString(ch), face, 11);
        }
    }
    // The indent of 18 is that of the bottom row (2 * 9), so the bar starts exactly under its
    // fourth key and spans five columns. Changing the row indent or the key pitch means changing
    // this too.
    const qreal sx = kb.left() + 14 + 3 * (k + gap) + 18;
    keycap(p, QRectF(sx, kb.top() + 5 + 3 * (k + 1) + 1, 5 * (k + gap), 9), QString());
    // a hint beside the keys
    p.setFont(style::sans(10, true));
    // The hint is placed from the right edge of the panel and the keys from the left, so a
    // narrower splash window would push them into each other.
    style::drawOutlinedText(p, QRectF(kb.right() - 110, kb.top() + 8, 100, 60), Qt::AlignRight | Qt::AlignVCenter,
                            QStringLiteral("Fingers rest\non the yellow\nhome keys"), style::lightYellow);
    p.end();
    return img;
}

QImage aboutBackground()
{
    QImage img = style::windowBackground(twips(L::aboutwidth), twips(L::aboutheight),
                                         QStringLiteral("About Quelt's VedevuVaroz"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The positions below count from the top of this rectangle and reach down to 234, so it has to
    // be at least that tall to hold the last text.
    const QRectF side = L::aboutside;
    style::drawPanel(p, side, QColor(0x30, 0x30, 0xA0, 70), 12);
    style::drawIcon(p, QRectF(side.center().x() - 46, side.top() + 12, 92, 92));
    p.setFont(style::serif(21, true));
    style::drawOutlinedText(p, QRectF(side.left(), side.top() + 110, side.width(), 28), Qt::AlignCenter,
                            QStringLiteral("Quelt's"), style::yellow);
    style::drawOutlinedText(p, QRectF(side.left(), side.top() + 136, side.width(), 28), Qt::AlignCenter,
                            QStringLiteral("Vedevu Varoz"), style::yellow);
    p.setFont(style::sans(12, true));
    style::drawOutlinedText(p, QRectF(side.left(), side.top() + 172, side.width(), 18), Qt::AlignCenter,
                            QStringLiteral("Version 1.0"), style::lightYellow);
    p.setFont(style::sans(11));
    p.setPen(style::lightYellow);
    p.drawText(QRectF(side.left() + 8, side.top() + 194, side.width() - 16, 40), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("A friendly typing tutor for learners of every age"));
    // a frame around the page
    const QRectF rt = QRectF(L::aboutrt).adjusted(-5, -5, 5, 5);
    style::drawPanel(p, rt, QColor(0x20, 0x20, 0x70, 120), 8);
    p.end();
    return img;
}

} // namespace

// Writes 27 files: three backgrounds, two looks for each of six tiles, and two looks and a word
// for each of four options. The drawing functions do not check their index, so the loop limits
// must match their tables. A failed save throws and skips the files after it.
ARTGEN_JOB("mainwin")
{
    artgen::savepng(splashBackground(), ctx.path(QStringLiteral("art/frmsplash-background.png")));
    artgen::savepng(mainBackground(), ctx.path(QStringLiteral("art/frmmain-background.png")));
    artgen::savepng(aboutBackground(), ctx.path(QStringLiteral("art/frmabout-background.png")));
    for (int i = 0; i < 6; ++i) {
        artgen::savepng(tileImage(i, false), ctx.path(QStringLiteral("art/frmmain-tile%1.png").arg(i)));
        artgen::savepng(tileImage(i, true), ctx.path(QStringLiteral("art/frmmain-tile%1-hover.png").arg(i)));
    }
    for (int i = 0; i < 4; ++i) {
        artgen::savepng(optionImage(i, false), ctx.path(QStringLiteral("art/frmmain-opt%1.png").arg(i)));
        artgen::savepng(optionImage(i, true), ctx.path(QStringLiteral("art/frmmain-opt%1-hover.png").arg(i)));
        artgen::savepng(optionWord(i), ctx.path(QStringLiteral("art/frmmain-optword%1.png").arg(i)));
    }
}

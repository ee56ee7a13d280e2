// The progress window's pictures: its background (title strip, the "Your Progress" logo and three white
// panels headed "Accuracy", "Words per minute" and "Errors" that hold the charts) and its three option
// pictures (help, print, close), each normal and hovered.
#include "artgen.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// The charts' places; the panels enclose them.
const QRect accuracychart(24, 136, 409, 193);
// Panels reach 9 px past their charts at the sides: the accuracy panel ends at 24 + 409 + 9 = 442
// and this one starts at 455, leaving 13 px between them.
const QRect speedchart(464, 136, 401, 193);
// The heading tab of this chart starts at 368 - 7 - 24 = 337, exactly where the upper panels end
// (136 + 193 + 8), so moving it up would make them overlap.
const QRect errorchart(24, 368, 849, 201);

// Selects the branch in drawBadge(). That switch has no default, so a new value draws nothing
// until it gets a case.
enum class Badge { Target, Gauge, Key };

// A small picture beside a heading: a target (accuracy), a speedometer (speed), a key cap (errors).
void drawBadge(QPainter& p, const QRectF& r, Badge kind)
{
    // The key badge sets its own font, while drawChartPanel() still has its heading to write in
    // the font it chose earlier; the save and restore keep that font intact.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = r.center();
    // Everything is scaled from half the width, so the rectangle is expected to be square.
    const qreal s = r.width() / 2;
    switch (kind) {
    case Badge::Target:
        // The rings go from largest to smallest, each covering the middle of the last. With s = 8
        // the radii are 8, 5.36 and 2.72, coloured red, white, red.
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(style::ink, 1));
            p.setBrush(i % 2 ? QColor(Qt::white) : style::red);
            p.drawEllipse(c, s * (1 - i * 0.33), s * (1 - i * 0.33));
        }
        p.setPen(QPen(style::ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(s * 0.9, -s * 0.9));
        break;
    case Badge::Gauge: {
        p.setPen(QPen(style::ink, 1));
        p.setBrush(Qt::white);
        // Qt counts pie and arc angles in sixteenths of a degree, from three o'clock and
        // anticlockwise, so 0 to 180 * 16 is the upper half of the circle.
        p.drawPie(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s), 0, 180 * 16);
        const QColor bands[3] = {style::leaf, style::yellow, style::red};
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(bands[i], 3, Qt::SolidLine, Qt::FlatCap));
            // The bands start at 180, 120 and 60 degrees and each sweeps 60 degrees clockwise,
            // giving green, yellow and red from left to right. Flat caps stop a band from running
            // into its neighbour.
            p.drawArc(QRectF(c.x() - s + 3, c.y() - s + 3, 2 * s - 6, 2 * s - 6), (180 - 60 * i) * 16, -60 * 16);
        }
        p.setPen(QPen(style::ink, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(s * 0.6, -s * 0.6));
        p.setPen(Qt::NoPen);
        p.setBrush(style::ink);
        p.drawEllipse(c, 2, 2);
        break;
    }
    case Badge::Key:
        p.setPen(QPen(style::ink, 1));
        p.setBrush(style::keyFace);
        p.drawRoundedRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s), 3, 3);
        p.setPen(style::red);
        p.setFont(style::sans(int(s * 1.3), true));
        p.drawText(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    p.restore();
}

// A white panel round a chart, with a heading tab above its left end.
void drawChartPanel(QPainter& p, const QRect& chart, const QString& heading, Badge badge)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The margins are 9 px at the sides, 7 above and 8 below; the accuracy chart gets a body from
    // (15, 129) to (442, 337).
    const QRectF body = QRectF(chart).adjusted(-9, -7, 9, 8);
    // Set before the tab is measured, because fontMetrics() reports on the painter's current font.
    p.setFont(style::sans(14, true));
    // The 52 px are 32 before the text, for the badge and its gaps, and 20 after it.
    const qreal tabwidth = p.fontMetrics().horizontalAdvance(heading) + 52;
    // The tab is 30 px tall but starts only 24 px above the body, so its last 6 px lie behind the
    // panel. The heading is therefore centred in the upper 24 px only.
    const QRectF tab(body.left() + 10, body.top() - 24, tabwidth, 30);

    // A soft shadow under both.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x70, 55));
    p.drawRoundedRect(body.translated(3, 4), 10, 10);
    p.drawRoundedRect(tab.translated(3, 4), 8, 8);

    QLinearGradient t(tab.topLeft(), tab.bottomLeft());
    t.setColorAt(0, style::stripLight);
    t.setColorAt(1, style::strip);
    p.setBrush(t);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.2));
    p.drawRoundedRect(tab, 8, 8);
    drawBadge(p, QRectF(tab.left() + 9, tab.top() + 4, 16, 16), badge);
    p.setPen(style::lightYellow);
    p.drawText(QRectF(tab.left() + 32, tab.top(), tabwidth - 36, 24), Qt::AlignVCenter | Qt::AlignLeft, heading);

    // The body has to follow the tab: it covers the tab's rounded lower corners, so the two look
    // joined.
    p.setBrush(Qt::white);
    p.setPen(QPen(style::windowDark, 1.5));
    p.drawRoundedRect(body, 10, 10);
    p.restore();
}

void drawLogo(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    style::drawPanel(p, QRectF(16, 40, 246, 58), QColor(0x6E, 0x6E, 0xEC), 12);
    style::drawIcon(p, QRectF(22, 44, 50, 50));
    // A little rising chart beside the title.
    const QPointF base(250, 88);
    const qreal heights[4] = {10, 16, 13, 24};
    const QColor colours[4] = {style::sky, style::leaf, style::orange, style::red};
    for (int i = 0; i < 4; ++i) {
        // Each bar rises from the baseline at y = 88. They start at x = 226, 232, 238 and 244 and
        // are 5 px wide, which leaves 1 px between them.
        p.setPen(QPen(colours[i].darker(150), 1));
        p.setBrush(colours[i]);
        p.drawRect(QRectF(base.x() - 24 + i * 6, base.y() - heights[i], 5, heights[i]));
    }
    p.setFont(style::serif(22, true));
    style::drawOutlinedText(p, QRectF(78, 44, 150, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Progress"),
                            style::yellow);
    p.setFont(style::sans(11, true));
    style::drawOutlinedText(p, QRectF(80, 72, 150, 18), Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("see how you are doing"), style::lightYellow);
    p.restore();
}

// The logo and panel helpers both save and restore the painter, so no call here depends on state
// left by another.
QImage background()
{
    QImage img = style::windowBackground(900, 600, QStringLiteral("Quelt's Vedevu Varoz"));
    QPainter p(&img);
    drawLogo(p);
    drawChartPanel(p, accuracychart, QStringLiteral("Accuracy"), Badge::Target);
    drawChartPanel(p, speedchart, QStringLiteral("Words per minute"), Badge::Gauge);
    drawChartPanel(p, errorchart, QStringLiteral("Errors"), Badge::Key);
    p.end();
    return img;
}

void drawHelp(QPainter& p, const QRectF& r)
{
    // Moving the gradient's centre up and to the left gives the disc a highlight like a ball's.
    // Past the radius (18.2 px for a 26 px disc) the dark end colour simply continues.
    QRadialGradient g(r.center() - QPointF(5, 6), r.width() * 0.7);
    g.setColorAt(0, style::sky.lighter(140));
    g.setColorAt(1, style::sky.darker(125));
    p.setPen(QPen(style::sky.darker(170), 1.5));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setFont(style::serif(int(r.height() * 0.72), true));
    p.setPen(Qt::white);
    p.drawText(r.translated(0, 1), Qt::AlignCenter, QStringLiteral("?"));
}

void drawPrinter(QPainter& p, const QRectF& r)
{
    // The sheet coming out at the top, with a small chart on it.
    const QRectF sheet(r.left() + 8, r.top(), r.width() - 16, r.height() * 0.5);
    p.setPen(QPen(style::keyEdge, 1.2));
    p.setBrush(style::paper);
    p.drawRect(sheet);
    p.setPen(QPen(style::leaf, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(sheet.left() + 3, sheet.bottom() - 3), QPointF(sheet.left() + 8, sheet.top() + 9),
                              QPointF(sheet.left() + 12, sheet.top() + 11), QPointF(sheet.right() - 3, sheet.top() + 3)}));
    // The body and its tray.
    const QRectF body(r.left(), r.top() + r.height() * 0.38, r.width(), r.height() * 0.42);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(0x9A, 0xA2, 0xC8));
    g.setColorAt(1, QColor(0x5A, 0x60, 0x90));
    p.setPen(QPen(style::ink, 1.3));
    p.setBrush(g);
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(style::paper);
    // The height is worked out so that the tray ends exactly at the bottom of the icon. At 28 px
    // the body ends at 22.4 and the tray runs from 19.4 to 28.
    p.drawRect(QRectF(r.left() + 7, body.bottom() - 3, r.width() - 14, r.bottom() - body.bottom() + 3));
    p.setPen(Qt::NoPen);
    p.setBrush(style::green);
    p.drawEllipse(QPointF(body.right() - 6, body.top() + 6), 2, 2);
}

void drawDoor(QPainter& p, const QRectF& r)
{
    // An open door with an arrow going out through it.
    const QRectF frame(r.left() + 2, r.top(), r.width() * 0.55, r.height());
    p.setPen(QPen(QColor(0x6B, 0x3A, 0x14), 1.5));
    p.setBrush(QColor(0x3A, 0x2A, 0x5A));
    p.drawRect(frame);
    // The hinged left edge keeps the frame's full height, while the free edge, 60% across, is 4 px
    // shorter at both ends; that slant makes the door look open.
    QPainterPath door;
    door.moveTo(frame.left(), frame.top());
    door.lineTo(frame.left() + frame.width() * 0.6, frame.top() + 4);
    door.lineTo(frame.left() + frame.width() * 0.6, frame.bottom() - 4);
    door.lineTo(frame.left(), frame.bottom());
    door.closeSubpath();
    p.setBrush(QColor(0xC8, 0x7A, 0x3A));
    p.drawPath(door);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE0, 0x70));
    p.drawEllipse(QPointF(frame.left() + frame.width() * 0.5, frame.center().y()), 1.8, 1.8);
    QPainterPath arrow;
    // The arrow starts 6 px inside the frame, so it appears to come through the opening. At 28 px
    // the frame ends at 17.4 and the arrow runs from 11.4 to 28, its last 9 px being the head.
    const qreal y = r.center().y(), x0 = frame.right() - 6, x1 = r.right();
    arrow.moveTo(x0, y - 3.5);
    arrow.lineTo(x1 - 9, y - 3.5);
    arrow.lineTo(x1 - 9, y - 9);
    arrow.lineTo(x1, y);
    arrow.lineTo(x1 - 9, y + 9);
    arrow.lineTo(x1 - 9, y + 3.5);
    arrow.lineTo(x0, y + 3.5);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x7A, 0x10, 0x10), 1.3));
    p.setBrush(style::red);
    p.drawPath(arrow);
}

// Option picture `i` (0 help, 1 close, 2 print) at its size, normal or hovered.
QImage optionpicture(int i, bool hovered)
{
    // The close picture has its own canvas size, and drawOptionTile() derives the tile from it.
    const QSize size = i == 1 ? QSize(55, 63) : QSize(51, 64);
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    static const char* const names[3] = {"Help", "Close", "Print"};
    // names[] and the switch below share one order, and `i` must stay within 0 to 2 for the
    // lookup.
    const QRectF tile = style::drawOptionTile(p, size, hovered, QLatin1String(names[i]));
    // On a 51 x 64 canvas the tile is 45 x 44 with its centre at (25.5, 24), so the icon spans y
    // 10 to 38, or 9 to 37 when hovered.
    const QRectF icon = QRectF(tile.center().x() - 14, tile.center().y() - 14, 28, 28).translated(0, hovered ? -1 : 0);
    switch (i) {
    case 0: drawHelp(p, icon.adjusted(1, 1, -1, -1)); break;
    case 1: drawDoor(p, icon.adjusted(0, 1, 0, -1)); break;
    default: drawPrinter(p, icon); break;
    }
    p.end();
    return img;
}

} // namespace

// The index goes into the file name, so it has to keep the order optionpicture() uses: 0 help, 1
// close, 2 print.
ARTGEN_JOB("frmprogress")
{
    artgen::savepng(background(), ctx.path(QStringLiteral("art/frmprogress-background.png")));
    for (int i = 0; i < 3; ++i)
        for (bool hovered : {false, true})
            artgen::savepng(optionpicture(i, hovered),
                            ctx.path(QStringLiteral("art/frmprogress-opt%1%2.png")
                                         .arg(i)
                                         .arg(hovered ? QStringLiteral("-hover") : QString())));
}

// The options window's pictures: its background, the four tab strips (one per tab in front), the check
// pictures and the keyboard radios in their four looks, the frames behind its buttons and boxes, and the
// spin arrows.
#include "artgen.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int kWidth = 515, kHeight = 374;        // the window
constexpr int kTabWidth = 510, kTabHeight = 335;  // the tab strip picture
constexpr int kTabLeft[4] = {8, 112, 208, 312};   // the tab labels, 81 x 17 at y 16
constexpr int kMark = 56;                         // check and radio pictures

QImage transparent(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QPainterPath tabShape(int left, int top, int bottom)
{
    const qreal l = left - 7, r = left + 88, rad = 7;
    QPainterPath path;
    path.moveTo(l - 4, bottom);
    path.quadTo(l, bottom, l, bottom - 4);
    path.lineTo(l, top + rad);
    path.quadTo(l, top, l + rad, top);
    path.lineTo(r - rad, top);
    path.quadTo(r, top, r, top + rad);
    path.lineTo(r, bottom - 4);
    path.quadTo(r, bottom, r + 4, bottom);
    path.closeSubpath();
    return path;
}

// Tab strip with tab `front` in front: the other tabs sit a little lower and darker behind the card.
QImage tabStrip(int front)
{
    QImage img = transparent(kTabWidth, kTabHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back(0x5C, 0x5C, 0xD8);
    const QColor card(0x8E, 0x8E, 0xFF);
    const QColor rim(255, 255, 255, 170);
    const int cardTop = 37;

    for (int i = 0; i < 4; ++i) {
        if (i == front)
            continue;
        QLinearGradient g(0, 12, 0, cardTop);
        g.setColorAt(0, back.lighter(115));
        g.setColorAt(1, back);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
        p.setBrush(g);
        p.drawPath(tabShape(kTabLeft[i], 11, cardTop + 1));
    }

    // The card that holds the page, with a soft shadow.
    const QRectF body(4.5, cardTop + 0.5, kTabWidth - 9, kTabHeight - cardTop - 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 60, 50));
    p.drawRoundedRect(body.translated(2, 3), 12, 12);
    QLinearGradient cg(0, cardTop, 0, kTabHeight);
    cg.setColorAt(0, card);
    cg.setColorAt(1, style::window);
    QPainterPath shape;
    shape.addRoundedRect(body, 12, 12);
    shape = shape.united(tabShape(kTabLeft[front], 6, cardTop + 8));
    p.setBrush(cg);
    p.setPen(QPen(rim, 1.5));
    p.drawPath(shape.simplified());

    // The front tab's light, and a coloured marker under its caption.
    static const QColor accents[4] = {style::orange, style::sky, style::leaf, style::violet};
    p.setPen(Qt::NoPen);
    p.setBrush(accents[front]);
    p.drawRoundedRect(QRectF(kTabLeft[front] + 12, 33, 57, 3.5), 1.75, 1.75);
    p.end();
    return img;
}

QImage background()
{
    QImage img = style::windowBackground(kWidth, kHeight, QStringLiteral("Options"));
    return img;
}

// A rounded inset frame for a button or a box.
QImage boxFrame(int w, int h)
{
    QImage img = transparent(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2.5, 4.5, w - 5, h - 9);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x40, 0x40, 0xB4, 150));
    g.setColorAt(1, QColor(0x60, 0x60, 0xE0, 110));
    p.setPen(QPen(QColor(0x2A, 0x2A, 0x8C), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 9, 9);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
    p.end();
    return img;
}

// The glow behind a hovered check or radio.
void hoverGlow(QPainter& p, const QPointF& c)
{
    QRadialGradient glow(c, 26);
    glow.setColorAt(0, QColor(0xFF, 0xFF, 0x80, 170));
    glow.setColorAt(0.6, QColor(0xFF, 0xFF, 0x80, 70));
    glow.setColorAt(1, QColor(0xFF, 0xFF, 0x80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 26, 26);
}

// A check picture (a rounded box, ticked when on) or a radio (a circle, with a dot when chosen).
QImage markPicture(bool radio, bool on, bool hovered)
{
    QImage img = transparent(kMark, kMark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(kMark / 2.0, kMark / 2.0);
    if (hovered)
        hoverGlow(p, c);
    const QRectF box(c.x() - 15, c.y() - 15, 30, 30);
    QPainterPath shape;
    if (radio)
        shape.addEllipse(box);
    else
        shape.addRoundedRect(box, 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 60, 60));
    p.drawPath(shape.translated(1.5, 2));
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, hovered ? QColor(0xFF, 0xFF, 0xD8) : QColor(0xDC, 0xE0, 0xF8));
    p.setPen(QPen(hovered ? style::hovered.darker(130) : style::strip, 2));
    p.setBrush(g);
    p.drawPath(shape);
    if (on && radio) {
        QRadialGradient dot(c - QPointF(2.5, 3), 10);
        dot.setColorAt(0, style::orange.lighter(140));
        dot.setColorAt(1, style::orange.darker(115));
        p.setPen(QPen(style::orange.darker(150), 1));
        p.setBrush(dot);
        p.drawEllipse(c, 8, 8);
    } else if (on) {
        QPainterPath tick;
        tick.moveTo(c.x() - 9, c.y() + 1);
        tick.lineTo(c.x() - 3, c.y() + 8);
        tick.lineTo(c.x() + 11, c.y() - 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x1E, 0x6E, 0x32), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        p.setPen(QPen(style::leaf.lighter(110), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    }
    p.end();
    return img;
}

QImage arrow(bool up)
{
    QImage img = transparent(11, 7);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath t;
    if (up) {
        t.moveTo(0.5, 6.5);
        t.lineTo(5.5, 0.5);
        t.lineTo(10.5, 6.5);
    } else {
        t.moveTo(0.5, 0.5);
        t.lineTo(5.5, 6.5);
        t.lineTo(10.5, 0.5);
    }
    t.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(style::ink);
    p.drawPath(t);
    p.end();
    return img;
}

} // namespace

ARTGEN_JOB("frmoptions")
{
    const auto save = [&](const QImage& img, const QString& name) {
        artgen::savepng(img, ctx.path(QStringLiteral("art/frmoptions-") + name + QStringLiteral(".png")));
    };
    save(background(), QStringLiteral("background"));
    for (int i = 0; i < 4; ++i)
        save(tabStrip(i), QStringLiteral("tab%1").arg(i));
    static const char* const marks[2][4] = {{"check", "checked", "check-hover", "checked-hover"},
                                            {"opt", "opted", "opt-hover", "opted-hover"}};
    for (int radio = 0; radio < 2; ++radio)
        for (int look = 0; look < 4; ++look)
            save(markPicture(radio, look % 2, look >= 2), QLatin1String(marks[radio][look]));
    save(boxFrame(81, 49), QStringLiteral("box"));
    save(boxFrame(169, 49), QStringLiteral("widebox"));
    save(arrow(true), QStringLiteral("up"));
    save(arrow(false), QStringLiteral("down"));
}

// The frame's own pictures: the message box and input box backgrounds, the three message pictures, the
// title-button glyphs and the hand pointer.
#include "artgen.h"
#include "style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

QImage transparent(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A box's title strip: a slim band with the icon at the left and the program's name.
void drawBoxStrip(QPainter& p, int width, int height)
{
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, style::stripLight);
    g.setColorAt(0.6, style::strip);
    g.setColorAt(1, QColor(0x22, 0x22, 0x78));
    p.fillRect(QRect(0, 0, width, height), g);
    p.setPen(QColor(0xC8, 0xC8, 0xFF));
    p.drawLine(0, height - 1, width, height - 1);
    style::drawIcon(p, QRectF(4, 1, height - 2, height - 2));
    p.setFont(style::sans(12, true));
    p.setPen(style::lightYellow);
    p.drawText(QRect(height + 6, 0, width - 160, height), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Quelt's Vedevu Varoz"));
}

// The body of a box: the window colour with a soft light from the top, and a frame.
QImage boxBody(int w, int h, int strip)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), style::window);
    QLinearGradient light(0, strip, 0, h);
    light.setColorAt(0, QColor(255, 255, 255, 40));
    light.setColorAt(0.45, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, strip, w, h - strip), light);
    drawBoxStrip(p, w, strip);
    p.setPen(QPen(style::windowDark, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.drawRect(QRectF(3.5, strip + 2.5, w - 7, h - strip - 6));
    p.end();
    return img;
}

// A darker rounded panel under yellow text.
void textPanel(QPainter& p, const QRectF& r)
{
    style::drawPanel(p, r, QColor(0x3A, 0x3A, 0xB0, 130), 12);
}

// A round badge with a soft shadow and a glossy light, the shape of the information and error pictures.
void badge(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 40, 60));
    p.drawEllipse(r.translated(1.5, 2.5));
    QRadialGradient g(r.center() - QPointF(r.width() * 0.18, r.height() * 0.22), r.width() * 0.75);
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(1, c.darker(115));
    p.setBrush(g);
    p.setPen(QPen(c.darker(160), 2));
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.08, r.width() * 0.6, r.height() * 0.32));
}

QImage errorPicture()
{
    QImage img = transparent(90, 90);
    QPainter p(&img);
    badge(p, QRectF(5, 4, 78, 78), style::red);
    // A bold, rounded exclamation mark.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath bar;
    bar.moveTo(38, 20);
    bar.lineTo(50, 20);
    bar.lineTo(47, 54);
    bar.lineTo(41, 54);
    bar.closeSubpath();
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(bar);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(44, 65), 6, 6);
    return img;
}

QImage informationPicture()
{
    QImage img = transparent(69, 67);
    QPainter p(&img);
    badge(p, QRectF(3, 2, 61, 61), style::sky.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(33.5, 17.5), 5.5, 5.5);
    p.drawRoundedRect(QRectF(28.5, 27, 10, 26), 4, 4);
    return img;
}

QImage tipPicture()
{
    QImage img = transparent(64, 65);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Soft rays round a light bulb.
    p.setPen(QPen(style::yellow, 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(32, 25);
    for (int i = 0; i < 7; ++i) {
        const double a = (200.0 + i * 23.3) * M_PI / 180.0;
        p.drawLine(c + QPointF(std::cos(a) * 23, std::sin(a) * 23), c + QPointF(std::cos(a) * 29, std::sin(a) * 29));
    }
    // The glass.
    QPainterPath glass;
    glass.addEllipse(QRectF(15, 8, 34, 34));
    QPainterPath neck;
    neck.moveTo(22, 36);
    neck.cubicTo(24, 42, 25, 44, 25, 48);
    neck.lineTo(39, 48);
    neck.cubicTo(39, 44, 40, 42, 42, 36);
    neck.closeSubpath();
    glass = glass.united(neck);
    QRadialGradient g(QPointF(27, 18), 30);
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xE0));
    g.setColorAt(0.6, QColor(0xFF, 0xE8, 0x50));
    g.setColorAt(1, style::orange);
    p.setPen(QPen(QColor(0xB0, 0x70, 0x10), 2));
    p.setBrush(g);
    p.drawPath(glass);
    // The filament and the shine.
    p.setPen(QPen(QColor(0xC0, 0x60, 0x10), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath fil;
    fil.moveTo(27, 46);
    fil.lineTo(28, 30);
    fil.cubicTo(30, 26, 34, 26, 36, 30);
    fil.lineTo(37, 46);
    p.drawPath(fil);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(20, 13, 18, 18), 100 * 16, 70 * 16);
    // The screw base.
    p.setPen(QPen(QColor(0x50, 0x50, 0x70), 1));
    QLinearGradient metal(25, 0, 39, 0);
    metal.setColorAt(0, QColor(0xA8, 0xA8, 0xB8));
    metal.setColorAt(0.5, QColor(0xF0, 0xF0, 0xF8));
    metal.setColorAt(1, QColor(0x90, 0x90, 0xA0));
    p.setBrush(metal);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(24.5, 48.5 + i * 4.5, 15, 4.5), 2, 2);
    p.setBrush(QColor(0x50, 0x50, 0x70));
    p.drawRoundedRect(QRectF(28.5, 61.5, 7, 3), 1.5, 1.5);
    return img;
}

// Glyphs of the minimise and maximise title buttons, dark on the button's colour.
QImage minimiseGlyph()
{
    QImage img = transparent(11, 11);
    QPainter p(&img);
    p.fillRect(QRect(2, 8, 7, 2), style::ink);
    return img;
}

QImage maximiseGlyph()
{
    QImage img = transparent(11, 11);
    QPainter p(&img);
    p.setPen(style::ink);
    p.drawRect(QRect(1, 1, 8, 8));
    p.fillRect(QRect(1, 1, 9, 2), style::ink);
    return img;
}

// The hand pointer: a white gloved hand with the index finger up; its hot spot is the fingertip (9, 1).
QImage handPointer()
{
    QImage img = transparent(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(6.5, 0.5, 5, 16), 2.5, 2.5);            // index finger
    hand.addRoundedRect(QRectF(11.5, 7.5, 4.6, 10), 2.3, 2.3);         // middle
    hand.addRoundedRect(QRectF(16, 8.5, 4.6, 10), 2.3, 2.3);           // ring
    hand.addRoundedRect(QRectF(20.5, 10, 4.4, 9), 2.2, 2.2);           // little
    QPainterPath thumb;
    thumb.moveTo(7, 14);
    thumb.cubicTo(4, 11, 0.5, 12.5, 2, 16);
    thumb.lineTo(7, 23);
    thumb.closeSubpath();
    hand.addPath(thumb);
    hand.addRoundedRect(QRectF(6.5, 13, 18.4, 13), 4, 4);              // palm
    hand.addRoundedRect(QRectF(8.5, 24, 14, 6), 1.5, 1.5);             // cuff
    hand = hand.simplified();
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.9));
    p.drawLine(QPointF(11.5, 13), QPointF(11.5, 17));
    p.drawLine(QPointF(16, 13), QPointF(16, 18));
    p.drawLine(QPointF(20.5, 13), QPointF(20.5, 18));
    p.drawLine(QPointF(8.5, 25), QPointF(22.5, 25));
    return img;
}

} // namespace

ARTGEN_JOB("frame-boxes")
{
    {
        // Message box: picture frame at (200, 40) 99 x 99, message at (29, 150) 441 x 73, buttons at y 251.
        QImage img = boxBody(500, 300, 20);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The picture frame is filled with the window colour itself, as the picture box over it is.
        p.setPen(QPen(QColor(255, 255, 255, 110), 2));
        p.setBrush(style::window);
        p.drawRoundedRect(QRectF(193, 33, 113, 113), 18, 18);
        textPanel(p, QRectF(21, 144, 458, 87));
        p.end();
        artgen::savepng(img, ctx.path("art/frmalert-background.png"));
    }
    {
        // Input box: prompt at (24, 72), text box at (24, 123) 449 x 30, buttons at y 253, title buttons right.
        QImage img = boxBody(498, 302, 23);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        textPanel(p, QRectF(14, 60, 470, 106));
        p.setPen(QPen(QColor(0x22, 0x22, 0x78), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(22.5, 121.5, 453, 34), 3, 3);
        p.end();
        artgen::savepng(img, ctx.path("art/frminput-background.png"));
    }
    artgen::savepng(errorPicture(), ctx.path("art/frmalert-error.png"));
    artgen::savepng(informationPicture(), ctx.path("art/frmalert-information.png"));
    artgen::savepng(tipPicture(), ctx.path("art/frmalert-tip.png"));
    artgen::savepng(minimiseGlyph(), ctx.path("art/frame-minimise.png"));
    artgen::savepng(maximiseGlyph(), ctx.path("art/frame-maximise.png"));
    artgen::savepng(handPointer(), ctx.path("art/frame-hand.png"));
    // The program's icon for the taskbar and the window switcher.
    QImage icon = transparent(64, 64);
    QPainter p(&icon);
    style::drawIcon(p, QRectF(0, 0, 64, 64));
    p.end();
    artgen::savepng(icon, ctx.path("art/frame-icon.png"));
}

// The numeric keypad window's background: the field captions around its controls, frames for the lesson
// boxes, the keypad and the hand, and a small key to the keypad's colours.
#include "artgen.h"
#include "style.h"

#include "modules/frmnumericlayout.h"

#include <QLinearGradient>

namespace {

using namespace frmnumericlayout;

const QColor panel(0x6E, 0x6E, 0xEC);

void caption(QPainter& p, const QRectF& r, const QString& text, const QColor& colour = style::yellow,
             int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.setFont(style::sans(13, true));
    style::drawOutlinedText(p, r, flags, text, colour);
}

// A light, slightly raised plate under a value label (the values are written in the window blue).
void valueplate(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xE2, 0xE6, 0xFF));
    p.setPen(QPen(style::windowDark, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// The sunken track a progress bar grows in.
void bartrack(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(0x2C, 0x2C, 0x8C), 1));
    p.setBrush(QColor(0x38, 0x38, 0xA6));
    p.drawRoundedRect(r.adjusted(-2.5, -2.5, 2.5, 2.5), 5, 5);
}

// A key cap of the keypad's legend: the colour of a next or a pressed key with its meaning beside it.
void legendkey(QPainter& p, QPointF at, const QColor& face, const QColor& edge, const QString& text)
{
    const QRectF key(at, QSizeF(22, 22));
    p.setPen(QPen(edge, 1.5));
    p.setBrush(face);
    p.drawRoundedRect(key, 4, 4);
    p.setFont(style::sans(12, true));
    style::drawOutlinedText(p, QRectF(at.x() + 30, at.y(), 150, 22), Qt::AlignLeft | Qt::AlignVCenter, text,
                            style::lightYellow);
}

QImage background()
{
    QImage img = style::windowBackground(900, 600, QStringLiteral("Numeric Keypad"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Soft shadows under the lesson box and the typing box.
    for (const QRect& r : {rtlesson, rttype}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x70, 70));
        p.drawRoundedRect(QRectF(r).adjusted(-3, 0, 5, 6), 9, 9);
    }

    // The drill, the bars and the lesson buttons.
    style::drawPanel(p, coursepanel, panel);
    caption(p, QRectF(comname.x(), comname.y() - 22, comname.width(), 18), QStringLiteral("Course"));
    caption(p, QRectF(lbllswt.x(), lbllswt.y() - 24, 130, 18), QStringLiteral("Lessons"));
    bartrack(p, lbllswt);
    caption(p, QRectF(lblkywt.x(), lblkywt.y() - 24, 130, 18), QStringLiteral("Keys"));
    bartrack(p, lblkywt);
    valueplate(p, QRectF(lbllessonno).adjusted(2, 1, -2, -1));

    // The result of the last lesson.
    style::drawPanel(p, statpanel, panel);
    const char* const names[] = {"Lesson Number", "Accuracy", "Time Taken", "Word per Minute", "Key per Minute"};
    for (int i = 0; i < 5; ++i) {
        caption(p, statcaption(i), QLatin1String(names[i]));
        valueplate(p, statvalue(i));
    }

    // In the free place: the keypad's home keys, where the fingers rest.
    caption(p, statcaption(5), QStringLiteral("Home keys"), style::lightYellow);
    const QRectF slot = statvalue(5);
    for (int i = 0; i < 3; ++i) {
        const QRectF key(slot.left() + 14 + i * 42, slot.top() - 2, 34, 34);
        p.setPen(QPen(style::keyEdge, 1.5));
        p.setBrush(style::keyFace);
        p.drawRoundedRect(key, 5, 5);
        p.setPen(style::ink);
        p.setFont(style::sans(16, true));
        p.drawText(key.adjusted(0, -2, 0, 0), Qt::AlignCenter, QString(QChar(u'4' + i)));
        if (i == 1) { // the bump on the 5 that the middle finger feels
            p.setPen(QPen(style::ink, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(key.center().x() - 5, key.bottom() - 6), QPointF(key.center().x() + 5, key.bottom() - 6));
        }
    }

    // The option pictures.
    style::drawPanel(p, optionpanel, panel);

    // Right column: a key to the colours, the keypad in its frame, the right hand.
    const QRectF keypadframe = QRectF(pickey).adjusted(-6, -6, 6, 6);
    caption(p, QRectF(keypadframe.left(), 46, 200, 20), QStringLiteral("Keypad"), style::lightYellow);
    legendkey(p, QPointF(keypadframe.left() + 4, 74), QColor(47, 185, 64), QColor(25, 99, 34), QStringLiteral("next key"));
    legendkey(p, QPointF(keypadframe.left() + 4, 104), QColor(204, 204, 255), QColor(133, 133, 166),
              QStringLiteral("key you pressed"));
    p.setFont(style::sans(11));
    style::drawOutlinedText(p, QRectF(keypadframe.left(), 132, 200, 18), Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("Num Lock on, right hand only"), Qt::white);
    style::drawPanel(p, keypadframe, QColor(0x3C, 0x3C, 0xB0), 12);
    const QRectF handframe = QRectF(Picture2).adjusted(-6, -4, 6, 6);
    style::drawPanel(p, handframe, panel, 12);
    p.setFont(style::sans(11, true));
    style::drawOutlinedText(p, QRectF(handframe.left() - 20, handframe.bottom() + 2, handframe.width() + 40, 16),
                            Qt::AlignCenter, QStringLiteral("right hand"), style::lightYellow);
    p.end();
    return img;
}

} // namespace

ARTGEN_JOB("frmnumeric")
{
    // The option pictures are the module windows' shared ones.
    artgen::savepng(background(), ctx.path(QStringLiteral("art/frmnumeric-background.png")));
}

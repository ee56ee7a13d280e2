// The practice window's pictures: its background with the field captions, and the option pictures shared
// by the module windows (help, options, progress, close), each normal and hovered.
#include "artgen.h"
#include "style.h"

#include "modules/frmtypelayout.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

using namespace frmtypelayout;

// Field rectangles come from frmtypelayout, but the panels behind them are literal pixel numbers,
// so a field moved in the layout may also need its panel moved here. Painting runs back to front:
// each panel has to go down before the fields on it, or it would cover them.
QImage background()
{
    QImage img = style::windowBackground(900, 600, QStringLiteral("Typing Practice"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor panel(0x6E, 0x6E, 0xEC);

    // Left column: course, the two bars, the lesson buttons and the option pictures.
    style::drawPanel(p, QRectF(5, 40, 142, 196), panel);
    style::drawCourseFields(p, comname, lbllswt, lblkywt, lbllessonno);
    style::drawPanel(p, QRectF(5, 240, 142, 156), panel);

    // Centre: frames around the lesson box and the typing box.
    for (const QRect& r : {rtlesson, rttype}) {
        // With no pen, only the translucent fill (alpha 70 of 255) shows. The margins differ by
        // side: 3 px left, none above, 5 px right and 6 px below.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x70, 70));
        p.drawRoundedRect(QRectF(r).adjusted(-3, 0, 5, 6), 9, 9);
    }

    // Right column: the result of the last lesson.
    style::drawPanel(p, QRectF(744, 40, 152, 296), panel);
    // The order is tied to the indexes of statcaption() and statvalue(): entry i labels plate i.
    const char* const names[] = {"Lesson Number", "Accuracy", "Time Taken", "Word per Minute", "Key per Minute"};
    for (int i = 0; i < 5; ++i) {
        style::drawCaption(p, statcaption(i).adjusted(6, 0, 0, 0), QLatin1String(names[i]));
        style::drawValuePlate(p, statvalue(i));
    }

    // Bottom: the keyboard in its frame between the two hands.
    style::drawPanel(p, QRectF(Picture1).adjusted(-4, -4, 4, 4), QColor(0x3C, 0x3C, 0xB0), 14);
    for (const QRectF& hand : {QRectF(4, 452, 126, 142), QRectF(764, 452, 132, 142)})
        style::drawPanel(p, hand, panel, 12);
    // drawOutlinedText() uses whatever font the painter holds, and drawCaption() has left its own
    // there, so the hand labels need theirs set first.
    p.setFont(style::sans(11, true));
    style::drawOutlinedText(p, QRectF(4, 434, 126, 16), Qt::AlignCenter, QStringLiteral("left hand"), style::lightYellow);
    style::drawOutlinedText(p, QRectF(764, 434, 132, 16), Qt::AlignCenter, QStringLiteral("right hand"), style::lightYellow);
    // The painter would otherwise stay active on the image until after the return.
    p.end();
    return img;
}

// ---- Option pictures: an icon tile with its caption, normal and hovered.

void drawHelp(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(0x1E, 0x6F, 0xB8), 2.5));
    p.setBrush(style::sky);
    p.drawEllipse(r);
    p.setPen(Qt::white);
    QFont f = style::serif(int(r.height() * 0.72), true);
    // The glyph takes 72% of the height: a 34 px icon gives int(24.48) = 24 px.
    p.setFont(f);
    p.drawText(r.adjusted(0, 1, 0, 0), Qt::AlignCenter, QStringLiteral("?"));
}

void drawOptions(QPainter& p, const QRectF& r)
{
    // Three sliders with their knobs: the learner's settings.
    const QColor knobs[] = {style::orange, style::leaf, style::violet};
    const qreal at[] = {0.3, 0.7, 0.45};
    for (int i = 0; i < 3; ++i) {
        // The sliders lie at 20%, 50% and 80% of the height, so at 6.8, 17 and 27.2 px in a 34 px
        // icon.
        const qreal y = r.top() + r.height() * (0.2 + 0.3 * i);
        p.setPen(QPen(style::ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
        const QPointF knob(r.left() + r.width() * at[i], y);
        p.setPen(QPen(knobs[i].darker(160), 1.5));
        p.setBrush(knobs[i]);
        p.drawEllipse(knob, 5.5, 5.5);
    }
}

void drawProgress(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(style::ink, 2));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topLeft());
    const QColor colours[] = {style::red, style::orange, style::leaf};
    const qreal heights[] = {0.4, 0.65, 0.92};
    const qreal w = r.width() / 4.2;
    for (int i = 0; i < 3; ++i) {
        // A bar hangs from its top down to 1 px short of the axis. In a 30 px icon the first is
        // 0.4 * 30 = 12 px up and 11 px tall; w is about 7.1, so the bars start near 4, 14.1 and
        // 24.3.
        const QRectF bar(r.left() + 4 + i * (w + 3), r.bottom() - r.height() * heights[i], w, r.height() * heights[i] - 1);
        p.setPen(QPen(colours[i].darker(150), 1.2));
        p.setBrush(colours[i]);
        p.drawRoundedRect(bar, 2, 2);
    }
}

void drawOwnText(QPainter& p, const QRectF& r)
{
    // A sheet with lines of writing and a pencil across it.
    const QRectF sheet(r.left() + 3, r.top(), r.width() * 0.7, r.height());
    p.setPen(QPen(style::keyEdge, 1.5));
    p.setBrush(style::paper);
    p.drawRoundedRect(sheet, 3, 3);
    p.setPen(QPen(style::sky.darker(130), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const qreal y = sheet.top() + 7 + i * 7;
        // The fourth line stops 12 px from the edge instead of 5, like the end of a paragraph.
        p.drawLine(QPointF(sheet.left() + 5, y), QPointF(sheet.right() - (i == 3 ? 12 : 5), y));
    }
    p.save();
    p.translate(r.right() - 8, r.bottom() - 10);
    // The pencil is built upright, tip down, around the translated origin. Qt turns clockwise for
    // positive angles, so -45 swings the tip at (0, 9) to about (6.4, 6.4), the lower right, and
    // the red end to the upper left. The restore below undoes this transform.
    p.rotate(-45);
    p.setPen(QPen(QColor(0x8A, 0x55, 0x10), 1.2));
    p.setBrush(QColor(0xFF, 0xC8, 0x3A));
    p.drawRect(QRectF(-3.5, -16, 7, 18));
    p.setBrush(QColor(0xF4, 0xD8, 0xB0));
    QPainterPath tip;
    tip.moveTo(-3.5, 2);
    tip.lineTo(3.5, 2);
    tip.lineTo(0, 9);
    tip.closeSubpath();
    p.drawPath(tip);
    p.setBrush(style::red);
    p.drawRect(QRectF(-3.5, -20, 7, 4));
    p.restore();
}

void drawTextFile(QPainter& p, const QRectF& r)
{
    // An open folder with a sheet in it.
    p.setPen(QPen(QColor(0x8A, 0x55, 0x10), 1.5));
    p.setBrush(QColor(0xE8, 0xA8, 0x38));
    QPainterPath back;
    back.moveTo(r.left(), r.top() + 6);
    back.lineTo(r.left() + 11, r.top() + 6);
    back.lineTo(r.left() + 14, r.top() + 10);
    back.lineTo(r.right(), r.top() + 10);
    back.lineTo(r.right(), r.bottom());
    back.lineTo(r.left(), r.bottom());
    back.closeSubpath();
    p.drawPath(back);
    p.setPen(QPen(style::keyEdge, 1));
    p.setBrush(style::paper);
    p.drawRect(QRectF(r.left() + 6, r.top() + 2, r.width() - 12, r.height() - 12));
    p.setPen(QPen(style::sky.darker(130), 1.5));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(r.left() + 10, r.top() + 8 + i * 5), QPointF(r.right() - 10, r.top() + 8 + i * 5));
    p.setPen(QPen(QColor(0x8A, 0x55, 0x10), 1.5));
    p.setBrush(style::orange);
    // The front is painted last so that it hides the sheet from 17 px down, which makes the paper
    // seem to stand inside the folder.
    QPainterPath front;
    front.moveTo(r.left(), r.bottom());
    front.lineTo(r.left() + 5, r.top() + 17);
    front.lineTo(r.right() + 2, r.top() + 17);
    front.lineTo(r.right() - 3, r.bottom());
    front.closeSubpath();
    p.drawPath(front);
}

// `i` must be 0 to 5: it indexes names[] before the switch, whose default does not protect that
// lookup. The drawing helpers change pen and brush without restoring them, which does no harm
// because the icon is the last thing painted.
QImage optionpicture(int i, bool hovered)
{
    const QSize size = picopt(0).size();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the tile leaves its corners and the caption strip
    // partly unpainted.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const char* const names[] = {"Help", "Options", "Progress", "Close", "Own Text", "Text File"};
    const QRectF tile = style::drawOptionTile(p, size, hovered, QLatin1String(names[i]));
    // The returned tile excludes the caption, so the 34 px icon box is centred on the tile alone.
    // Hovering lifts it by 1 px.
    const QRectF icon = QRectF(tile.center().x() - 17, tile.center().y() - 17, 34, 34).translated(0, hovered ? -1 : 0);
    // The cases must keep the order of names[], or a picture would get another one's caption.
    switch (i) {
    case 0: drawHelp(p, icon); break;
    case 1: drawOptions(p, icon); break;
    case 2: drawProgress(p, icon.adjusted(2, 2, -2, -2)); break;
    case 3: style::drawExitDoor(p, icon.adjusted(0, 2, 0, -2), true); break;
    case 4: drawOwnText(p, icon.adjusted(1, 1, -1, -1)); break;
    default: drawTextFile(p, icon.adjusted(0, 2, 0, -2)); break;
    }
    p.end();
    return img;
}

} // namespace

ARTGEN_JOB("frmtype")
{
    artgen::savepng(background(), ctx.path(QStringLiteral("art/frmtype-background.png")));
    // The module windows share these (the tests window adds own text and text file); the practice window
    // has its own names for its four too.
    for (int i = 0; i < 6; ++i)
        for (bool hovered : {false, true}) {
            // Painted once and saved under up to two names, so the shared and the practice copies
            // are identical.
            const QImage img = optionpicture(i, hovered);
            // Picture 2 hovered becomes "-opt2-hover.png". The index is part of the file name, so
            // reordering the pictures changes what each file shows.
            const QString suffix = QStringLiteral("-opt%1%2.png").arg(i).arg(hovered ? QStringLiteral("-hover") : QString());
            artgen::savepng(img, ctx.path(QStringLiteral("art/module") + suffix));
            if (i < 4)
                artgen::savepng(img, ctx.path(QStringLiteral("art/frmtype") + suffix));
        }
}

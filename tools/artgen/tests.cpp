// The tests window's background: the field captions around the test list, the two bars, the large lesson
// and typing boxes and the result column (with the number of errors). Its option pictures are the module
// windows' shared ones.
#include "artgen.h"
#include "style.h"

#include "modules/frmadvanced.h"

#include <QLinearGradient>

namespace {

using namespace frmadvancedlayout;

QImage background()
{
    QImage img = style::windowBackground(900, 600, QStringLiteral("Typing Tests"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor panel(0x6E, 0x6E, 0xEC);

    // Left column: the test, the two bars, the text buttons and the six option pictures.
    style::drawPanel(p, QRectF(5, 40, 142, 196), panel);
    style::drawCaption(p, QRectF(comname.x(), comname.y() - 20, comname.width(), 18), QStringLiteral("Course"));
    style::drawCaption(p, QRectF(lbllswt.x(), lbllswt.y() - 22, lbllswt.width(), 18), QStringLiteral("Lessons"));
    style::drawBarTrack(p, lbllswt);
    style::drawCaption(p, QRectF(lblkywt.x(), lblkywt.y() - 22, lblkywt.width(), 18), QStringLiteral("Keys"));
    style::drawBarTrack(p, lblkywt);
    style::drawValuePlate(p, QRectF(QRectF(lbllessonno).adjusted(2, 1, -2, -1)));
    const QRect options = picopt(0).united(picopt(5));
    style::drawPanel(p, QRectF(options).adjusted(-5, -6, 5, 6), panel);

    // Centre: a soft shadow under the lesson box and the typing box, and what each is for.
    for (const QRect& r : {rtlesson, rttype}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x70, 70));
        p.drawRoundedRect(QRectF(r).adjusted(-3, 0, 5, 6), 9, 9);
    }
    p.setFont(style::sans(11, true));
    style::drawOutlinedText(p, QRectF(rttype.x() + 8, rtlesson.bottom() + 1, 300, 14), Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("type the text above here"), style::lightYellow);

    // Right column: the result of the last text.
    style::drawPanel(p, QRectF(statcaption(0).x() - 6, 40, 900 - statcaption(0).x() + 2, statvalue(5).bottom() - 32), panel);
    const char* const names[] = {"Lesson Number", "Accuracy", "Time Taken", "Word per Minute", "Key per Minute", "Errors"};
    for (int i = 0; i < 6; ++i) {
        style::drawCaption(p, QRectF(statcaption(i)).adjusted(4, 0, 0, 0), QLatin1String(names[i]), 12);
        style::drawValuePlate(p, QRectF(statvalue(i)));
    }

    // A friendly word under the results.
    p.setFont(style::sans(12, true));
    const QRectF note(statcaption(0).x() - 4, statvalue(5).bottom() + 26, 900 - statcaption(0).x() - 4, 160);
    style::drawOutlinedText(p, note, Qt::AlignHCenter | Qt::AlignTop,
                            QStringLiteral("Slow and steady\nwins the test:\nkeep your eyes\non the text!"),
                            style::lightYellow);
    p.end();
    return img;
}

} // namespace

ARTGEN_JOB("frmadvanced")
{
    artgen::savepng(background(), ctx.path(QStringLiteral("art/frmadvanced-background.png")));
}

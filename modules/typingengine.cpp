/*
 * Compares typed characters with a lesson text and keeps the lesson box, the typing box and the
 * typed bar in step. Loading a lesson resets the clock and both flags, and the first judged key
 * restarts the clock. A wrong key can be followed by refuse, whose length limit holds until
 * resetmaxlength lifts it. The typing box itself is the record of progress: its length and caret
 * drive the bar, the finish test and the next character.
 */
#include "modules/typingengine.h"

#include "platform/richtextbox.h"
#include "platform/roundedbar.h"
#include "platform/vbfunc.h"

#include <cmath>

namespace lessonclock {
namespace {
std::function<QDateTime()>& installed()
{
    // Built on first use, so setnow works whenever it is called, even during static
    // initialisation.
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QDateTime now()
{
    if (installed())
        return installed()();
    QDateTime t = QDateTime::currentDateTime();
    // Drops the milliseconds, so that secsTo counts differences between displayed seconds.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

void setnow(std::function<QDateTime()> clock)
{
    installed() = std::move(clock);
}
} // namespace lessonclock

int barwidth(double part, double whole)
{
    if (whole <= 0)
        return 1900; // a drill of one lesson, a lesson of one character: the bar is full
    const double w = std::round(1900.0 / whole * part);
    // With 20 characters in the lesson and 20 typed, typedbarpress gets 1900 / 19 x 20 = 2000, cut
    // here to 1900.
    return int(std::clamp(w, 0.0, 1900.0));
}

void setbar(RoundedBar* bar, int widthtwips)
{
    bar->setProperty("twips", widthtwips);
    bar->setbarwidth(twips(widthtwips));
}

typingengine::typingengine(richtextbox* lesson, richtextbox* typing, RoundedBar* typedbar)
    : rtlesson(lesson), rttype(typing), lblkywt(typedbar)
{
}

void typingengine::showlesson(const QString& text)
{
    rtlesson->setText(text);
    lessontext = text;
    rttype->clear();
    rttype->setMaxLength(rtlesson->length() + 1);
    starttime = lessonclock::now();
    setbar(lblkywt, 0);
    started = false;
    recorded = false;
}

void typingengine::replacelesson(const QString& text)
{
    rtlesson->setText(text);
    lessontext = text;
    rttype->clear();
    starttime = lessonclock::now();
    setbar(lblkywt, 0);
    started = false;
    recorded = false;
}

typingengine::Verdict typingengine::judge(int keyascii)
{
    if (rttype->length() > rtlesson->length())
        return Verdict::Ignored;
    if (!started) {
        started = true;
        starttime = lessonclock::now();
    }
    const int caret = rttype->SelStart();
    const QString expected = caret < lessontext.size() ? QString(lessontext.at(caret)) : QString();
    // Backspace (8) is never wrong; past the lesson's end `expected` is empty, so any other key
    // is.
    const bool wrong = keyascii != 8 && QString(QChar(char16_t(keyascii))) != expected;
    if (wrong) {
        rttype->setSelColor(vbcolor(colours::wrongkey));
        rttype->setSelUnderline(true);
        return Verdict::Wrong;
    }
    rttype->setSelColor(Qt::black);
    rttype->setSelUnderline(false);
    return Verdict::Right;
}

void typingengine::refuse()
{
    rttype->setMaxLength(rttype->length());
}

void typingengine::typedbarpress()
{
    setbar(lblkywt, barwidth(rttype->length(), rtlesson->length() - 1));
}

void typingengine::resetmaxlength()
{
    rttype->setMaxLength(rtlesson->length());
}

bool typingengine::finished() const
{
    return rttype->trimmedlength() >= rtlesson->trimmedlength();
}

bool typingengine::takefinish()
{
    if (recorded || !finished())
        return false;
    // Set before returning, so later key releases on the same finished lesson get false.
    recorded = true;
    return true;
}

QString typingengine::nextchar() const
{
    const int caret = rttype->SelStart();
    return caret < lessontext.size() ? QString(lessontext.at(caret)) : QString();
}

void typingengine::highlightnext()
{
    rtlesson->select(rttype->SelStart(), 1);
}

qint64 typingengine::elapsedseconds(const QDateTime& end) const
{
    return starttime.secsTo(end);
}

/*
 * Compares typed text with the lesson position by position and turns the differences into scores.
 * iserror() is the one test behind both counterrors() and missedkeys(), so the two agree on what a
 * mistake is; no state is kept between calls.
 */
#include "modules/lessonresult.h"

#include "platform/vberror.h"
#include "platform/vbfunc.h"

namespace lessonresult {

namespace {
QChar at(const QString& s, int i)
{
    return i >= 1 && i <= s.size() ? s.at(i - 1) : QChar();
}

void checkrange(int first, int last)
{
    // Keeps positions within 16 bits; the loops themselves count in int.
    if (first > 32767 || last > 32767 || first < -32768 || last < -32768)
        vberr::raise(vberr::Overflow);
}
} // namespace

bool iserror(const QString& typed, const QString& lesson, int i)
{
    const QChar l = at(lesson, i);
    if (l == QLatin1Char('\r') || l == QLatin1Char('\n'))
        return false;
    // Past the end of just one text is an error, past both is not: for lesson "cat" and typed
    // "ca", position 3 counts and position 4 does not.
    if (i > typed.size() || i > lesson.size())
        return i <= typed.size() || i <= lesson.size();
    return typed.at(i - 1) != l;
}

int counterrors(const QString& typed, const QString& lesson, int first, int last)
{
    checkrange(first, last);
    int e = 0;
    for (int i = first; i <= last; ++i)
        if (iserror(typed, lesson, i))
            ++e;
    return e;
}

int accuracy(int n, int e)
{
    const int good = vb::int16(double(n) - double(e));
    if (n == 0)
        vberr::raise(good == 0 ? vberr::Overflow : vberr::DivisionByZero); // 0 / 0 overflows

    // With n = 8, one error gives 87.5 and so 88, three give 62.5 and so 62.
    return vb::int16(vb::roundeven(double(good) / double(n) * 100.0));
}

double minutes(qint64 seconds)
{
    return double(seconds) / 60.0;
}

QString elapsedtext(qint64 seconds)
{
    if (seconds < 0)
        seconds = -seconds;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int words(const QString& text)
{
    return text.isEmpty() ? 0 : int(text.count(QLatin1Char(' '))) + 1;
}

QStringList missedkeys(const QString& typed, const QString& lesson, int first, int last)
{
    checkrange(first, last);
    QStringList out;
    for (int i = first; i <= last; ++i) {
        if (!iserror(typed, lesson, i))
            continue;
        const QString t = i <= typed.size() ? QString(typed.at(i - 1)) : QString();
        const QString l = i <= lesson.size() ? QString(lesson.at(i - 1)) : QString();
        // "a" typed for "A" gives "shift"; "x" typed for "A", or nothing typed, gives "a".
        if (!t.isEmpty() && t.compare(l, Qt::CaseInsensitive) == 0)
            out << QStringLiteral("shift");
        else
            out << l.toLower();
    }
    return out;
}

void append(QString& list, const QString& entry)
{
    if (!list.isEmpty())
        list += QLatin1Char(',');
    list += entry;
}

} // namespace lessonresult

/*
 * Converts between text and numbers under fixed rules for blanks, rounding and range. Reading
 * comes in two kinds: num takes the whole text or raises, while val takes what leads the text and
 * falls back to 0. int16 rounds through roundeven before it checks the range.
 */
#include "platform/vbfunc.h"

#include "platform/vberror.h"

#include <cmath>

namespace vb {

QString trim(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

double num(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        vberr::raise(vberr::TypeMismatch);
    // "&H1F&" loses its prefix and closing "&", and "1F" gives 31. "&HFFFF" gives 65535, not -1.
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QString hex = t.mid(2);
        if (hex.endsWith(QLatin1Char('&')))
            hex.chop(1);
        bool ok = false;
        const qlonglong v = hex.toLongLong(&ok, 16);
        if (!ok || hex.isEmpty())
            vberr::raise(vberr::TypeMismatch);
        return double(v);
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        vberr::raise(vberr::TypeMismatch);
    return v;
}

int int16(double v)
{
    // NaN would pass both comparisons below, and converting it to int is undefined.
    if (!std::isfinite(v))
        vberr::raise(vberr::Overflow);
    const double r = roundeven(v);
    // Checked after rounding: 32767.5 becomes 32768 and overflows, while -32768.5 becomes -32768
    // and passes.
    if (r < -32768.0 || r > 32767.0)
        vberr::raise(vberr::Overflow);
    return int(r);
}

double val(const QString& s)
{
    QString digits;
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t') || s[i] == QLatin1Char('\n') || s[i] == QLatin1Char('\r')))
            ++i;
    };
    skipBlanks();
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        digits += s[i++];
    bool point = false, any = false;
    // "1 2.5.3" collects "12.5" and stops at the second point.
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            any = true;
        } else if (c == QLatin1Char('.') && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point has no digit and counts as 0.
    if (!any)
        return 0.0;
    return digits.toDouble();
}

double roundeven(double v)
{
    return std::nearbyint(v); // the default rounding mode rounds halves to even
}

QString format00(double v)
{
    // The sign is left off until the end so that "0." is found for negatives too: -0.5 gives
    // "0.50", ".50", then "-.50". -0.004 rounds to ".00" and gets no sign.
    QString s = QString::number(std::abs(v), 'f', 2);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    if (v < 0 && s != QLatin1String(".00"))
        s.prepend(QLatin1Char('-'));
    return s;
}

} // namespace vb

/*
 * Converts between bytes and UTF-16 text one unit at a time, so lengths match both ways. Both
 * directions share one table, and every byte comes back unchanged after decoding and encoding.
 */
#include "platform/cp1252.h"

namespace {

// 0x80..0x9F: the block where Windows-1252 differs from Latin-1. 0 marks the five unassigned codes,
// which decode to the C1 control of the same number, as Windows does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int codeOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == u)
            return 0x80 + i;
    // U+0081 passes as byte 0x81 because its slot is unassigned; U+0080 does not, since byte 0x80
    // already means U+20AC.
    if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0)
        return u;
    return -1;
}

} // namespace

namespace cp1252 {

QChar fromCode(int code)
{
    // Higher bits are dropped: 0x180 reads as 0x80 and gives U+20AC.
    code &= 0xFF;
    if (code >= 0x80 && code <= 0x9F && kHigh[code - 0x80] != 0)
        return QChar(kHigh[code - 0x80]);
    return QChar(char16_t(code));
}

QString decode(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (const char b : bytes)
        *d++ = fromCode(static_cast<unsigned char>(b));
    return out;
}

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int code = codeOf(c);
        // A character beyond U+FFFF is two surrogates here, so it becomes two question marks.
        out.append(code < 0 ? '?' : char(code));
    }
    return out;
}

bool canEncode(const QString& text)
{
    for (const QChar c : text)
        if (codeOf(c) < 0)
            return false;
    return true;
}

} // namespace cp1252

#pragma once
// Small conversions the program uses everywhere, one place each.
#include <QColor>
#include <QString>

namespace vb {

// Removes space characters (only ' ') at both ends, as the program's trims do.
QString trim(const QString& s);

// Reads a whole text as a number, as a numeric test or assignment does: blanks around it are allowed,
// "&H" hex too; anything else (an empty text included) raises "Type mismatch".
double num(const QString& s);

// `num` converted to a 16-bit whole number: halves round to the even number; outside -32768..32767 raises "Overflow".
int int16(double v);
inline int int16(const QString& s) { return int16(num(s)); }

// The leading number of a text ("12abc" is 12, "abc" is 0); blanks between the digits are skipped.
double val(const QString& s);

// Rounds to the nearest whole number, halves to the even one.
double roundeven(double v);

// The format "#.00": two decimals, no leading zero before the point (".50", "12.35", ".00").
QString format00(double v);

// Decimal text of a whole number, as numbers are stored in the user record.
inline QString str(long long v) { return QString::number(v); }

} // namespace vb

// Positions and sizes are given in twips: 15 twips are one pixel.
constexpr int twips(int t) { return t >= 0 ? (t + 7) / 15 : -((-t + 7) / 15); }

// A colour written &H00bbggrr& (red in the lowest byte).
inline QColor vbcolor(unsigned int bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The program's colours.
namespace colours {
constexpr unsigned int window = 0x00FF8484;       // windows, buttons and menus
constexpr unsigned int hovered = 0x00656CCB;      // a hovered or focused button
constexpr unsigned int label = 0x0000FFFF;        // yellow label text
constexpr unsigned int labellight = 0x0080FFFF;   // light yellow label text
constexpr unsigned int splashlabel = 0x00C0FFFF;  // the start-up window's labels
constexpr unsigned int hover = 0x0000FF00;        // hovered tile captions and option labels
constexpr unsigned int wrongkey = 0x000000FF;     // a wrong key in the typing box
} // namespace colours

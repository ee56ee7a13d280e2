/*
 * Looks characters up in fixed tables to find the finger that types them and the place of its dot.
 * fingerof scans kFingering row by row, and markertwips turns the finger it finds into a place;
 * keypadfingertwips skips the finger and maps a keypad character straight to a place. The
 * functions keep no state, so they can be called in any order.
 */
#include "keyboard/fingers.h"

#include "platform/vbfunc.h"

namespace keyboard {

namespace {

struct FingerRow {
    Finger finger;
    // Ends with a zero, which stops the scan in fingerof.
    const char16_t* characters;
};

// Each shifted sign goes with the finger of its unshifted key on a UK Qwerty keyboard.
constexpr FingerRow kFingering[] = {
    {Finger::LeftLittle, u"1!QqAaZz\\|"},
    {Finger::LeftRing, u"2\"3£WwSsXx"},
    {Finger::LeftMiddle, u"4$EeDdCc"},
    {Finger::LeftIndex, u"5%6^RrTtFfGgVvBb"},
    {Finger::LeftThumb, u" "},
    {Finger::RightIndex, u"7&8*YyUuHhJjNnMm"},
    {Finger::RightMiddle, u"IiKk,<"},
    {Finger::RightRing, u"9(OoLl.>"},
    {Finger::RightLittle, u"0)Pp-_=+[{]};:'@#~/?"},
};

} // namespace

bool isleft(Finger finger)
{
    // Works by enum order: the left fingers come first and end with LeftThumb, so reordering
    // Finger would break this test.
    return int(finger) <= int(Finger::LeftThumb);
}

QPoint markertwips(Finger finger)
{
    switch (finger) {
    case Finger::LeftLittle: return {420, 600};
    case Finger::LeftRing: return {564, 380};
    case Finger::LeftMiddle: return {810, 300};
    case Finger::LeftIndex: return {1075, 370};
    case Finger::LeftThumb: return {1440, 900};
    case Finger::RightThumb: return {210, 900};
    case Finger::RightIndex: return {570, 370};
    case Finger::RightMiddle: return {840, 300};
    case Finger::RightRing: return {1080, 380};
    case Finger::RightLittle: return {1230, 600};
    }
    return {};
}

QPoint circlecentre(Finger finger)
{
    const QPoint t = markertwips(finger);
    return {twips(t.x()) + 5, twips(t.y()) + 5};
}

std::optional<Finger> fingerof(const QString& text)
{
    if (text.size() != 1)
        return std::nullopt;
    // "%" is found in the LeftIndex row. No row names RightThumb, so that finger is never
    // returned.
    const char16_t c = text.at(0).unicode();
    for (const FingerRow& row : kFingering)
        for (const char16_t* p = row.characters; *p; ++p)
            if (*p == c)
                return row.finger;
    return std::nullopt;
}

std::optional<QPoint> keypadfingertwips(const QString& text)
{
    if (text.size() != 1)
        return std::nullopt;
    switch (text.at(0).unicode()) {
    case '1': case '4': case '7': case '0': return QPoint(570, 370);
    case '2': case '5': case '8': case '/': return QPoint(840, 300);
    case '3': case '6': case '9': case '.': case '*': return QPoint(1080, 380);
    // The little finger's place is 20 twips lower here than RightLittle in markertwips; the other
    // three places equal those of markertwips.
    case '+': case '-': case '\r': return QPoint(1230, 620);
    default: return std::nullopt;
    }
}

} // namespace keyboard

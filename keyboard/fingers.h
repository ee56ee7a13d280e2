#pragma once
// Which finger types which character: the fingering the practice window's finger guide shows (one
// fingering of a UK Qwerty keyboard, used for every layout), the marker places over the fingers of the two
// hand pictures, and the numeric keypad's fingering of the right hand.
#include <QPoint>
#include <QString>
#include <optional>

namespace keyboard {

enum class Finger {
    LeftLittle, LeftRing, LeftMiddle, LeftIndex, LeftThumb,
    RightThumb, RightIndex, RightMiddle, RightRing, RightLittle,
};
inline constexpr int fingercount = 10;

bool isleft(Finger finger);

// The marker's place (Left, Top in twips inside its hand picture) for a finger of the finger guide.
// The right thumb's is the right marker's place when a window opens.
QPoint markertwips(Finger finger);

// The centre of a finger's circle on its 120 x 120 hand picture, in pixels: 5 pixels right of and below
// the marker's place, so that the 10 x 10 dot covers the circle.
QPoint circlecentre(Finger finger);

// The finger the guide marks for `text` (exactly one character of the table; anything else has none).
std::optional<Finger> fingerof(const QString& text);

// The numeric keypad's fingering: the marker place (twips) for a keypad character, if any.
std::optional<QPoint> keypadfingertwips(const QString& text);

} // namespace keyboard

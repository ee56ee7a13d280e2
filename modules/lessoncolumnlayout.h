#pragma once
// The left column the lesson windows share (pixels of the 900 x 600 window): the drill list, the lesson and
// key bars under it, and the lesson number between the two navigation buttons.
#include <QRect>

namespace lessoncolumnlayout {

constexpr QRect comname{12, 64, 128, 24};
constexpr QRect lbllswt{13, 120, 127, 14}; // full width: 1900 twips
constexpr QRect lblkywt{13, 168, 127, 14};
constexpr QRect cmbnav0{12, 200, 34, 28};
constexpr QRect lbllessonno{48, 200, 56, 28};
constexpr QRect cmbnav1{106, 200, 34, 28};

} // namespace lessoncolumnlayout

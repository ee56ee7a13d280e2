#pragma once
// Where the kids' window's controls stand (pixels of the 900 x 600 window). The window places its controls
// here and the picture generator draws the captions and frames of the background around them.
#include "modules/lessoncolumnlayout.h"

#include <QRect>

namespace frmbabyletterslayout {

// The shared left column: comname, lbllswt, lblkywt, cmbnav0, lbllessonno, cmbnav1.
using namespace lessoncolumnlayout;
// Option pictures 0 to 3 in two rows of two.
constexpr QRect picopt(int i) { return {10 + (i % 2) * 68, 252 + (i / 2) * 76, 62, 70}; }
// The white picture frame: 1710 x 1785 twips.
constexpr QRect pic2{393, 50, 114, 119};
constexpr QRect rtlesson{236, 190, 428, 54};
constexpr QRect rttype{236, 254, 428, 54};
// The result column: caption i over value i (Lesson Number, Marks, Time Taken, Word per Minute,
// Key per Minute).
constexpr QRect statcaption(int i) { return {748, 50 + i * 58, 144, 18}; }
constexpr QRect statvalue(int i) { return {756, 70 + i * 58, 128, 26}; }
// The keyboard's frame and the keyboard picture (588 x 198) inside it.
constexpr QRect Picture1{146, 334, 608, 218};
constexpr int pickeymargin = 10;

} // namespace frmbabyletterslayout

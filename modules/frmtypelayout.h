#pragma once
// Where the practice window's controls stand (pixels of the 900 x 600 window). The window places its
// controls here and the picture generator draws the captions and frames of the background around them.
#include "modules/lessoncolumnlayout.h"

#include <QRect>

namespace frmtypelayout {

// The shared left column: comname, lbllswt, lblkywt, cmbnav0, lbllessonno, cmbnav1.
using namespace lessoncolumnlayout;
// Option pictures 0 to 3 in two rows of two.
constexpr QRect picopt(int i) { return {10 + (i % 2) * 68, 244 + (i / 2) * 76, 62, 70}; }
constexpr QRect rtlesson{156, 48, 584, 138};
constexpr QRect rttype{156, 196, 584, 138};
// The result column: caption i over value i (Lesson Number, Accuracy, Time Taken, Word per Minute,
// Key per Minute).
constexpr QRect statcaption(int i) { return {748, 44 + i * 58, 144, 18}; }
constexpr QRect statvalue(int i) { return {756, 64 + i * 58, 128, 26}; }
constexpr QRect Picture1{134, 350, 632, 242};

} // namespace frmtypelayout

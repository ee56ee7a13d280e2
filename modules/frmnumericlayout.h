#pragma once
// Where the numeric keypad window's controls stand (pixels of the 900 x 600 window). The window places its
// controls here and the picture generator draws the captions and frames of the background around them.
// The keypad and the hand keep their fixed places at the right.
#include <QRect>

namespace frmnumericlayout {

// Across the upper left: the lesson box over the typing box, then the "Press Enter" banner.
constexpr QRect rtlesson{14, 46, 656, 118};
constexpr QRect rttype{14, 174, 656, 118};
constexpr QRect lblenter{110, 302, 464, 34};

// Bottom left: the drill, the two bars and the lesson buttons.
constexpr QRect coursepanel{6, 344, 154, 248};
constexpr QRect comname{14, 376, 138, 24};
constexpr QRect lbllswt{15, 440, 127, 14}; // full width: 1900 twips
constexpr QRect lblkywt{15, 496, 127, 14};
constexpr QRect cmbnav0{14, 540, 34, 28};
constexpr QRect lbllessonno{50, 540, 56, 28};
constexpr QRect cmbnav1{108, 540, 34, 28};

// Bottom middle: the result of the last lesson, caption i over value i (Lesson Number, Accuracy, Time
// Taken in the first column, Word per Minute, Key per Minute in the second; place 5 holds a hint).
constexpr QRect statpanel{166, 344, 352, 248};
constexpr QRect statcaption(int i) { return {178 + (i / 3) * 168, 352 + (i % 3) * 80, 160, 18}; }
constexpr QRect statvalue(int i) { return {182 + (i / 3) * 168, 372 + (i % 3) * 80, 150, 30}; }

// Bottom right of the boxes: the option pictures 0 to 3 in two rows of two.
constexpr QRect optionpanel{524, 344, 150, 248};
constexpr QRect picopt(int i) { return {532 + (i % 2) * 70, 380 + (i / 2) * 106, 62, 70}; }

// The right column: the keypad picture (10320, 2520 twips) and the right hand (10560, 5640 twips).
constexpr QRect pickey{688, 168, 158, 199};
constexpr QRect Picture2{704, 376, 124, 124};

} // namespace frmnumericlayout

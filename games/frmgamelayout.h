#pragma once
// Where the game window's controls stand (pixels of the 900 x 600 window). The window places its controls
// here and the picture generator draws the headings and plates of the background around them.
#include <QRect>

namespace frmgamelayout {

constexpr QRect pic{152, 40, 595, 545};           // the playfield
constexpr QRect pnl1{64, 480, 455, 64};           // inside the playfield
constexpr QRect rttype{8, 8, 439, 48};            // inside the panel
constexpr QRect comname{9, 141, 128, 24};
constexpr QRect cmbnav0{10, 183, 30, 20};
constexpr QRect cmbnav1{105, 183, 30, 20};
constexpr QRect lbllessonno{48, 184, 49, 17};
// The value labels of the right column: level, score, time, words and keys per minute.
constexpr QRect value(int i)
{
    constexpr int tops[5] = {80, 153, 234, 313, 400};
    return {776, tops[i], 105, 25};
}
// The option pictures: progress, help, close, options, start, pause, stop.
constexpr QRect picopt(int i)
{
    constexpr int x[7] = {9, 9, 83, 83, 48, 88, 8};
    constexpr int y[7] = {520, 448, 520, 448, 304, 376, 376};
    return {x[i], y[i], 55, 64};
}

} // namespace frmgamelayout

#pragma once
// The key-position tables: for each keyboard picture, the top-left corner (in pixels of the picture) of
// every key the next-key and pressed-key displays light. `clslayout` fills `shared::keypositions` with one
// of them; the picture generator draws the keyboard pictures from the same tables, so a highlight always
// lands on its key.
//
// Slots are numbered 1 to 71 (`slot(n)` reads `shared::keypositions[n - 1]`):
//   1-10 the digit keys "1".."0"          21 "_" (on the "-" key)   22 "-"   23 "="   25 "["   26 "]"
//   29 ";"   31 "'" and "@"   34 "#" and "~"   35 ","   37 "."   39 "/"   41 backslash
//   43 space bar   44 Enter   46-71 the letters A..Z
// and slots no display reads but every filler sets: 11-20 (the shifted digits), 24, 27, 28, 30, 36, 38,
// 40, 42 (twins of 23, 25, 26, 29, 35, 37, 39, 41), 32 (the "'" key where it is not the "@" key),
// 33 (a second "#" place) and 45 (the left end of the lower letter row).
#include "core/shared.h"

#include <QPoint>
#include <array>

namespace keyboard {

enum class Layout { qwertyuk, qwertyus, dvorakuk, dvorakus, qwertyukbasic, dvorakukbasic };
inline constexpr int layoutcount = 6;
inline constexpr int slotcount = 71;

// The Layout's name, which is also its picture's name ("qwertyuk" -> "\images\qwertyuk.bmp").
const char* layoutname(Layout layout);
// Full-size tables belong to 588 x 198 pictures, the "basic" ones to 442 x 149 pictures.
bool isfull(Layout layout);

using Table = std::array<shared::KeyPos, slotcount>;
// The table of one layout (index 0 is slot 1).
const Table& table(Layout layout);
// One slot of a table.
QPoint tableslot(Layout layout, int slot);

// Slot `n` (1..71) of the table in use.
QPoint slot(int n);

} // namespace keyboard

// Fills `shared::keypositions` whole with one layout. No state of its own: create one for the call.
class clslayout {
public:
    void qwertyuk();
    void qwertyus();
    void dvorakuk();
    void dvorakus();
    void qwertyukbasic();
    void dvorakukbasic();
    void fill(keyboard::Layout layout);
};

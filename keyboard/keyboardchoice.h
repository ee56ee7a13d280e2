#pragma once
// Which keyboard picture and key-position table a keyboard window shows, and loading them together.
// The practice and kids' windows show the four full pictures; the basic-lessons window the four small
// ones, with the UK small tables for its US pictures too. The callers read `keyboardcourse` and
// `layoutregion` as numbers (0 Qwerty / UK, any other number Dvorak / US).
//
//     keyboard::applykeyboard(*pickey, vb::num(current(keyboardcourse)) != 0,
//                             vb::num(current(layoutregion)) != 0, keyboard::Size::Full);
#include "keyboard/clslayout.h"

#include <QString>

class KeyboardPicture;

namespace keyboard {

enum class Size { Full, Small };

struct KeyboardChoice {
    QString picture;  // the program's path of the picture, "\images\qwertyuk.bmp"
    Layout table;     // the table that fills `shared::keypositions` for it
};
KeyboardChoice keyboardchoice(bool dvorak, bool us, Size size);

// Loads the picture into `pickey` (which wipes what was drawn), then fills the key-position table. A missing
// or unreadable picture raises "File not found" or "Invalid picture" and changes neither.
void applykeyboard(KeyboardPicture& pickey, bool dvorak, bool us, Size size);

} // namespace keyboard

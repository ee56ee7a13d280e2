#pragma once
// The numeric window's keypad: the next key (`showkey`), the pressed key (`gethand`) on the keypad picture
// `pickey`, and the finger guide on the right hand (`showfinger` moves `imglt`). The keys lie on fixed
// cells of a 40-pixel grid; no key-position table is involved.
//
//     KeyboardPicture* pickey = new KeyboardPicture(this);     // at (688, 168)
//     QLabel* Picture2 = keyboard::makehandpicture(keyboard::Hand::Right, this);
//     QLabel* imglt = keyboard::makemarker(Picture2, {210, 900});
//     keyboard::KeypadDisplay keypad{pickey, imglt};
//     void showkey(const QString& s) { guard::errorbox([&] { keypad.showkey(s); }); }
//     void gethand(const QString& s) { guard::errorbox([&] { keypad.gethand(s); }); }
//     void showfinger(const QString& s) { guard::errorbox([&] { keypad.showfinger(s); }); }
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QString>

class KeyboardPicture;
class QWidget;

namespace keyboard {

// One key of the keypad: its cell, the pictures it is lit with, and its label.
struct KeypadCell {
    enum Shape { One, Wide, Tall };
    QPoint at;
    Shape shape;
    QString label;
    QPoint labelat;
};

// The cell `showkey` lights for a character (the argument is printed, "Rtn" for Enter); none for others.
const KeypadCell* keypadnextcell(const QString& text);
// The cell `gethand` lights for the character of a key code (the cell's own label is printed).
const KeypadCell* keypadpressedcell(const QString& str1);
// Every cell, Num Lock first.
const KeypadCell* keypadcells(int* count);

class KeypadDisplay {
public:
    // Gives `pickey` the keypad picture and its bold sans serif, and loads the six key pictures.
    KeypadDisplay(KeyboardPicture* pickey, QWidget* imglt, QPoint imglttwips = {210, 900});

    void showkey(const QString& text) const;
    void gethand(const QString& str1) const;
    // Moves the dot onto the finger of a keypad character; always shows it.
    void showfinger(const QString& text);

    QImage k381, k781, k861, k38, k78, k86;
    QPoint imglttwips() const { return imglttwips_; }

private:
    void light(const KeypadCell& cell, const QImage& one, const QImage& wide, const QImage& tall,
               const QString& text) const;
    KeyboardPicture* pickey_;
    QPointer<QWidget> imglt_;
    QPoint imglttwips_;
};

} // namespace keyboard

#pragma once
// The next key (`showkey`) and the pressed key (`gethand`) on a keyboard picture, as the practice, kids'
// and basic-lessons windows draw them. Each call first clears the picture, then lights the key of its
// text at the place the key-position table in use (`shared::keypositions`) gives, and prints on it.
//
// A window holds one display for its `pickey` and wires its own procedures to it:
//
//     KeyboardPicture* pickey = new KeyboardPicture(Picture1);
//     keyboard::KeyboardDisplay keys{pickey, keyboard::Look::Practice};
//     void showkey(const QString& s) { guard::errorbox([&] { keys.showkey(s); }); }
//     void gethand(const QString& str1) { guard::errorbox([&] { keys.gethand(str1); }); }
//
// and its typing box's key-down passes `keys::keytext(keycode)` to gethand.
#include <QImage>
#include <QPoint>
#include <QString>

class KeyboardPicture;

namespace keyboard {

// The three looks: the practice window's (full keyboard, Times New Roman bold, text at +15,+10), the kids'
// window's (full keyboard, the default sans serif, +15,+10) and the basic-lessons window's (small keyboard,
// the default sans serif, +12,+8).
enum class Look { Practice, Kids, Basic };

// The slot the next-key highlight lights for `text` (exactly one character), 0 for none.
int nextkeyslot(const QString& text);

// The slot the pressed-key display lights for `str1` (the character of a key code, or a character) and
// the text it prints there; slot 0 for none.
struct PressedKey {
    int slot = 0;
    QString legend;
};
PressedKey pressedkey(const QString& str1);

// What is printed for a text: the carriage return shows as an Enter arrow, everything else as itself.
QString printable(const QString& text);

class KeyboardDisplay {
public:
    // Loads the window's key pictures and gives `pickey` the look's font and text colour.
    KeyboardDisplay(KeyboardPicture* pickey, Look look);

    void showkey(const QString& text) const;
    void gethand(const QString& str1) const;

    // The pictures copied onto the keyboard: next key (`k381`, `kspace1`, `kenter1`) and pressed key
    // (`k38`, `kspace`, `kenter`).
    QImage k381, kspace1, kenter1, k38, kspace, kenter;
    QPoint textoffset;

private:
    void light(int slot, const QImage& key, const QImage& space, const QImage& enter, const QString& text) const;
    KeyboardPicture* pickey_;
};

} // namespace keyboard

#pragma once
// The finger guide: a red dot over the finger that types the next character, on a picture of the left or
// the right hand. The practice window shows both hands (`Picture3` left with `imglt`, `Picture2` right with
// `imgrt`); the numeric window shows the right hand with one dot, wired through its keypad display.
//
// A window builds its hands and markers with the helpers below and wires its procedure:
//
//     Picture3 = keyboard::makehandpicture(keyboard::Hand::Left, this);  // then its geometry
//     imglt = keyboard::makemarker(Picture3, {420, 600});
//     imgrt = keyboard::makemarker(Picture2, {210, 900});
//     keyboard::FingerGuide fingers{imglt, imgrt};
//     void showfinger(const QString& s) { guard::errorbox([&] { fingers.showfinger(s); }); }
#include <QPoint>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

namespace keyboard {

enum class Hand { Left, Right };

// A hand picture box: the window colour with the 120 x 120 hand picture at its top-left corner.
QLabel* makehandpicture(Hand hand, QWidget* parent);
// A finger marker (the 10 x 10 red dot) inside a hand picture, at a place given in twips; shown.
QLabel* makemarker(QWidget* handpicture, QPoint twipsplace);
// Moves a marker to a place given in twips (nothing is done when it stands there).
void placemarker(QWidget* marker, QPoint twipsplace);

class FingerGuide {
public:
    // Takes the two markers as they stand (a new window has them at (420, 600) and (210, 900)).
    FingerGuide(QWidget* imglt, QWidget* imgrt, QPoint lefttwips = {420, 600}, QPoint righttwips = {210, 900});

    // Moves the dot of the character's hand onto its finger, shows the dot of the hand used last and hides
    // the other: a character outside the fingering shows that dot again where it stands.
    void showfinger(const QString& text);

    // True once a left-hand character was marked last; a right-hand character makes it false.
    bool lefthand = false;
    QPoint lefttwips() const { return lefttwips_; }   // where the markers stand, in twips
    QPoint righttwips() const { return righttwips_; }

private:
    QPointer<QWidget> imglt_, imgrt_;
    QPoint lefttwips_, righttwips_;
};

} // namespace keyboard

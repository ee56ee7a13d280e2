/*
 * Builds the hand pictures with their red dots, then moves and switches the dots as new characters
 * are passed in. Places stay in twips until placemarker turns them into pixels, so the fingering
 * table, makemarker and FingerGuide share one unit. The flag lefthand outlives each call of
 * showfinger and decides which of the two dots is seen.
 */
#include "keyboard/fingerguide.h"

#include "keyboard/fingers.h"
#include "keyboard/keyart.h"
#include "platform/art.h"
#include "platform/vbfunc.h"

#include <QLabel>

namespace keyboard {

QLabel* makehandpicture(Hand hand, QWidget* parent)
{
    auto* box = new QLabel(parent);
    box->setPixmap(artpixmap(hand == Hand::Left ? art::lefthand : art::righthand));
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, vbcolor(colours::window));
    box->setPalette(pal);
    box->resize(art::handsize, art::handsize);
    return box;
}

QLabel* makemarker(QWidget* handpicture, QPoint twipsplace)
{
    auto* dot = new QLabel(handpicture);
    dot->setPixmap(artpixmap(art::marker));
    dot->resize(art::markersize, art::markersize);
    placemarker(dot, twipsplace);
    dot->show();
    return dot;
}

void placemarker(QWidget* marker, QPoint twipsplace)
{
    if (!marker)
        return;
    const QPoint at(twips(twipsplace.x()), twips(twipsplace.y()));
    if (marker->pos() != at)
        marker->move(at);
}

FingerGuide::FingerGuide(QWidget* imglt, QWidget* imgrt, QPoint lefttwips, QPoint righttwips)
    : imglt_(imglt), imgrt_(imgrt), lefttwips_(lefttwips), righttwips_(righttwips)
{
}

void FingerGuide::showfinger(const QString& text)
{
    if (const auto finger = fingerof(text)) {
        const QPoint place = markertwips(*finger);
        // For "e" the finger is LeftMiddle: lefthand turns true, lefttwips_ becomes (810, 300) and
        // imglt moves there, while righttwips_ keeps its old place.
        lefthand = isleft(*finger);
        (lefthand ? lefttwips_ : righttwips_) = place;
        placemarker(lefthand ? imglt_ : imgrt_, place);
    }
    // Only a marker whose state changes is shown or hidden: each change repaints its hand and asks the
    // display where the pointer is.
    QWidget* shown = lefthand ? imglt_ : imgrt_;
    QWidget* other = lefthand ? imgrt_ : imglt_;
    // isHidden reads the dot's own flag, so this also works before the window is on screen, when
    // isVisible would be false for both dots.
    if (other && !other->isHidden())
        other->hide();
    if (shown && shown->isHidden())
        shown->show();
}

} // namespace keyboard

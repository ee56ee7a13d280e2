#pragma once
// The font dialog behind a small interface: the program asks for a font with a preset name and size and
// gets back the chosen name and size, or nothing for "Cancel". Tests install a chooser of their own.
#include <QFont>
#include <QString>
#include <functional>

class QWidget;

namespace fontdialog {

struct Choice {
    bool ok = false;   // false: the dialog was cancelled
    QString name;      // the chosen family
    double size = 0;   // the chosen size in points
};

using Chooser = std::function<Choice(QWidget* parent, const QString& name, double size, const QString& title)>;

// Shows the font dialog (screen and printer fonts, with the effects section) preset with `name` and `size`.
// The chosen name comes back as it is to be stored (storedname).
Choice choose(QWidget* parent, const QString& name, double size, const QString& title);

// The name to store for the family `chosen` in the dialog, the dialog preset with `preset`: without the
// dialog's foundry suffix ("P052 [UKWN]" is "P052"), and, for the installed font that one of the program's
// substituted names is drawn with here ("P052" for "Book Antiqua"), that name: `preset` first, then the
// others. Any other family is stored as picked.
QString storedname(const QString& chosen, const QString& preset);

// The regular style of an installed family (upright, normal weight, normal width): the style the program
// draws its boxes in, and the one a family comes with when it is picked in the dialog.
QString regularstyle(const QString& family);

// The font the dialog opens on for a stored name and size: the installed family the name is drawn with, in
// its regular style.
QFont presetfont(const QString& name, double size);

// Installs (or, with an empty function, removes) a chooser in place of the system's dialog; returns the
// previous one.
Chooser setchooser(Chooser chooser);

class ScopedChooser {
public:
    explicit ScopedChooser(Chooser c) : previous_(setchooser(std::move(c))) {}
    ~ScopedChooser() { setchooser(std::move(previous_)); }
    ScopedChooser(const ScopedChooser&) = delete;
    ScopedChooser& operator=(const ScopedChooser&) = delete;

private:
    Chooser previous_;
};

} // namespace fontdialog

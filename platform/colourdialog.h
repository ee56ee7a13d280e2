#pragma once
// Choosing a colour. The program asks through the colour dialog; tests install a chooser that answers
// without one.
#include <QColor>
#include <functional>
#include <optional>

class QWidget;

namespace colourdialog {

// Answers the colour dialog: the chosen colour, or nothing for "Cancel".
using Chooser = std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;

// Shows the colour dialog (or asks the installed chooser), starting at `initial`.
std::optional<QColor> choose(QWidget* parent, const QColor& initial = Qt::white);

// Installs (or, with an empty function, removes) the chooser; returns the previous one.
Chooser setchooser(Chooser chooser);

// A colour as the Windows colour dialog reports it: &H00bbggrr (red in the lowest byte).
inline unsigned int tobgr(const QColor& c)
{
    return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16;
}

} // namespace colourdialog

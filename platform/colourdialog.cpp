/*
 * Answers a colour request from the installed chooser when there is one, otherwise from a modal Qt
 * dialog; both functions share the one chooser slot.
 */
#include "platform/colourdialog.h"

#include "platform/modal.h"

#include <QColorDialog>

namespace colourdialog {

namespace {
Chooser& installed()
{
    static Chooser c;
    return c;
}
} // namespace

std::optional<QColor> choose(QWidget* parent, const QColor& initial)
{
    if (installed())
        return installed()(parent, initial);
    QColorDialog dialog(initial, parent);
    dialog.setWindowTitle(QStringLiteral("Color"));
    if (modal::exec(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

Chooser setchooser(Chooser chooser)
{
    // Taken out before the slot is overwritten, so the caller can restore it.
    Chooser previous = std::move(installed());
    installed() = std::move(chooser);
    return previous;
}

} // namespace colourdialog

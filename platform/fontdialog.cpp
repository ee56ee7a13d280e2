#include "platform/fontdialog.h"

#include <QFontDialog>

namespace {
fontdialog::Chooser& installed()
{
    static fontdialog::Chooser chooser;
    return chooser;
}
} // namespace

namespace fontdialog {

Chooser setchooser(Chooser chooser)
{
    Chooser previous = std::move(installed());
    installed() = std::move(chooser);
    return previous;
}

Choice choose(QWidget* parent, const QString& name, double size, const QString& title)
{
    if (const Chooser c = installed())
        return c(parent, name, size, title);
    QFont preset(name);
    if (size > 0)
        preset.setPointSizeF(size);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, preset, parent, title);
    Choice choice;
    choice.ok = ok;
    if (ok) {
        choice.name = f.family();
        choice.size = f.pointSizeF();
    }
    return choice;
}

} // namespace fontdialog

#include "platform/fontdialog.h"

#include "platform/appsetup.h"
#include "platform/modal.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QRegularExpression>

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

QString installedfamily(const QString& name)
{
    return QFontInfo(QFont(name)).family();
}

QString storedname(const QString& chosen, const QString& preset)
{
    // "P052 [UKWN]": the dialog (and the font matcher) name the foundry when a family comes from several.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    const auto bare = [](QString name) { return name.remove(foundry); };
    const QString family = bare(chosen);
    // A stored name comes back only for the family it is drawn with here; any other family, even one that
    // could stand in for it on another machine, is stored as picked.
    const auto standsfor = [&](const QString& name) {
        if (name.isEmpty())
            return false;
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        return !QFont::substitutes(name).isEmpty() && family.compare(bare(installedfamily(name)), Qt::CaseInsensitive) == 0;
    };
    if (standsfor(preset))
        return preset;
    for (const appsetup::FontStandIn& f : appsetup::fontstandins())
        if (standsfor(f.name))
            return f.name;
    return family;
}

QFont presetfont(const QString& name, double size)
{
    // The font actually shown for the name: a stored name such as "Book Antiqua" is not installed, and the
    // dialog would otherwise fall back to an unrelated family.
    QFont preset(installedfamily(name));
    if (size > 0)
        preset.setPointSizeF(size);
    // Named by its style: a font without one opens the dialog on the first style it lists that it cannot
    // match by name, often an italic. The style is the one the font matcher draws the plain font with.
    const QString regular = QFontInfo(preset).styleName();
    if (!regular.isEmpty())
        preset.setStyleName(regular);
    return preset;
}

Choice choose(QWidget* parent, const QString& name, double size, const QString& title)
{
    Choice choice;
    if (const Chooser c = installed()) {
        choice = c(parent, name, size, title);
    } else {
        QFontDialog dialog(presetfont(name, size), parent);
        dialog.setWindowTitle(title);
        choice.ok = modal::exec(dialog) == QDialog::Accepted;
        const QFont f = dialog.selectedFont();
        if (choice.ok) {
            choice.name = f.family();
            choice.size = f.pointSizeF();
        }
    }
    if (choice.ok)
        choice.name = storedname(choice.name, name);
    return choice;
}

} // namespace fontdialog

#include "platform/fontdialog.h"

#include "platform/appsetup.h"
#include "platform/modal.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QRegularExpression>

namespace {
fontdialog::Chooser& installed()
{
    static fontdialog::Chooser chooser;
    return chooser;
}
QStringList listed(const QListView& list)
{
    QStringList items;
    for (int r = 0; r < list.model()->rowCount(); ++r)
        items << list.model()->index(r, 0).data().toString();
    return items;
}

// The dialog keeps the style it shows when another family is picked in it, and when the family has no
// style of that name it takes the first one it lists, often a bold or an italic one. A family picked
// comes with its regular style instead, as the dialog opened. The dialog's own lists are found by what
// they hold: the style list lists the styles of the family the family list shows.
void pickregularstyles(QFontDialog& dialog)
{
    const QList<QListView*> lists = dialog.findChildren<QListView*>();
    for (QListView* families : lists)
        for (QListView* styles : lists) {
            const QModelIndex family = families->currentIndex();
            if (families == styles || !family.isValid() || !families->selectionModel())
                continue;
            const QStringList items = listed(*styles);
            if (items.isEmpty() || items != QFontDatabase::styles(family.data().toString()))
                continue;
            // After the dialog's own handling of the change, which has filled the style list.
            QObject::connect(families->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
                             [styles](const QModelIndex& current) {
                                 if (!current.isValid())
                                     return;   // the list refilled (another writing system)
                                 const QString regular = fontdialog::regularstyle(current.data().toString());
                                 const int row = listed(*styles).indexOf(regular);
                                 if (row >= 0)
                                     styles->setCurrentIndex(styles->model()->index(row, 0));
                             });
            return;
        }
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

QString regularstyle(const QString& family)
{
    // The style the font matcher draws the plain family with; a family named with its foundry ("P052
    // [urw]"), as the dialog lists some, is matched as that foundry's.
    const QString style = QFontInfo(QFont(family)).styleName();
    const QStringList styles = QFontDatabase::styles(family);
    if (styles.isEmpty() || styles.contains(style))
        return style;
    // Else the style named as the regular one, or the first that is upright and of normal weight.
    for (const char* name : {"Regular", "Book", "Roman", "Normal"})
        if (styles.contains(QLatin1String(name)))
            return QLatin1String(name);
    for (const QString& s : styles) {
        const QFont f = QFontDatabase::font(family, s, 12);
        if (f.style() == QFont::StyleNormal && f.weight() == QFont::Normal)
            return s;
    }
    return style;
}

QFont presetfont(const QString& name, double size)
{
    // The font actually shown for the name: a stored name such as "Book Antiqua" is not installed, and the
    // dialog would otherwise fall back to an unrelated family.
    QFont preset(installedfamily(name));
    if (size > 0)
        preset.setPointSizeF(size);
    // Named by its style: a font without one opens the dialog on the first style it lists that it cannot
    // match by name, often an italic.
    const QString regular = regularstyle(preset.family());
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
        pickregularstyles(dialog);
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

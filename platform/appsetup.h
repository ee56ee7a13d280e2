#pragma once
// Sets up the application before any window opens: name, style, and the fonts the program's settings
// and windows name ("Book Antiqua", "MS Sans Serif", "Times New Roman", "Courier New") mapped to installed
// fonts of the same kind. main() and every test that shows windows call it once, after creating the
// QApplication.
#include <QList>
#include <QString>
#include <QStringList>

class QApplication;

namespace appsetup {
void setup(QApplication& app);
// Called by main() before the QApplication is created: in a Wayland session with an X server at hand
// (XWayland) and no platform chosen in QT_QPA_PLATFORM, the program runs through X.
void chooseplatform();
// Called by main() before the QApplication is created: plugins are loaded from the program folder's
// "plugins" folder when it is there (the build makes it: every kind of plugin, but only the image formats
// the program reads), so that the first picture does not load every image library installed.
void pluginfolder();

// The font names the program's settings and windows store, each with the installed fonts that stand in
// for it, best first.
struct FontStandIn {
    QString name;
    QStringList installed;
};
const QList<FontStandIn>& fontstandins();
} // namespace appsetup

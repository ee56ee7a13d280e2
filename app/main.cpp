#include "core/frmdummy.h"
#include "core/frmsplash.h"
#include "core/shared.h"
#include "options/frmoptions.h"
#include "options/frmprogress.h"
#include "platform/appsetup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    appsetup::chooseplatform();
    appsetup::pluginfolder();
    QApplication app(argc, argv);
    appsetup::setup(app);
    installmenus();
    // The program ends when the main window unloads, not when its last visible window closes: the main
    // window is hidden while a module window is open.
    QApplication::setQuitOnLastWindowClosed(false);
    installoptionswindow();
    installprogresswindow();
    auto* splash = new frmsplash;
    splash->show();
    const int result = app.exec();
    delete shared::mainform.data();
    return result;
}

#include "app/builtlibraries.h"
#include "app/windows.h"
#include "core/frmsplash.h"
#include "core/shared.h"
#include "platform/appsetup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    appsetup::chooseplatform();
    appsetup::pluginfolder();
    QApplication app(argc, argv);
    appsetup::setup(app);
    ourlibrary::setbuilt(builtlibraries());
    installwindows();
    // The program ends when the main window unloads, not when its last visible window closes: the main
    // window is hidden while a module window is open.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* splash = new frmsplash;
    splash->show();
    const int result = app.exec();
    delete shared::mainform.data();
    return result;
}

#include "app/builtlibraries.h"
#include "app/windows.h"
#include "core/frmsplash.h"
#include "core/shared.h"
#include "platform/appsetup.h"
#include "platform/onecopy.h"
#include "platform/progfolder.h"

#include <QApplication>

int main(int argc, char** argv)
{
    appsetup::chooseplatform();
    appsetup::pluginfolder();
    QApplication app(argc, argv);
    appsetup::setup(app);
    // One copy per program folder, taken before the user file is read: a second start brings the running
    // copy to the front and ends, writing nothing.
    const OneCopy copy(programfolder());
    if (!copy.first())
        return 0;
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

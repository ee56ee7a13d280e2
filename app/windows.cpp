/*
 * Connects the windows that open others with the code that builds what they open, through registry
 * factories and hook functions. installwindows does the connecting and builds no module or
 * progress window itself: a factory registered here runs when the registry is asked for that
 * window. Module windows come from createmodulewindow by name, while the progress window comes
 * from a library resolved on first request. The menu hooks all lead to the one shared frmdummy.
 */
#include "app/windows.h"

#include "core/frmdummy.h"
#include "core/frmmain.h"
#include "core/shared.h"
#include "core/windowregistry.h"
#include "games/frmgame.h"
#include "modules/frmadvanced.h"
#include "modules/frmbabyletters.h"
#include "modules/frmbasic.h"
#include "modules/frmnumeric.h"
#include "modules/frmtype.h"
#include "modules/moduleframe.h"
#include "options/frmoptions.h"
#include "options/frmprogress.h"
#include "platform/framewindow.h"
#include "platform/modal.h"
#include "platform/ourlibrary.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

QWidget* createmodulewindow(const QString& name, QWidget* parent)
{
    if (name == QLatin1String("frmbasic")) return new frmbasic(parent);
    if (name == QLatin1String("frmtype")) return new frmtype(parent);
    if (name == QLatin1String("frmadvanced")) return new frmadvanced(parent);
    if (name == QLatin1String("frmgame")) return new frmgame(parent);
    if (name == QLatin1String("frmbabyletters")) return new frmbabyletters(parent);
    if (name == QLatin1String("frmnumeric")) return new frmnumeric(parent);
    return nullptr;
}

QString progresslibrarypath()
{
    return ourlibrary::besideprogram(QStringLiteral("libvvprogress.so"));
}

QWidget* createprogresswindow(const QString& path, QWidget* parent)
{
    using Create = QWidget* (*)(QWidget*);
    // The resolved function is kept with the path it came from, so the same path is resolved once
    // and another path is resolved anew. A failure leaves create null, so the next call tries
    // again.
    static QString loadedpath;
    static Create create = nullptr;
    if (!create || loadedpath != path) {
        // The cast is unchecked: the library's function must have exactly the signature of Create,
        // or calling it is undefined.
        create = reinterpret_cast<Create>(ourlibrary::resolve(path, "vvcreateprogresswindow"));
        if (!create)
            return nullptr;
        loadedpath = path;
    }
    return create(parent);
}

void installmenus()
{
    frame::settitlemenuhook([](FrameWindow& w) { frmdummy::instance().popuptitlemenu(w); });
    frmmain::mainmenu = [](frmmain& w) { frmdummy::instance().popupmainmenu(w); };
    modulehooks::basicoptionsmenu = [](moduleframe& w) { frmdummy::instance().popupbasicoptionsmenu(w); };
    modulehooks::insertmenu = [](moduleframe& w) { frmdummy::instance().popupinsertmenu(w); };
    frmbasic::pagemenu = [](frmbasic& w) { frmdummy::instance().popuppagemenu(w); };
    progresshooks::chartmenu = [](QWidget& w) {
        frmdummy& d = frmdummy::instance();
        // The chart menu is shared, so its check mark is taken from the asking window before each
        // popup; a property never set reads as false.
        d.mnucShadow->setChecked(w.property("mnucShadowChecked").toBool());
        d.popupchartmenu(w);
    };
    progresshooks::enableminimize = [](bool enabled) { frmdummy::instance().mnutminimize->setEnabled(enabled); };
}

void installwindows()
{
    for (int i = 0; i < 6; ++i) {
        const QString name = frmmain::modulename(i);
        // The name is captured by value because the factory outlives this pass of the loop.
        windowregistry::setfactory(i, [name](QWidget* parent) { return createmodulewindow(name, parent); });
    }
    installmenus();
    installoptionswindow();
    // Loading a library is the one moment a damaged one could end the program: the learner's work is on
    // disk before it.
    ourlibrary::setbeforeload(&moduleframe::saveopenwork);
    windowregistry::setfactory(windowregistry::progresswindow,
                               [](QWidget* parent) { return createprogresswindow(progresslibrarypath(), parent); });
    modulehooks::progress = [] {
        // The QPointer turns null if the window is destroyed while its dialog runs, which makes
        // the delete below harmless. A null window skips the dialog too.
        QPointer<QWidget> window = windowregistry::create(windowregistry::progresswindow, shared::activeform.data());
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            modal::exec(*dialog);
        delete window.data();
    };
}

#include "platform/modal.h"

#include <QPointer>
#include <QTimer>

namespace {
modal::Installed& current()
{
    static modal::Installed r;
    return r;
}
} // namespace

namespace modal {

Installed setresponder(Responder responder, Mode mode)
{
    Installed previous = std::move(current());
    current() = Installed{std::move(responder), mode};
    return previous;
}

int exec(QDialog& dialog)
{
    if (!current().responder)
        return dialog.exec();
    // Answer through the responder; a copy keeps it alive should it replace itself.
    const Installed r = current();
    if (r.mode == Mode::RealExec) {
        QPointer<QDialog> d(&dialog);
        // The answer comes once the window is active (or after a second without activation), from inside
        // its loop. The timers belong to the dialog: they die with it, whatever the answer did.
        auto* poll = new QTimer(&dialog);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, &dialog, [d, poll, waited = 0, answer = r.responder]() mutable {
            waited += poll->interval();
            if (!d || (!d->isActiveWindow() && waited < 1000))
                return;
            poll->stop();
            if (d->isVisible())
                answer(*d);
            if (d && d->isVisible())
                d->reject();
        });
        poll->start();
        QTimer::singleShot(realexeclimitms, &dialog, [d] {
            if (d && d->isVisible())
                d->reject();
        });
        return dialog.exec();
    }
    dialog.setResult(0);
    dialog.show();
    r.responder(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

} // namespace modal

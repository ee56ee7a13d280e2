#include "platform/modal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {
modal::Installed& current()
{
    static modal::Installed r;
    return r;
}
const char* const ownproperty = "vvwindowofitsown";

bool inuse(const QWidget* w, const QDialog& dialog)
{
    const Qt::WindowType type = w ? w->windowType() : Qt::Widget;
    return w && w != &dialog && w->isVisible() && w->windowHandle() && (type == Qt::Window || type == Qt::Dialog)
        && !modal::windowofitsown(w);
}

// The window `dialog` is modal to.
QWidget* ownerof(const QDialog& dialog)
{
    if (QWidget* parent = dialog.parentWidget(); parent && parent->window()->isVisible() && parent->window()->windowHandle())
        return parent->window(); // the window that asked for it, be it one of its own
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (inuse(w, dialog))
            return w;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all)
        if (inuse(w, dialog))
            return w;
    return nullptr;
}

// Tells the window system whom a dialog belongs to as it is shown: after Qt has made its native window,
// which it makes at the show, in the place the dialog was moved to, and before it is mapped.
// The native window is never asked for earlier: a native window asked of a widget with a parent makes
// every control beside it in that parent a native window of its own (drawn black, or not at all, once the
// window has been put away and shown again), and one made before the dialog is placed starts at the
// screen's corner.
class OwnerAtShow : public QObject {
public:
    OwnerAtShow(QDialog& dialog, QWindow* owner) : QObject(&dialog), owner_(owner) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            QWindow* w = static_cast<QWidget*>(watched)->windowHandle();
            if (w && owner_ && w->transientParent() != owner_)
                w->setTransientParent(owner_);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWindow> owner_;
};

// Modal to its owner's chain of windows only, so that a window of its own stays usable; without an owner
// it stays modal to the whole program, which then shows nothing else.
void placeover(QDialog& dialog)
{
    QWidget* owner = ownerof(dialog);
    if (!owner)
        return;
    dialog.setWindowModality(Qt::WindowModal);
    new OwnerAtShow(dialog, owner->windowHandle());
}

} // namespace

namespace modal {

void setwindowofitsown(QWidget& window)
{
    window.setProperty(ownproperty, true);
}

bool windowofitsown(const QWidget* window)
{
    return window && window->window()->property(ownproperty).toBool();
}

Installed setresponder(Responder responder, Mode mode)
{
    Installed previous = std::move(current());
    current() = Installed{std::move(responder), mode};
    return previous;
}

int exec(QDialog& dialog)
{
    placeover(dialog);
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

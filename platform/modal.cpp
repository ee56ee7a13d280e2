#include "platform/modal.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

// The window a button or key press of the learner goes to, or none for any other event: a core press, or
// an XInput 2 one (XIDeviceEvent, the window at byte 24), as Qt asks pointer events of the server.
xcb_window_t pressedon(const xcb_generic_event_t* e)
{
    switch (e->response_type & ~0x80) {
    case XCB_BUTTON_PRESS:
        return reinterpret_cast<const xcb_button_press_event_t*>(e)->event;
    case XCB_KEY_PRESS:
        return reinterpret_cast<const xcb_key_press_event_t*>(e)->event;
    case XCB_GE_GENERIC: {
        constexpr quint16 xikeypress = 2, xibuttonpress = 4, xitouchbegin = 18;
        static const int xinput = [] {
            const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            xcb_connection_t* c = x11 ? x11->connection() : nullptr;
            if (!c)
                return -1;
            static const char name[] = "XInputExtension";
            xcb_query_extension_reply_t* reply =
                xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
            const int opcode = reply && reply->present ? reply->major_opcode : -1;
            std::free(reply);
            return opcode;
        }();
        const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
        if (ge->extension != xinput
            || (ge->event_type != xikeypress && ge->event_type != xibuttonpress && ge->event_type != xitouchbegin))
            return XCB_NONE;
        xcb_window_t window;
        std::memcpy(&window, reinterpret_cast<const char*>(e) + 24, sizeof window);
        return window;
    }
    default:
        return XCB_NONE;
    }
}

// A modal window minimised on its own leaves the windows it blocks on the screen, where some window
// managers even hand one of them the focus: a window that answers no click and no key, with nothing to say
// why. While the modal window is minimised, a click or a key on a window it blocks, or that window taking
// the focus, brings it back, on top and active; not the focus the window manager hands on as the modal
// window goes down, which is not the learner's doing.
class ComesBack : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ComesBack(QDialog& dialog) : dialog_(&dialog)
    {
        dialog.installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~ComesBack() override { qApp->removeNativeEventFilter(this); }
    ComesBack(const ComesBack&) = delete;
    ComesBack& operator=(const ComesBack&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !dialog_ || !dialog_->isMinimized())
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t target = pressedon(e);
        if (target == XCB_NONE && (e->response_type & ~0x80) == XCB_FOCUS_IN) {
            const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
            const bool handedon = minimised_.isValid() && minimised_.elapsed() < handover;
            if (f->mode != XCB_NOTIFY_MODE_GRAB && f->detail != XCB_NOTIFY_DETAIL_POINTER && !handedon)
                target = f->event;
        }
        if (target != XCB_NONE && blocks(target))
            QMetaObject::invokeMethod(this, [this] { bringback(); }, Qt::QueuedConnection);
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowStateChange && dialog_ && dialog_->isMinimized())
            minimised_.start();
        return false;
    }

private:
    // The window manager hands the focus on within moments of the modal window going down; a learner's
    // click or switch takes longer.
    static constexpr qint64 handover = 500;

    // Whether the native window `id` is one of the program's windows that the dialog blocks.
    bool blocks(xcb_window_t id) const
    {
        QWindow* own = dialog_->windowHandle();
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (w == own || !w->handle() || w->winId() != id || !w->isVisible())
                continue;
            if (dialog_->windowModality() != Qt::WindowModal) {
                const QWidgetList all = QApplication::topLevelWidgets();
                return std::none_of(all.cbegin(), all.cend(),
                                    [w](const QWidget* t) { return t->windowHandle() == w && modal::windowofitsown(t); });
            }
            for (QWindow* p = own ? own->transientParent() : nullptr; p; p = p->transientParent())
                if (p == w)
                    return true;
        }
        return false;
    }

    void bringback()
    {
        if (!dialog_ || !dialog_->isVisible() || !dialog_->isMinimized())
            return;
        dialog_->showNormal();
        dialog_->raise();
        dialog_->activateWindow();
    }

    QPointer<QDialog> dialog_;
    QElapsedTimer minimised_;
};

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
    const ComesBack back(dialog);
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

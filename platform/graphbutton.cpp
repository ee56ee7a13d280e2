#include "platform/graphbutton.h"

#include "platform/art.h"
#include "platform/vbfunc.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace frame {

QCursor handcursor()
{
    static const QCursor cursor = [] {
        const QPixmap hand = artpixmap(QStringLiteral("frame-hand"));
        return hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 9, 1);
    }();
    return cursor;
}

} // namespace frame

// ---- HoverLook

bool HoverLook::enter()
{
    if (inside_)
        return false;
    inside_ = true;
    hovered_ = true;
    return true;
}

void HoverLook::leave()
{
    inside_ = false;
    hovered_ = false;
}

bool HoverLook::focusin(bool sound)
{
    hovered_ = true;
    return sound;
}

void HoverLook::focusout()
{
    hovered_ = false;
}

bool HoverLook::move(int x, int y, int w, int h)
{
    if (x >= 0 && x <= w && y >= 0 && y <= h)
        return enter();
    leave();
    return false;
}

// ---- HoverControl

void HoverControl::after(bool wasHovered, bool playsound, Trap trap)
{
    frame::trapped(trap, [&] {
        if (look.hovered() != wasHovered)
            lookupdated();
        if (playsound && sound)
            sound();
    });
}

void HoverControl::hoverenter()
{
    if (!hovers)
        return;
    const bool was = look.hovered();
    after(was, look.enter(), hovertrap);
}

void HoverControl::hoverleave()
{
    if (!hovers)
        return;
    const bool was = look.hovered();
    look.leave();
    after(was, false, hovertrap);
}

void HoverControl::hovermove(const QPoint& pos, const QSize& size)
{
    if (!hovers)
        return;
    const bool was = look.hovered();
    after(was, look.move(pos.x(), pos.y(), size.width(), size.height()), hovertrap);
}

// Switching to another window or opening a menu does not take the focus from a control as far as the
// program is concerned: the control keeps its look, and gets nothing when its window is active again.
void HoverControl::hoverfocusin(Qt::FocusReason reason)
{
    if (keptfocus_ && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)) {
        keptfocus_ = false;
        return;
    }
    keptfocus_ = false;
    if (!focuslook)
        return;
    const bool was = look.hovered();
    after(was, look.focusin(focussound), focustrap);
}

void HoverControl::hoverfocusout(Qt::FocusReason reason)
{
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        keptfocus_ = true;
        return;
    }
    if (!focuslook)
        return;
    const bool was = look.hovered();
    look.focusout();
    after(was, false, focustrap);
}

// While another window was in front, its window may have moved the focus on (a module window puts it in
// its typing box as the options window closes): the control no longer holds the focus, and turns normal.
void HoverControl::hoveractivated(bool holdsfocus)
{
    if (!keptfocus_ || holdsfocus)
        return;
    keptfocus_ = false;
    if (!focuslook)
        return;
    const bool was = look.hovered();
    look.focusout();
    after(was, false, focustrap);
}

// ---- GraphButton

GraphButton::GraphButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // No button is a default one: Enter presses only the button that holds the focus (keyPressEvent).
    setAutoDefault(false);
    setDefault(false);
    setMouseTracking(true);
    setCursor(frame::handcursor());
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

QColor GraphButton::colour() const
{
    return vbcolor(look.hovered() ? colours::hovered : colours::window);
}

bool GraphButton::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        hoveractivated(window()->focusWidget() == this);
    return QPushButton::event(e);
}

void GraphButton::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    hoverenter();
}

void GraphButton::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    hoverleave();
}

void GraphButton::mouseMoveEvent(QMouseEvent* e)
{
    QPushButton::mouseMoveEvent(e);
    hovermove(e->position().toPoint(), size());
}

void GraphButton::focusInEvent(QFocusEvent* e)
{
    QPushButton::focusInEvent(e);
    hoverfocusin(e->reason());
}

void GraphButton::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    hoverfocusout(e->reason());
}

void GraphButton::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // At the press, as a desktop's focused button does; a held key does not press it again. The
        // release goes to whatever holds the focus then, which leaves a key pressed elsewhere alone.
        e->accept();
        if (!e->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void GraphButton::lookupdated()
{
    update();
    emit lookchanged(look.hovered());
}

void GraphButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool down = isDown();
    const QColor face = colour();
    p.fillRect(rect(), face);
    // A raised edge, sunk while pressed.
    const QColor light = face.lighter(150);
    const QColor dark = face.darker(170);
    p.setPen(down ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());

    const QRect content = rect().translated(down ? 1 : 0, down ? 1 : 0);
    if (!icon().isNull()) {
        const QSize want = iconSize().boundedTo(size() - QSize(2, 2));
        const QPixmap pm = icon().pixmap(want, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const QSize s = pm.deviceIndependentSize().toSize();
        p.drawPixmap(QPoint(content.x() + (width() - s.width()) / 2, content.y() + (height() - s.height()) / 2), pm);
    }
    if (!text().isEmpty()) {
        p.setFont(font());
        if (!isEnabled()) {
            // Disabled: engraved grey text, as the system draws it.
            p.setPen(face.lighter(140));
            p.drawText(content.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
            p.setPen(face.darker(160));
        } else {
            p.setPen(Qt::black);
        }
        p.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    if (hasFocus() && focuslook && width() > 30 && height() > 20) {
        QPen pen(QColor(0, 0, 0, 140), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -4.5, -4.5));
    }
}

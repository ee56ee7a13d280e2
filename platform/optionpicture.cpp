/*
 * Turns Qt's pointer, focus and activation events into HoverControl calls, whose look decides
 * which of the two pixmaps is painted. A change of look comes back through lookupdated, which
 * repaints and tells listeners. Clicks and the Space key do not pass through the look: they leave
 * directly as signals.
 */
#include "platform/optionpicture.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

OptionPicture::OptionPicture(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(frame::handcursor());
}

void OptionPicture::setpictures(const QPixmap& normal, const QPixmap& hovered)
{
    imgopt1 = normal;
    imgopt = hovered;
    // A null normal picture leaves the size as it was. The size is in device-independent pixels: a
    // 200 by 100 pixmap with a pixel ratio of 2 gives 100 by 50.
    if (!normal.isNull())
        resize(normal.deviceIndependentSize().toSize());
    update();
}

bool OptionPicture::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        hoveractivated(window()->focusWidget() == this);
    return QWidget::event(e);
}

void OptionPicture::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    hoverenter();
}

void OptionPicture::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    hoverleave();
}

void OptionPicture::mouseMoveEvent(QMouseEvent* e)
{
    hovermove(e->position().toPoint(), size());
}

void OptionPicture::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        pressed_ = true;
        setFocus(Qt::MouseFocusReason);
    } else if (e->button() == Qt::RightButton) {
        emit rightclicked();
    }
}

void OptionPicture::mouseReleaseEvent(QMouseEvent* e)
{
    // A release counts only after a left press here; dragging off the picture before letting go
    // cancels the click.
    if (e->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (rect().contains(e->position().toPoint()))
        emit clicked();
}

void OptionPicture::keyReleaseEvent(QKeyEvent* e)
{
    // A held key can send repeated releases; only the real one counts.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat())
        emit spacereleased();
    QWidget::keyReleaseEvent(e);
}

void OptionPicture::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    hoverfocusin(e->reason());
}

void OptionPicture::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    hoverfocusout(e->reason());
}

void OptionPicture::lookupdated()
{
    update();
    emit lookchanged(look.hovered());
}

void OptionPicture::paintEvent(QPaintEvent*)
{
    const QPixmap& pm = picture();
    if (pm.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, pm);
}

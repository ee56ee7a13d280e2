#include "platform/combobox.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QLineEdit>

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    // A name picked from the list (by the pointer or by the arrow keys) is shown selected. The box also
    // reports a typed name that matches a listed one as chosen when it loses the focus: that is no pick,
    // and the name being typed stays as it is.
    connect(this, &QComboBox::activated, this, [this] {
        if (losingfocus_)
            return;
        typing_ = false;
        selectall();
    });
}

void ComboBox::settle()
{
    typing_ = false;
}

void ComboBox::selectall()
{
    if (QLineEdit* edit = lineEdit())
        edit->selectAll();
}

void ComboBox::takefocus()
{
    setFocus(Qt::OtherFocusReason);
    selectall();
}

void ComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        selectall();
        break;
    case Qt::ActiveWindowFocusReason:
        // The window is active again with the focus here. A click on the text that activated the window
        // has placed the caret already (the press comes before the activation); that stays. So does a name
        // the learner was typing when another program took the focus: they go on where they left off.
        if (!clicked_ && !(typing_ && leftprogram_))
            selectall();
        break;
    default:
        break;
    }
    clicked_ = false;
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    clicked_ = false;
    // The window the focus went to is active by now: none of the program's when another program took it.
    leftprogram_ = e->reason() == Qt::ActiveWindowFocusReason && !QApplication::activeWindow();
    losingfocus_ = true;
    QComboBox::focusOutEvent(e);
    losingfocus_ = false;
}

void ComboBox::childEvent(QChildEvent* e)
{
    // The edit field of an editable box is made when the box becomes editable; it is watched from its first
    // showing (when it is polished), before any click can reach it.
    if (e->polished())
        if (auto* edit = qobject_cast<QLineEdit*>(e->child())) {
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textEdited, this, [this] { typing_ = true; });
        }
    QComboBox::childEvent(e);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && watched == lineEdit())
        clicked_ = true;
    return QComboBox::eventFilter(watched, e);
}

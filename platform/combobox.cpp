#include "platform/combobox.h"

#include <QFocusEvent>
#include <QLineEdit>

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {}

void ComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        if (QLineEdit* edit = lineEdit())
            edit->selectAll();
        break;
    default:
        break;
    }
}

#pragma once
// The program's combo box. An editable one selects its whole text whenever it takes the focus from the
// keyboard or from code (Tab, an access key, a window's own setFocus() such as the main window's F4), so
// that a name typed next replaces the one shown, as the system's combo box did; a click on its text places
// the caret there instead. Coming back with its window, or from its own list, changes nothing.
// Every editable combo box of the program is one of these.
#include <QComboBox>

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* e) override;
};

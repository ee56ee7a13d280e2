#pragma once
// The program's combo box. An editable one selects its whole text whenever it takes the focus other than by
// a click on it: from the keyboard or from code (Tab, an access key, a window's own takefocus() such as the
// main window's F4), and when its window is active again with the focus in it (after a message box or the
// About window closes), so that a name typed next replaces the one shown, as the system's combo box did. A
// name picked from its list is left selected for the same reason. A click on its text places the caret
// there instead, even the click that brings its window back; closing its list without a pick changes nothing.
// Every editable combo box of the program is one of these.
#include <QComboBox>

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Takes the focus as code gives it and selects the whole text, whether or not the box holds the focus
    // already.
    void takefocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void childEvent(QChildEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void selectall();
    bool clicked_ = false;   // its text was clicked since it last lost the focus
};

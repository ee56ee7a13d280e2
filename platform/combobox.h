#pragma once
// The program's combo box. An editable one selects its whole text whenever it takes the focus other than by
// a click on it: from the keyboard or from code (Tab, an access key, a window's own takefocus() such as the
// main window's F4), and when its window is active again with the focus in it after a window of the program
// closes (a message box, the About window), so that a name typed next replaces the one shown, as the
// system's combo box did. A name picked from its list is left selected for the same reason. Its window made
// active again from outside the program (the taskbar, Alt+Tab, another program's window closing) selects the
// text only when it is a name to be replaced (the loaded one, one picked from the list, or one the program
// took: settle()), never a name the learner is typing, which stays as it was with its caret. A click on its
// text places the caret there instead, even the click that brings its window back; closing its list without
// a pick changes nothing. Every editable combo box of the program is one of these.
#include <QComboBox>

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Takes the focus as code gives it and selects the whole text, whether or not the box holds the focus
    // already.
    void takefocus();
    // The text shown is one the program took (a typed name made the current user): from now on it is a
    // name to be replaced, no longer one being typed.
    void settle();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void childEvent(QChildEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void selectall();
    bool clicked_ = false;       // its text was clicked since it last lost the focus
    bool typing_ = false;        // the text shown is one the learner typed, neither picked nor settled since
    bool leftprogram_ = false;   // it lost the focus to another program, not to a window of this one
    bool losingfocus_ = false;   // inside its focus-out handling
};

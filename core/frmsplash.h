#pragma once
// The start-up window: the program's picture with its version and the maker's links. After 3000 ms, on
// "OK" (a click, or Space while it holds the focus) it shows the main window and goes away.
#include "platform/framewindow.h"

class QTimer;

class frmsplash : public FrameWindow {
    Q_OBJECT
public:
    explicit frmsplash(QWidget* parent = nullptr);

    QTimer* Timer1 = nullptr;
    GraphButton* cmbok = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblurl = nullptr;
    QLabel* lblcontact = nullptr;

    void Form_Load();
    // Shows the main window (its load runs inside this step) and unloads the start-up window; once only.
    void cmbok_Click();
    void Timer1_Timer();
    void lblurl_Click();
    void lblcontact_Click();

    static QString screennotice();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool goneon_ = false;
};

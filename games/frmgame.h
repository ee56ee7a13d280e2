#pragma once
// The typing games window: "Duckling", "Invaders", "Bombers" and "Baloones", in which targets carrying
// words move over a playfield and the player shoots a target by typing its word. The games themselves are
// `gamelogic`; this window shows them, drives their three timers and passes on what the player does.
#include "games/gamelogic.h"
#include "modules/moduleframe.h"

#include <QTimer>

class QLabel;

class frmgame : public moduleframe {
    Q_OBJECT
    // The Basic Options menu's "Options" and "Progress" reach this window's own option pictures.
    Q_CLASSINFO("optionspicopt", "3")
    Q_CLASSINFO("progresspicopt", "0")
public:
    explicit frmgame(QWidget* parent = nullptr);
    ~frmgame() override;

    static const QStringList games;

    QWidget* pic = nullptr;      // the playfield
    QWidget* pnl1 = nullptr;     // the panel of the typing box, inside the playfield
    QLabel* lbllessonno = nullptr;
    QLabel* lbllesson = nullptr;
    QLabel* lblaccu = nullptr;
    QLabel* lbltime = nullptr;
    QLabel* lblwpm = nullptr;
    QLabel* lblkeypm = nullptr;
    QTimer Timer1, Timer2, Timer3;

    gamelogic logic;

    // The option pictures, in this window's own order: 0 progress, 1 help, 2 close, 3 options, 4 start,
    // 5 pause and resume, 6 stop.
    void picopt_Click(int Index) override;
    // 0 level down, 1 level up (the game starts again at the new level).
    void cmbnav_Click(int Index) override;
    void comname_Click();

    // The typing box's key events.
    void rttype_KeyPress(int& KeyAscii);
    void rttype_KeyUp(int& KeyCode, int& Shift);

    // The three timers' ticks.
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

    // Brings the real timers, the labels and the playfield in line with the games.
    void sync();

    // This window has no keyboard shortcuts.
    bool Form_KeyDown(int KeyCode, int Shift) override;

protected:
    void Form_Load() override;
    void loadlayout() override {}
    void replacelesson(const QString&) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildcontrols();
    void selectgame();
    void showlevel();
};

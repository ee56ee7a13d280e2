#pragma once
// The typing practice window: drills of lessons typed with the next key shown on a keyboard picture and
// the finger to use on two hand pictures.
#include "modules/moduleframe.h"
#include "modules/typingengine.h"

#include <QDateTime>
#include <memory>

class KeyboardPicture;
class QLabel;
namespace keyboard {
class FingerGuide;
class KeyboardDisplay;
} // namespace keyboard

class frmtype : public moduleframe {
    Q_OBJECT
public:
    explicit frmtype(QWidget* parent = nullptr);
    ~frmtype() override;

    // The seven drills, by drill number (`usercourse`).
    static const QStringList drills;

    QLabel* lbllesson = nullptr;
    QLabel* lblaccu = nullptr;
    QLabel* lbltime = nullptr;
    QLabel* lblwpm = nullptr;
    QLabel* lblkeypm = nullptr;
    QWidget* Picture1 = nullptr;
    KeyboardPicture* pickey = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* imglt = nullptr;
    QLabel* imgrt = nullptr;

    typingengine engine;
    QString& lessontext = engine.lessontext;
    QDateTime endtime;

    void cmbnav_Click(int Index) override;
    void comname_Click();
    // Shows lesson n of the drill; false when it failed (the error box has been shown).
    bool loadlesson(int n);
    void loadlayout() override;

    // The lesson result: shows time, keys and words per minute and accuracy, appends to the running lists.
    void calcresult();
    int getaccuracy();

    // The keyboard picture and the finger guide.
    void showkey(const QString& str1);
    void gethand(const QString& str1);
    void showfinger(const QString& str1);

    // The typing box's key events.
    void rttype_KeyDown(int& KeyCode, int& Shift);
    void rttype_KeyPress(int& KeyAscii);
    void rttype_KeyUp(int& KeyCode, int& Shift);

protected:
    void Form_Load() override;
    void replacelesson(const QString& text) override;

private:
    // Selects a drill in the list from code (its click then finds no change).
    void setdrill(int index);
    // Switches to a drill at lesson 0 without asking.
    void forcedrill(int index);
    // After a failed load: a course or lesson the drill does not have gives way to lesson 0 of the drill
    // that suits the keyboard.
    void recoverposition();
    void buildcontrols();

    std::unique_ptr<keyboard::KeyboardDisplay> keydisplay_;
    std::unique_ptr<keyboard::FingerGuide> fingers_;
};

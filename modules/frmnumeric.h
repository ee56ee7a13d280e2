#pragma once
// The numeric keypad window: drills of keypad lessons typed with the next key and the pressed key shown on
// a keypad picture and the finger to use on the right hand. A finished lesson shows its result and waits
// for Enter, which moves on to the next lesson at any time.
#include "modules/moduleframe.h"
#include "modules/typingengine.h"

#include <QDateTime>
#include <memory>

class KeyboardPicture;
class QLabel;
namespace keyboard {
class KeypadDisplay;
} // namespace keyboard

class frmnumeric : public moduleframe {
    Q_OBJECT
public:
    explicit frmnumeric(QWidget* parent = nullptr);
    ~frmnumeric() override;

    // The four drills, by drill number (`numericcourse`).
    static const QStringList drills;

    QLabel* lbllesson = nullptr;
    QLabel* lblaccu = nullptr;
    QLabel* lbltime = nullptr;
    QLabel* lblwpm = nullptr;
    QLabel* lblkeypm = nullptr;
    QLabel* lblenter = nullptr;
    KeyboardPicture* pickey = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* imglt = nullptr;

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

    // The typing box's key events.
    void rttype_KeyDown(int& KeyCode, int& Shift);
    void rttype_KeyPress(int& KeyAscii);
    void rttype_KeyUp(int& KeyCode, int& Shift);

protected:
    void Form_Load() override;
    void replacelesson(const QString& text) override;

private:
    // The keypad picture and the finger guide: the next key, the pressed key (the character of its key
    // code), the finger for the next key.
    void showkey(const QString& text);
    void gethand(const QString& str1);
    void showfinger(const QString& text);

    // Selects a drill in the list from code (its click then finds no change).
    void setdrill(int index);
    // After a failed load: a drill or lesson that does not exist gives way to lesson 0 of the first drill.
    void recoverposition();
    void buildcontrols();

    std::unique_ptr<keyboard::KeypadDisplay> keypad_;
};

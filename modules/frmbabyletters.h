#pragma once
// The kids' typing window: capital letters, digits, small letters, colour names and short words, each
// shown with its picture, spoken aloud, and typed with its first key lit on a big keyboard picture.
#include "modules/moduleframe.h"
#include "modules/typingengine.h"

#include <QDateTime>
#include <memory>

class KeyboardPicture;
class QLabel;
namespace keyboard {
class KeyboardDisplay;
} // namespace keyboard

// One item of a kids' drill: its text (the line without blanks at both ends) and the program paths of
// its picture and its spoken form. Raises "Bad file name or number" for a text that would lead out of
// the picture and sound folders.
struct KidsItem {
    QString text;
    QString picture; // "\baby\A.gif", in "Small Letters" "\baby\a1.gif"
    QString sound;   // "\sound\A.wav"
};
KidsItem kidsitem(int drill, const QString& line);

class frmbabyletters : public moduleframe {
    Q_OBJECT
public:
    explicit frmbabyletters(QWidget* parent = nullptr);
    ~frmbabyletters() override;

    // The five drills, by drill number (`kidscourse`); "Words" is the one with a minimum accuracy.
    static const QStringList drills;
    static constexpr int wordsdrill = 4;

    QLabel* lbllesson = nullptr;
    QLabel* lblaccu = nullptr;
    QLabel* lbltime = nullptr;
    QLabel* lblwpm = nullptr;
    QLabel* lblkeypm = nullptr;
    QWidget* pic2 = nullptr; // the white frame
    QLabel* pic1 = nullptr;  // the item's picture, centred in pic2
    QWidget* Picture1 = nullptr;
    KeyboardPicture* pickey = nullptr;

    typingengine engine;
    QString& lessontext = engine.lessontext;
    QDateTime endtime;

    void comname_Click();
    // Shows item n of the drill: text, picture, keyboard mark and spoken item; false when it failed (the
    // error box has been shown).
    bool loadlesson(int n);
    void loadlayout() override;

    // The item's result: time, keys and words per minute and marks; appended to the running lists.
    void calcresult();
    int getaccuracy();

    // The keyboard picture: the next key and the pressed key.
    void showkey(const QString& str1);
    void gethand(const QString& str1);

    // The typing box's key events.
    void rttype_KeyDown(int& KeyCode, int& Shift);
    void rttype_KeyPress(int& KeyAscii);
    void rttype_KeyUp(int& KeyCode, int& Shift);

protected:
    void Form_Load() override;
    // Own text and text files are not offered here.
    void replacelesson(const QString&) override {}

private:
    // Previous and next item: the buttons, Page Up and Page Down, and a passed item.
    void cmbnav_Click(int Index) override;
    // Selects a drill in the list from code (its click then finds no change).
    void setdrill(int index);
    // After a failed load: a drill or item the lists do not have gives way to item 0 of "Capitals".
    void recoverposition();
    void buildcontrols();
    // The last item index of the drill read.
    static int lastitem();

    std::unique_ptr<keyboard::KeyboardDisplay> keydisplay_;
};

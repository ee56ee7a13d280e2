#pragma once
// The basic-lessons window: a beginner's course of 22 illustrated pages in a Qwerty and a Dvorak set. The
// pages 7 to 21 carry a practice line, typed with the next key shown on a small keyboard; typing it well
// enough, or turning the page, moves on, and going on past the last page completes the basic lessons.
#include "modules/lessoncolumnlayout.h"
#include "modules/moduleframe.h"
#include "modules/typingengine.h"

#include <QList>
#include <QRect>
#include <functional>
#include <memory>

class KeyboardPicture;
class QLabel;
namespace keyboard {
class KeyboardDisplay;
} // namespace keyboard

// Where the window's controls stand (pixels of the 900 x 600 window); the picture generator draws the
// background's captions and frames around them.
namespace frmbasiclayout {
// The shared left column: comname, lbllswt, lblkywt, cmbnav0, lbllessonno, cmbnav1.
using namespace lessoncolumnlayout;
constexpr QRect lbllesson{12, 146, 128, 24};
constexpr QRect picopt(int i) { return {10 + (i % 2) * 68, 244 + (i / 2) * 76, 62, 70}; }
// The page fills the right of the window; on practice pages it leaves the lower part to the practice
// panel and the small keyboard.
constexpr QRect rt{156, 44, 736, 548};
constexpr QRect rtpractice{156, 44, 736, 262};
constexpr QRect pnl1{156, 312, 736, 122};
constexpr QRect rtlesson{8, 8, 720, 50};  // inside pnl1
constexpr QRect rttype{8, 64, 720, 50};   // inside pnl1
constexpr QRect pickey{303, 442, 442, 149};
} // namespace frmbasiclayout

class frmbasic : public moduleframe {
    Q_OBJECT
public:
    explicit frmbasic(QWidget* parent = nullptr);
    ~frmbasic() override;

    // The two lesson sets, by set number (`usercourse`); the Dvorak one's text ends with a blank.
    static const QStringList lessonsets;
    static constexpr int pagecount = 22;

    // The page menu, popped by a right click on the page (it acts on the window by name).
    static inline std::function<void(frmbasic& window)> pagemenu;

    QLabel* lbllessonno = nullptr;
    QLabel* lbllesson = nullptr;
    RoundedBar* lbllswt = nullptr;
    richtextbox* rt = nullptr;
    QWidget* pnl1 = nullptr;
    KeyboardPicture* pickey = nullptr;

    typingengine engine;
    QString& lessontext = engine.lessontext;

    // 0 previous page, 1 next page; a failed page turn shows the error box.
    void cmbnav_Click(int Index) override;
    // The lesson set chosen in `comname`.
    void comname_Click();
    // The page menu's lesson-set items: set `Index` from its first page, without the keyboard question;
    // errors end it silently.
    void mnubbasiclessons_Click(int Index);
    void loadlayout() override;
    int getaccuracy();

    // The practice line's size: the design size, or smaller for a line that would not fit its box in the
    // user's font, so that every line is seen whole.
    static constexpr int practicepixels = 22;
    static constexpr int minpracticepixels = 9;
    // The width the practice boxes give their text, in pixels.
    int practiceroom() const;

    // The small keyboard: next key and pressed key.
    void showkey(const QString& str1);
    void gethand(const QString& str1);

    // The typing box's key events.
    void rttype_KeyDown(int& KeyCode, int& Shift);
    void rttype_KeyPress(int& KeyAscii);
    void rttype_KeyUp(int& KeyCode, int& Shift);

    // The pictures placed into a page, by the page file's bare name ("2.btf"): each picture's name (its
    // file is "\basicpics\<name>.gif") and the character position it goes to, with the page's earlier
    // pictures already in place. Names are compared exactly; other pages have none.
    struct PagePicture {
        QString picture;
        int position;
    };
    static QList<PagePicture> pagepictures(const QString& name);

protected:
    void Form_Load() override;
    // The basic lessons have no own text or text file.
    void replacelesson(const QString&) override {}
    bool focusafteroptions() const override { return false; }

private:
    // The page turns, raising their errors to the caller.
    void navigate(int Index);
    void loadpage(int page);
    void loadpictures(const QString& name);
    void setlessonset(int index);
    void buildcontrols();
    void fitpracticeline(const QString& line);

    std::unique_ptr<keyboard::KeyboardDisplay> keydisplay_;
};

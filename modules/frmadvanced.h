#pragma once
// The typing tests window: four tests of longer texts (sentences, paragraphs, accounts, code) typed in large
// boxes, with the result of the last text and its number of wrong characters. No keyboard picture and no
// hands; the learner's own text (F5) and a text file (F6) have option pictures of their own here.
#include "modules/lessoncolumnlayout.h"
#include "modules/moduleframe.h"
#include "modules/typingengine.h"

#include <QDateTime>
#include <QRect>

class QLabel;

// Where the tests window's controls stand (pixels of the 900 x 600 window). The window places its controls
// here and the picture generator draws the captions and frames of the background around them.
namespace frmadvancedlayout {

// The shared left column: comname, lbllswt, lblkywt, cmbnav0, lbllessonno, cmbnav1.
using namespace lessoncolumnlayout;
// Option pictures 0 to 5 in three rows of two.
constexpr QRect picopt(int i) { return {10 + (i % 2) * 68, 252 + (i / 2) * 78, 62, 70}; }
// The two boxes, 8940 x 3840 twips each.
constexpr QRect rtlesson{156, 46, 596, 256};
constexpr QRect rttype{156, 316, 596, 256};
// The result column: caption i over value i (Lesson Number, Accuracy, Time Taken, Word per Minute,
// Key per Minute, Errors).
constexpr QRect statcaption(int i) { return {764, 46 + i * 62, 132, 18}; }
constexpr QRect statvalue(int i) { return {770, 66 + i * 62, 120, 28}; }

} // namespace frmadvancedlayout

class frmadvanced : public moduleframe {
    Q_OBJECT
public:
    explicit frmadvanced(QWidget* parent = nullptr);
    ~frmadvanced() override;

    // The four tests, by test number (`usercourse`).
    static const QStringList tests;

    QLabel* lbllesson = nullptr;
    QLabel* lblaccu = nullptr;
    QLabel* lbltime = nullptr;
    QLabel* lblwpm = nullptr;
    QLabel* lblkeypm = nullptr;
    QLabel* lblerror = nullptr;

    typingengine engine;
    QString& lessontext = engine.lessontext;
    QDateTime endtime;
    int errorcount = 0; // wrong characters found by the last accuracy count

    // 0 to 3 as in every module window, 4 own text, 5 text file.
    void picopt_Click(int Index) override;
    void cmbnav_Click(int Index) override;
    void comname_Click();
    // Shows text n of the test.
    void loadlesson(int n);
    void loadlayout() override;
    bool Form_KeyDown(int KeyCode, int Shift) override;

    // The lesson result: time, keys and words per minute, accuracy and errors; appends to the running lists.
    void calcresult();
    int getaccuracy();

    // The typing box's key events.
    void rttype_KeyDown(int& KeyCode, int& Shift);
    void rttype_KeyPress(int& KeyAscii);
    void rttype_KeyUp(int& KeyCode, int& Shift);

protected:
    void Form_Load() override;
    void replacelesson(const QString& text) override;
    QString textfilefilter() const override { return QStringLiteral("TextFile (*.txt)"); }

private:
    void buildcontrols();
    // Selects a test in the list from code (its click then finds no change).
    void settest(int index);
};

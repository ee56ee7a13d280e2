#include "modules/frmnumeric.h"

#include "core/clslessons.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "keyboard/fingerguide.h"
#include "keyboard/keyboardpicture.h"
#include "keyboard/keypaddisplay.h"
#include "modules/frmnumericlayout.h"
#include "modules/lessonresult.h"
#include "platform/graphbutton.h"
#include "platform/keys.h"
#include "platform/optionpicture.h"
#include "platform/richtextbox.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

using namespace shared;
namespace layout = frmnumericlayout;

namespace {

void readnumeric(int intcourse)
{
    clslessons().readnumeric(intcourse);
}

const QString enterkey = QStringLiteral("\r");

} // namespace

const QStringList frmnumeric::drills = {QStringLiteral("Numeric 1"), QStringLiteral("Numeric 2"),
                                        QStringLiteral("Numeric 3"), QStringLiteral("Numeric 4")};

frmnumeric::frmnumeric(QWidget* parent)
    : moduleframe(QStringLiteral("frmnumeric"), 4, parent), engine(rtlesson, rttype, nullptr)
{
    buildcontrols();
    engine.lblkywt = lblkywt;
    load();
}

frmnumeric::~frmnumeric() = default;

void frmnumeric::buildcontrols()
{
    // Bottom left: drill, the two bars, the lesson buttons.
    buildlessoncolumn({layout::comname, layout::lbllswt, layout::lblkywt, layout::cmbnav0, layout::lbllessonno,
                       layout::cmbnav1},
                      drills, QStringLiteral("Previous Lesson (Page Up)"), QStringLiteral("Next Lesson (Page Down)"));
    connect(comname, &QComboBox::activated, this, [this](int) { comname_Click(); });

    placeoptions(layout::picopt);

    // Across the top: the lesson box over the typing box, Courier New 18 point.
    setuptypingboxes(layout::rtlesson, layout::rttype);

    lblenter = new QLabel(QStringLiteral("Press Enter for next lesson"), this);
    lblenter->setGeometry(layout::lblenter);
    {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPixelSize(19);
        f.setBold(true);
        lblenter->setFont(f);
    }
    lblenter->setAlignment(Qt::AlignCenter);
    lblenter->setStyleSheet(QStringLiteral("color: #FFFF00; background: #2E9A44; border: 2px solid #FFFF80; border-radius: 12px;"));
    lblenter->hide();

    // The result of the last lesson.
    lbllesson = valuelabel(layout::statvalue(0));
    lblaccu = valuelabel(layout::statvalue(1));
    lbltime = valuelabel(layout::statvalue(2));
    lblwpm = valuelabel(layout::statvalue(3));
    lblkeypm = valuelabel(layout::statvalue(4));

    // Right: the keypad picture over the right hand with its finger marker.
    pickey = new KeyboardPicture(this);
    pickey->move(layout::pickey.topLeft());
    Picture2 = keyboard::makehandpicture(keyboard::Hand::Right, this);
    Picture2->setGeometry(layout::Picture2);
    imglt = keyboard::makemarker(Picture2, {210, 900});
    keypad_ = std::make_unique<keyboard::KeypadDisplay>(pickey, imglt);

    rttype->KeyDown = [this](int& k, int& s) { rttype_KeyDown(k, s); };
    rttype->KeyPress = [this](int& a) { rttype_KeyPress(a); };
    rttype->KeyUp = [this](int& k, int& s) { rttype_KeyUp(k, s); };
    rttype->setFocus();
}

// ---- Loading

void frmnumeric::Form_Load()
{
    bool shown = false;
    const bool done = guard::errorbox([this, &shown] {
        loadlayout();
        readnumeric(vb::int16(current(numericcourse)));
        setdrill(vb::int16(current(numericcourse)));
        shown = loadlesson(vb::int16(current(numericlesson)));
        emptyscorelists();
    });
    if (!done || !shown)
        recoverposition();
}

void frmnumeric::recoverposition()
{
    // The failure has been reported; what is left is to give the learner a lesson to type.
    guard::ignore([this] {
        int course = -1;
        guard::ignore([&] { course = vb::int16(current(numericcourse)); });
        if (course < 0 || course >= drills.size()) {
            course = 0;
            current(numericcourse) = QStringLiteral("0");
            readnumeric(course);
            setdrill(course);
        }
        if (numericlines.size() < 2)
            return; // no drill could be read
        current(numericlesson) = QStringLiteral("0");
        loadlesson(0);
        emptyscorelists();
    });
}

void frmnumeric::setdrill(int index)
{
    if (index < 0 || index >= comname->count())
        vberr::raise(380, QStringLiteral("Invalid property value"));
    const QSignalBlocker block(comname);
    comname->setCurrentIndex(index);
}

void frmnumeric::loadlayout()
{
    guard::errorbox([this] {
        const QString face = current(fontname);
        for (richtextbox* b : {rtlesson, rttype}) {
            QFont f = b->font();
            f.setFamily(face);
            b->setFont(f);
            b->document()->setDefaultFont(f);
        }
        // The marker comes back only when the finger guide next places it.
        if (vb::num(current(fingerpreview)) == 0)
            imglt->hide();
        rtlesson->setHideSelection(vb::num(current(highlight)) == 0);
    });
}

bool frmnumeric::loadlesson(int n)
{
    return guard::errorbox([this, n] {
        const int last = int(numericlines.size()) - 2;
        if (n < 0 || n > last)
            vberr::raise(vberr::SubscriptOutOfRange);
        engine.showlesson(vb::trim(numericlines[n]));
        lbllesson->setText(QStringLiteral("%1 / %2").arg(n).arg(last));
        lbllessonno->setText(QString::number(n));
        setbar(lbllswt, barwidth(n, last));
        const QString first = rtlesson->Text().left(1);
        showkey(first);
        showfinger(first);
        lblenter->hide();
    });
}

void frmnumeric::replacelesson(const QString& text)
{
    // The clock starts again with the new text, and no finished lesson waits for Enter any more.
    engine.replacelesson(text);
    lblenter->hide();
    rttype->setFocus();
}

// ---- Navigation and drills

void frmnumeric::cmbnav_Click(int Index)
{
    steplesson(Index, numericlesson, [] { return int(numericlines.size()) - 2; }, [this](int n) { loadlesson(n); });
}

void frmnumeric::comname_Click()
{
    guard::errorbox([this] {
        const int index = comname->currentIndex();
        if (vb::num(current(numericcourse)) == index)
            return;
        current(numericcourse) = vb::str(index);
        readnumeric(index);
        current(numericlesson) = QStringLiteral("0");
        loadlesson(0);
        rttype->setFocus();
    });
}

// ---- Typing

void frmnumeric::rttype_KeyDown(int& KeyCode, int&)
{
    // Page Up and Page Down have already moved the lesson in the window's own key handling.
    guard::errorbox([&] {
        if (vb::num(current(showpressedkey)) == 1)
            gethand(keys::keytext(KeyCode));
    });
}

void frmnumeric::rttype_KeyPress(int& KeyAscii)
{
    guard::errorbox([&] {
        const int ascii = KeyAscii;
        // Enter is this window's key for the next lesson: it is judged (and sounds wrong) like any key,
        // but never puts a line break into the typing box.
        if (KeyAscii == keys::Return)
            KeyAscii = 0;
        typingkeypress(engine, ascii);
    });
}

void frmnumeric::rttype_KeyUp(int& KeyCode, int&)
{
    if (unloaded())
        return; // the release of the key that closed the window: its scores are saved already
    guard::errorbox([&] {
        engine.resetmaxlength();
        if (KeyCode == keys::Return)
            cmbnav_Click(1);
        if (engine.finished()) {
            // The keypad's Enter stays lit while the window waits for it.
            showkey(enterkey);
            lblenter->show();
            if (!engine.takefinish())
                return; // already judged and recorded
            calcresult();
            const int accuracy = getaccuracy();
            if (!meetsminimums(accuracy, vb::val(lblwpm->text())))
                loadlesson(vb::int16(current(numericlesson)));
            return;
        }
        if (flagon(highlight))
            engine.highlightnext();
        const QString next = engine.nextchar();
        if (flagon(keypreview))
            showkey(next);
        if (flagon(fingerpreview))
            showfinger(next);
    });
}

// ---- Lesson result

int frmnumeric::getaccuracy()
{
    // The last two characters of the lesson are not examined.
    const int l = int(vb::trim(lessontext).size());
    if (l < 2)
        vberr::raise(vberr::InvalidCall);
    const int e = lessonresult::counterrors(rttype->Text(), lessontext, 1, l - 2);
    return lessonresult::accuracy(rtlesson->length() - 1, e);
}

void frmnumeric::calcresult()
{
    guard::errorbox([this] {
        endtime = lessonclock::now();
        const qint64 seconds = engine.elapsedseconds(endtime);
        showrates(seconds, lbltime, lblkeypm, lblwpm, false);
        lblaccu->setText(QString::number(getaccuracy()) + QStringLiteral(" %"));
        lessonresult::append(accuracylist, QString::number(getaccuracy()));
        lessonresult::append(speedlist, QString::number(qint64(vb::val(lblwpm->text()))));
        const int l = int(vb::trim(lessontext).size());
        for (const QString& key : lessonresult::missedkeys(rttype->Text(), lessontext, 1, l - 2))
            lessonresult::append(errorlist, key);
    });
}

// ---- Keypad picture and finger guide

void frmnumeric::showkey(const QString& text)
{
    guard::errorbox([&] { keypad_->showkey(text); });
}

void frmnumeric::gethand(const QString& str1)
{
    guard::errorbox([&] { keypad_->gethand(str1); });
}

void frmnumeric::showfinger(const QString& text)
{
    guard::errorbox([&] { keypad_->showfinger(text); });
}

/*
 * Runs a typing lesson from stored position to recorded result. Form_Load applies the keyboard
 * settings, reads the drill named by usercourse into basiclessonlines and shows lesson userlesson;
 * readbasiclessons has to come before loadlesson, which indexes those lines. Each character then
 * passes through rttype_KeyPress to the engine for judging, and rttype_KeyUp either points out the
 * next key or, once the text is finished, records the result and picks the next lesson. The
 * current position lives in the shared settings fields, so navigation, drill changes and recovery
 * write the field before they load.
 */
#include "modules/frmtype.h"

#include "core/clslessons.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "keyboard/fingerguide.h"
#include "keyboard/keyboardchoice.h"
#include "keyboard/keyboardpicture.h"
#include "keyboard/keydisplay.h"
#include "modules/frmtypelayout.h"
#include "modules/lessonresult.h"
#include "platform/graphbutton.h"
#include "platform/keys.h"
#include "platform/optionpicture.h"
#include "platform/progfolder.h"
#include "platform/richtextbox.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

using namespace shared;

namespace {

void readbasiclessons(int intcourse)
{
    clslessons().readbasiclessons(intcourse);
}

// The highest drill number and the one Dvorak drill; the numbers below it are the Qwerty drills.
// loadlayout() and comname_Click() test for the same 6.
constexpr int lastdrill = 6;

} // namespace

// The place in this list is the number kept in usercourse and passed to readbasiclessons, so a new
// order would make stored positions point at other lessons.
const QStringList frmtype::drills = {
    QStringLiteral("Normal-Qwerty"),    QStringLiteral("HomeKeys-Qwerty"),      QStringLiteral("LowerKeys-Qwerty"),
    QStringLiteral("UpperKeys-Qwerty"), QStringLiteral("NumericKeys-Qwerty"), QStringLiteral("UppercaseKeys-Qwerty"),
    QStringLiteral("Normal-Dvorak")};

// The base class has already created both text boxes, so the engine can take them here. The key
// bar exists only after buildcontrols() and is handed over afterwards. load() comes last because
// Form_Load fills these controls, and it is called here because a virtual call from the base
// constructor would not reach this class.
frmtype::frmtype(QWidget* parent)
    : moduleframe(QStringLiteral("frmtype"), 4, parent), engine(rtlesson, rttype, nullptr)
{
    buildcontrols();
    engine.lblkywt = lblkywt;
    load();
}

// Defined here, where KeyboardDisplay and FingerGuide are complete types; the header only declares
// them, and unique_ptr needs the full type to delete them.
frmtype::~frmtype() = default;

void frmtype::buildcontrols()
{
    // Left column: drill, the two bars, the navigation buttons, the option pictures.
    buildlessoncolumn({frmtypelayout::comname, frmtypelayout::lbllswt, frmtypelayout::lblkywt, frmtypelayout::cmbnav0, frmtypelayout::lbllessonno,
                       frmtypelayout::cmbnav1},
                      drills, QStringLiteral("Previous Lesson (Page Up)"), QStringLiteral("Next Lesson (Page Down)"));
    connect(comname, &QComboBox::activated, this, [this](int) { comname_Click(); });

    placeoptions(frmtypelayout::picopt);

    // Centre: the lesson box over the typing box, Courier New 18 point.
    setuptypingboxes(frmtypelayout::rtlesson, frmtypelayout::rttype);

    // Right column: the result of the last lesson.
    lbllesson = valuelabel(frmtypelayout::statvalue(0));
    lblaccu = valuelabel(frmtypelayout::statvalue(1));
    lbltime = valuelabel(frmtypelayout::statvalue(2));
    lblwpm = valuelabel(frmtypelayout::statvalue(3));
    lblkeypm = valuelabel(frmtypelayout::statvalue(4));

    // Bottom: the keyboard picture between the two hands.
    Picture1 = new QWidget(this);
    Picture1->setGeometry(frmtypelayout::Picture1);
    pickey = new KeyboardPicture(Picture1);
    pickey->move(twips(330), twips(330));
    keydisplay_ = std::make_unique<keyboard::KeyboardDisplay>(pickey, keyboard::Look::Practice);
    Picture3 = keyboard::makehandpicture(keyboard::Hand::Left, this);
    Picture3->setGeometry(twips(120), twips(6960), twips(1740), twips(1860));
    Picture2 = keyboard::makehandpicture(keyboard::Hand::Right, this);
    Picture2->setGeometry(twips(11520), twips(6960), twips(1860), twips(1860));
    imglt = keyboard::makemarker(Picture3, {420, 600});
    imgrt = keyboard::makemarker(Picture2, {210, 900});
    fingers_ = std::make_unique<keyboard::FingerGuide>(imglt, imgrt);

    rttype->KeyDown = [this](int& k, int& s) { rttype_KeyDown(k, s); };
    rttype->KeyPress = [this](int& a) { rttype_KeyPress(a); };
    rttype->KeyUp = [this](int& k, int& s) { rttype_KeyUp(k, s); };
    rttype->setFocus();
}

// ---- Loading

void frmtype::Form_Load()
{
    // Two results are needed: loadlesson() reports its own error and returns false without ending
    // the outer block, so done can be true although no lesson is on screen.
    bool shown = false;
    const bool done = guard::errorbox([this, &shown] {
        loadlayout();
        setdrill(vb::int16(current(usercourse)));
        readbasiclessons(vb::int16(current(usercourse)));
        shown = loadlesson(vb::int16(current(userlesson)));
        emptyscorelists();
    });
    if (!done || !shown)
        recoverposition();
}

void frmtype::recoverposition()
{
    // The failure has been reported; what is left is to give the learner a lesson to type.
    guard::ignore([this] {
        bool dvorak = false;
        // Guarded separately, so that an unreadable keyboard setting leaves the Qwerty default and
        // an unreadable course leaves -1, which the range test below replaces.
        guard::ignore([&] { dvorak = vb::num(current(keyboardcourse)) != 0; });
        int course = -1;
        guard::ignore([&] { course = vb::int16(current(usercourse)); });
        // A course from 0 to 6 is kept and only its lesson goes back to 0. A stored course of 9
        // becomes 6 on a Dvorak keyboard and 0 otherwise.
        if (course < 0 || course > lastdrill) {
            course = dvorak ? lastdrill : 0;
            current(usercourse) = vb::str(course);
            setdrill(course);
            readbasiclessons(course);
        }
        if (basiclessonlines.size() < 2)
            return; // no drill could be read
        current(userlesson) = QStringLiteral("0");
        loadlesson(0);
        emptyscorelists();
    });
}

void frmtype::setdrill(int index)
{
    // Raised before the list is touched. During Form_Load this is how a stored drill number
    // outside the list leads to recoverposition().
    if (index < 0 || index >= comname->count())
        vberr::raise(380, QStringLiteral("Invalid property value"));
    const QSignalBlocker block(comname);
    comname->setCurrentIndex(index);
}

void frmtype::forcedrill(int index)
{
    current(usercourse) = vb::str(index);
    setdrill(index);
    readbasiclessons(index);
    current(userlesson) = QStringLiteral("0");
    loadlesson(0);
}

void frmtype::loadlayout()
{
    // Has its own error box, so a failure here is reported and the caller carries on, Form_Load
    // with the stored drill and lesson.
    guard::errorbox([this] {
        const QString face = current(fontname);
        for (richtextbox* b : {rtlesson, rttype}) {
            QFont f = b->font();
            f.setFamily(face);
            b->setFont(f);
            b->document()->setDefaultFont(f);
        }
        const bool qwerty = vb::num(current(keyboardcourse)) == 0;
        const bool uk = vb::num(current(layoutregion)) == 0;
        keyboard::applykeyboard(*pickey, !qwerty, !uk, keyboard::Size::Full);
        // Keeps drill and keyboard matched: Qwerty with drill 6 goes to drill 0, Dvorak with a
        // drill below 6 goes to drill 6. A mismatch the learner agreed to in comname_Click()
        // therefore lasts until this runs again, for instance after the options window.
        if (qwerty) {
            if (vb::num(current(usercourse)) == 6)
                forcedrill(0);
        } else if (vb::num(current(usercourse)) < 6) {
            forcedrill(6);
        }
        if (vb::num(current(fingerpreview)) == 0) {
            imglt->hide();
            imgrt->hide();
        }
        if (vb::num(current(keypreview)) == 0)
            pickey->clear();
        rtlesson->setHideSelection(vb::num(current(highlight)) == 0);
    });
}

bool frmtype::loadlesson(int n)
{
    return guard::errorbox([this, n] {
        // The final entry of basiclessonlines is not counted as a lesson: 12 entries give lessons
        // 0 to 10, and fewer than 2 give none.
        const int last = int(basiclessonlines.size()) - 2;
        if (n < 0 || n > last)
            vberr::raise(vberr::SubscriptOutOfRange);
        engine.showlesson(vb::trim(basiclessonlines[n]));
        lbllesson->setText(QStringLiteral("%1 / %2").arg(n).arg(last));
        lbllessonno->setText(QString::number(n));
        setbar(lbllswt, barwidth(n, last));
        const QString first = rtlesson->Text().left(1);
        showkey(first);
        showfinger(first);
        imgrt->show();
        imglt->hide();
        if (flagon(fingerpreview))
            showfinger(first);
    });
}

// Leaves userlesson and the lesson labels alone, so Page Up and Page Down still step from the
// drill lesson that was current before.
void frmtype::replacelesson(const QString& text)
{
    // The clock starts again with the new text.
    engine.replacelesson(text);
    rttype->setFocus();
}

// ---- Navigation and drills

void frmtype::cmbnav_Click(int Index)
{
    // The upper limit is worked out at the moment of the step, from the drill loaded then. At
    // either end steplesson() loads nothing and only returns the focus to the typing box.
    steplesson(Index, userlesson, [] { return int(basiclessonlines.size()) - 2; }, [this](int n) { loadlesson(n); });
}

void frmtype::comname_Click()
{
    guard::errorbox([this] {
        const int index = comname->currentIndex();
        // Choosing the current drill again must not throw the learner back to lesson 0.
        if (vb::num(current(usercourse)) == index)
            return;
        const QString keyboard = current(keyboardcourse);
        QString question;
        if (keyboard == QLatin1String("0") && index == 6)
            question = QStringLiteral("Your selected keyboard is QWERTY\r\nDo you want to select Dvorak lesson for Qwerty keyboard?");
        else if (keyboard == QLatin1String("1") && index < 6)
            question = QStringLiteral("Your selected keyboard is DVORAK\r\nDo you want to select Qwerty lesson for Dvorak keyboard?");
        if (!question.isEmpty()) {
            showalert(question, 1, 1);
            if (alertresult == 0) {
                // usercourse is still unchanged at this point, so a refusal only has to put the
                // list back to it.
                setdrill(vb::int16(current(usercourse)));
                return;
            }
        }
        current(usercourse) = vb::str(index);
        readbasiclessons(index);
        current(userlesson) = QStringLiteral("0");
        loadlesson(0);
        rttype->setFocus();
    });
}

// ---- Typing

void frmtype::rttype_KeyDown(int& KeyCode, int&)
{
    // Page Up and Page Down have already moved the lesson in the window's own key handling.
    guard::errorbox([&] {
        if (vb::num(current(showpressedkey)) == 1)
            gethand(keys::keytext(KeyCode));
    });
}

void frmtype::rttype_KeyPress(int& KeyAscii)
{
    // A wrong character is held back through engine.refuse(), not by changing KeyAscii, which is
    // passed on by value.
    guard::errorbox([&] {
        typingkeypress(engine, KeyAscii);
    });
}

void frmtype::rttype_KeyUp(int&, int&)
{
    if (unloaded())
        return; // the release of the key that closed the window: its scores are saved already
    guard::errorbox([this] {
        engine.resetmaxlength();
        if (engine.finished()) {
            // After the last lesson cmbnav_Click(1) loads nothing and the finished text stays, so
            // later key releases arrive here again; takefinish() keeps them from adding a second
            // result.
            if (!engine.takefinish())
                return; // already judged and recorded
            calcresult();
            const int accuracy = getaccuracy();
            // Needs calcresult() first, since the speed is read back from its label. Missing
            // either minimum repeats the same lesson.
            if (meetsminimums(accuracy, vb::val(lblwpm->text())))
                cmbnav_Click(1);
            else
                loadlesson(vb::int16(current(userlesson)));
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

int frmtype::getaccuracy()
{
    // Characters not typed count as errors too. With a box length of 51 and 3 errors the result is
    // 47 / 50, or 94.
    const int l = int(vb::trim(lessontext).size());
    const int e = lessonresult::counterrors(rttype->Text(), lessontext, 1, l);
    return lessonresult::accuracy(rtlesson->length() - 1, e);
}

void frmtype::calcresult()
{
    guard::errorbox([this] {
        endtime = lessonclock::now();
        const qint64 seconds = engine.elapsedseconds(endtime);
        // With false as the last argument, 0 elapsed seconds raise a division by zero, which ends
        // the block before anything is appended to the lists.
        showrates(seconds, lbltime, lblkeypm, lblwpm, false);
        lblaccu->setText(QString::number(getaccuracy()) + QStringLiteral(" %"));
        lessonresult::append(accuracylist, QString::number(getaccuracy()));
        // Only the whole part is listed: 37.85 becomes 37.
        lessonresult::append(speedlist, QString::number(qint64(vb::val(lblwpm->text()))));
        const int l = int(vb::trim(lessontext).size());
        if (l < 2)
            vberr::raise(vberr::InvalidCall);
        for (const QString& key : lessonresult::missedkeys(rttype->Text(), lessontext, 1, l - 2))
            lessonresult::append(errorlist, key);
    });
}

// ---- Keyboard picture and finger guide

void frmtype::showkey(const QString& str1)
{
    // Errors stop at this box, as in the two methods below, so a failing picture does not break
    // off the lesson load or key handling that called it.
    guard::errorbox([&] { keydisplay_->showkey(str1); });
}

void frmtype::gethand(const QString& str1)
{
    guard::errorbox([&] { keydisplay_->gethand(str1); });
}

void frmtype::showfinger(const QString& str1)
{
    guard::errorbox([&] { fingers_->showfinger(str1); });
}

#include "modules/frmadvanced.h"

#include "core/clslessons.h"
#include "core/mdlgen.h"
#include "core/shared.h"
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
namespace layout = frmadvancedlayout;

namespace {

int lasttext()
{
    return int(advancelines.size()) - 2;
}

} // namespace

const QStringList frmadvanced::tests = {QStringLiteral("Sentence"), QStringLiteral("Paragraph"),
                                        QStringLiteral("Accounts"), QStringLiteral("Coding")};

frmadvanced::frmadvanced(QWidget* parent)
    : moduleframe(QStringLiteral("frmadvanced"), 6, parent), engine(rtlesson, rttype, nullptr)
{
    // Unlike the other module windows, a failing focus sound here is reported.
    Frame f = frame();
    f.focussoundtrap = Trap::ErrorBox;
    loadframe(f);
    buildcontrols();
    engine.lblkywt = lblkywt;
    load();
}

frmadvanced::~frmadvanced() = default;

void frmadvanced::buildcontrols()
{
    // Left column: test list, the two bars, the navigation buttons, the option pictures.
    buildlessoncolumn({layout::comname, layout::lbllswt, layout::lblkywt, layout::cmbnav0, layout::lbllessonno,
                       layout::cmbnav1},
                      tests, QStringLiteral("Previous Lesson (Page Up)"), QStringLiteral("Next Lesson (Page Down)"));
    connect(comname, &QComboBox::activated, this, [this](int) { comname_Click(); });

    placeoptions(layout::picopt);

    // Centre: the lesson box over the typing box, Courier New 18 point.
    setuptypingboxes(layout::rtlesson, layout::rttype);

    // Right column: the result of the last text.
    lbllesson = valuelabel(layout::statvalue(0));
    lblaccu = valuelabel(layout::statvalue(1));
    lbltime = valuelabel(layout::statvalue(2));
    lblwpm = valuelabel(layout::statvalue(3));
    lblkeypm = valuelabel(layout::statvalue(4));
    lblerror = valuelabel(layout::statvalue(5));

    rttype->KeyDown = [this](int& k, int& s) { rttype_KeyDown(k, s); };
    rttype->KeyPress = [this](int& a) { rttype_KeyPress(a); };
    rttype->KeyUp = [this](int& k, int& s) { rttype_KeyUp(k, s); };
    rttype->setFocus();
}

// ---- Loading

void frmadvanced::Form_Load()
{
    // The layout step comes last here: the font and highlight apply to the text already shown.
    const bool done = guard::errorbox([this] {
        settest(vb::int16(current(usercourse)));
        clslessons().readadvance(vb::int16(current(usercourse)));
        loadlesson(vb::int16(current(userlesson)));
        emptyscorelists();
    });
    if (!done) {
        // The failure has been reported; the learner still gets a text to type: the first of the test,
        // or of the first test when the stored one is none of the four.
        guard::ignore([this] {
            int course = -1;
            guard::ignore([&] { course = vb::int16(current(usercourse)); });
            if (course < 0 || course >= tests.size()) {
                current(usercourse) = QStringLiteral("0");
                settest(0);
                clslessons().readadvance(0);
            }
            if (advancelines.size() < 2)
                return; // no test could be read
            current(userlesson) = QStringLiteral("0");
            loadlesson(0);
            emptyscorelists();
        });
    }
    loadlayout();
}

void frmadvanced::settest(int index)
{
    if (index < 0 || index >= comname->count())
        vberr::raise(380, QStringLiteral("Invalid property value"));
    const QSignalBlocker block(comname);
    comname->setCurrentIndex(index);
}

void frmadvanced::loadlayout()
{
    guard::errorbox([this] {
        const QString face = current(fontname);
        for (richtextbox* b : {rtlesson, rttype}) {
            QFont f = b->font();
            f.setFamily(face);
            b->setFont(f);
            b->document()->setDefaultFont(f);
        }
        rtlesson->setHideSelection(current(highlight) == QLatin1String("0"));
    });
}

void frmadvanced::loadlesson(int n)
{
    guard::errorbox([this, n] {
        const int last = lasttext();
        if (n < 0 || n > last)
            vberr::raise(vberr::SubscriptOutOfRange);
        engine.showlesson(vb::trim(advancelines[n]));
        lbllesson->setText(QStringLiteral("%1 / %2").arg(n).arg(last));
        lbllessonno->setText(QString::number(n));
        setbar(lbllswt, barwidth(n, last));
    });
}

void frmadvanced::replacelesson(const QString& text)
{
    // The clock starts again with the new text.
    engine.replacelesson(text);
    rttype->setFocus();
}

// ---- Window keys, option pictures, navigation and tests

bool frmadvanced::Form_KeyDown(int KeyCode, int Shift)
{
    // F5 own text, F6 a text file: both open a window.
    if (KeyCode == keys::F1 + 4 || KeyCode == keys::F1 + 5) {
        picopt_Click(KeyCode - keys::F1);
        return true;
    }
    return moduleframe::Form_KeyDown(KeyCode, Shift);
}

void frmadvanced::picopt_Click(int Index)
{
    if (Index == 4)
        inputs();
    else if (Index == 5)
        openfiles();
    else
        moduleframe::picopt_Click(Index);
}

void frmadvanced::cmbnav_Click(int Index)
{
    steplesson(Index, userlesson, [this] { return lasttext(); }, [this](int n) { loadlesson(n); });
}

void frmadvanced::comname_Click()
{
    // The tests do not depend on the keyboard: no question is asked.
    guard::errorbox([this] {
        const int index = comname->currentIndex();
        if (vb::num(current(usercourse)) == index)
            return;
        current(usercourse) = vb::str(index);
        clslessons().readadvance(index);
        current(userlesson) = QStringLiteral("0");
        loadlesson(0);
        rttype->setFocus();
    });
}

// ---- Typing

void frmadvanced::rttype_KeyDown(int&, int&)
{
    // No pressed-key picture in this window; Page Up and Page Down have already moved the text in the
    // window's own key handling.
}

void frmadvanced::rttype_KeyPress(int& KeyAscii)
{
    guard::errorbox([&] {
        typingkeypress(engine, KeyAscii);
    });
}

void frmadvanced::rttype_KeyUp(int&, int&)
{
    if (unloaded())
        return; // the release of the key that closed the window: its scores are saved already
    guard::errorbox([this] {
        engine.resetmaxlength();
        if (engine.finished()) {
            if (!engine.takefinish())
                return; // already judged and recorded
            calcresult();
            const int accuracy = getaccuracy();
            if (meetsminimums(accuracy, vb::val(lblwpm->text())))
                cmbnav_Click(1);
            else
                loadlesson(vb::int16(current(userlesson)));
            return;
        }
        if (vb::num(current(highlight)) == 1)
            engine.highlightnext();
    });
}

// ---- Lesson result

int frmadvanced::getaccuracy()
{
    // The last two characters of a text are not examined.
    const int l = int(vb::trim(lessontext).size());
    if (l < 2)
        vberr::raise(vberr::InvalidCall);
    errorcount = lessonresult::counterrors(rttype->Text(), lessontext, 1, l - 2);
    return lessonresult::accuracy(rtlesson->length() - 1, errorcount);
}

void frmadvanced::calcresult()
{
    guard::errorbox([this] {
        endtime = lessonclock::now();
        const qint64 seconds = engine.elapsedseconds(endtime);
        showrates(seconds, lbltime, lblkeypm, lblwpm, false);
        lblaccu->setText(QString::number(getaccuracy()) + QStringLiteral(" %"));
        lblerror->setText(QString::number(errorcount));
        lessonresult::append(accuracylist, QString::number(getaccuracy()));
        lessonresult::append(speedlist, QString::number(qint64(vb::val(lblwpm->text()))));
        const int l = int(vb::trim(lessontext).size());
        for (const QString& key : lessonresult::missedkeys(rttype->Text(), lessontext, 1, l - 2))
            lessonresult::append(errorlist, key);
    });
}

#include "modules/frmbabyletters.h"

#include "core/clslessons.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "keyboard/keyboardchoice.h"
#include "keyboard/keyboardpicture.h"
#include "keyboard/keydisplay.h"
#include "modules/frmbabyletterslayout.h"
#include "modules/lessonresult.h"
#include "platform/art.h"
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
namespace layout = frmbabyletterslayout;

namespace {

void readbaby(int intcourse)
{
    clslessons().readbaby(intcourse);
}

constexpr int smallletters = 2;
constexpr int badfilename = 52;

} // namespace

KidsItem kidsitem(int drill, const QString& line)
{
    KidsItem item;
    item.text = vb::trim(line);
    // The item names a file in two folders: it must not reach outside them.
    if (item.text.contains(QLatin1Char('/')) || item.text.contains(QLatin1Char('\\'))
        || item.text.contains(QStringLiteral("..")))
        vberr::raise(badfilename, QStringLiteral("Bad file name or number"));
    item.picture = QStringLiteral("\\baby\\") + item.text
        + (drill == smallletters ? QStringLiteral("1.gif") : QStringLiteral(".gif"));
    item.sound = QStringLiteral("\\sound\\") + item.text + QStringLiteral(".wav");
    return item;
}

const QStringList frmbabyletters::drills = {QStringLiteral("Capitals"), QStringLiteral("Numbers"),
                                            QStringLiteral("Small Letters"), QStringLiteral("Colours"),
                                            QStringLiteral("Words")};

frmbabyletters::frmbabyletters(QWidget* parent)
    : moduleframe(QStringLiteral("frmbabyletters"), 4, parent), engine(rtlesson, rttype, nullptr)
{
    buildcontrols();
    engine.lblkywt = lblkywt;
    load();
}

frmbabyletters::~frmbabyletters() = default;

void frmbabyletters::buildcontrols()
{
    // Left column: drill, the two bars, the navigation buttons, the option pictures.
    buildlessoncolumn({layout::comname, layout::lbllswt, layout::lblkywt, layout::cmbnav0, layout::lbllessonno,
                       layout::cmbnav1},
                      drills, QStringLiteral("Previous (Page Up)"), QStringLiteral("Next (Page Down)"));
    connect(comname, &QComboBox::activated, this, [this](int) { comname_Click(); });

    placeoptions(layout::picopt);

    // Centre: the item's picture in its white frame, over the item and the typing box.
    pic2 = new QWidget(this);
    pic2->setGeometry(layout::pic2);
    pic2->setAutoFillBackground(true);
    QPalette white = pic2->palette();
    white.setColor(QPalette::Window, Qt::white);
    pic2->setPalette(white);
    pic1 = new QLabel(pic2);
    pic1->resize(0, 0);

    setuptypingboxes(layout::rtlesson, layout::rttype, QStringLiteral("QTextEdit { background: #FFFDF4; border: 3px solid #4A4AC8; border-radius: 8px; padding: 2px 6px; }"));
    for (richtextbox* b : {rtlesson, rttype})
        b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtlesson->MouseDown = nullptr; // the item text has no menu

    // Right column: the result of the last item.
    lbllesson = valuelabel(layout::statvalue(0));
    lblaccu = valuelabel(layout::statvalue(1));
    lbltime = valuelabel(layout::statvalue(2));
    lblwpm = valuelabel(layout::statvalue(3));
    lblkeypm = valuelabel(layout::statvalue(4));

    // Bottom: the keyboard picture.
    Picture1 = new QWidget(this);
    Picture1->setGeometry(layout::Picture1);
    pickey = new KeyboardPicture(Picture1);
    pickey->move(layout::pickeymargin, layout::pickeymargin);
    keydisplay_ = std::make_unique<keyboard::KeyboardDisplay>(pickey, keyboard::Look::Kids);
    // Big enough for a child to read on the lit key.
    QFont keyfont = pickey->font();
    keyfont.setPixelSize(17);
    keyfont.setBold(true);
    pickey->setFont(keyfont);

    rttype->KeyDown = [this](int& k, int& s) { rttype_KeyDown(k, s); };
    rttype->KeyPress = [this](int& a) { rttype_KeyPress(a); };
    rttype->KeyUp = [this](int& k, int& s) { rttype_KeyUp(k, s); };
    rttype->setFocus();
}

// ---- Loading

int frmbabyletters::lastitem()
{
    // The list's spare element is not an item.
    return int(babylines.size()) - 2;
}

void frmbabyletters::Form_Load()
{
    bool shown = false;
    const bool done = guard::errorbox([this, &shown] {
        loadlayout();
        setdrill(vb::int16(current(kidscourse)));
        readbaby(vb::int16(current(kidscourse)));
        shown = loadlesson(vb::int16(current(kidslesson)));
        emptyscorelists();
    });
    if (!done || !shown)
        recoverposition();
}

void frmbabyletters::recoverposition()
{
    // The failure has been reported. A drill or item the lists do not have gives way to the first item,
    // so that there is something to type; a missing picture is left as reported.
    guard::ignore([this] {
        int course = -1;
        guard::ignore([&] { course = vb::int16(current(kidscourse)); });
        if (course < 0 || course >= drills.size()) {
            course = 0;
            current(kidscourse) = QStringLiteral("0");
            setdrill(0);
            readbaby(0);
        } else {
            int lesson = -1;
            guard::ignore([&] { lesson = vb::int16(current(kidslesson)); });
            if (lesson >= 0 && lesson <= lastitem())
                return;
        }
        if (lastitem() < 0)
            return; // no drill could be read
        current(kidslesson) = QStringLiteral("0");
        loadlesson(0);
        emptyscorelists();
    });
}

void frmbabyletters::setdrill(int index)
{
    if (index < 0 || index >= comname->count())
        vberr::raise(380, QStringLiteral("Invalid property value"));
    const QSignalBlocker block(comname);
    comname->setCurrentIndex(index);
}

void frmbabyletters::loadlayout()
{
    guard::errorbox([this] {
        const QString face = current(fontname);
        for (richtextbox* b : {rtlesson, rttype}) {
            QFont f = b->font();
            f.setFamily(face);
            b->setFont(f);
            b->document()->setDefaultFont(f);
        }
        const bool dvorak = vb::num(current(keyboardcourse)) != 0;
        const bool us = vb::num(current(layoutregion)) != 0;
        keyboard::applykeyboard(*pickey, dvorak, us, keyboard::Size::Full);
        rtlesson->setHideSelection(vb::num(current(highlight)) == 0);
    });
}

bool frmbabyletters::loadlesson(int n)
{
    return guard::errorbox([this, n] {
        const int last = lastitem();
        if (n < 0 || n > last)
            vberr::raise(vberr::SubscriptOutOfRange);
        // The item, the emptied typing box, the labels and the clock come first; a picture that cannot be
        // shown stops the rest (bars, first key, spoken item).
        engine.showlesson(vb::trim(babylines[n]));
        lbllesson->setText(QStringLiteral("%1 / %2").arg(n).arg(last));
        lbllessonno->setText(QString::number(n));
        const KidsItem item = kidsitem(vb::int16(current(kidscourse)), babylines[n]);
        const QImage picture = picturefile(apppath(item.picture));
        pic1->setPixmap(QPixmap::fromImage(picture));
        pic1->resize(picture.size());
        pic1->move((pic2->width() - picture.width()) / 2, (pic2->height() - picture.height()) / 2);
        setbar(lblkywt, 0);
        if (last == 0)
            vberr::raise(vberr::DivisionByZero); // a drill of one item has no place to show on the bar
        setbar(lbllswt, barwidth(n, last));
        showkey(rtlesson->Text().left(1));
        engine.started = false;
        playkeysound(item.sound);
    });
}

// ---- Navigation and drills

void frmbabyletters::cmbnav_Click(int Index)
{
    steplesson(Index, kidslesson, [this] { return lastitem(); }, [this](int n) { loadlesson(n); });
}

void frmbabyletters::comname_Click()
{
    guard::errorbox([this] {
        const int index = comname->currentIndex();
        if (vb::num(current(kidscourse)) == index)
            return;
        current(kidscourse) = vb::str(index);
        current(kidslesson) = QStringLiteral("0");
        readbaby(index);
        loadlesson(0);
        rttype->setFocus();
    });
}

// ---- Typing

void frmbabyletters::rttype_KeyDown(int& KeyCode, int&)
{
    // Page Up and Page Down have already moved the item in the window's own key handling.
    guard::errorbox([&] {
        if (flagon(showpressedkey))
            gethand(keys::keytext(KeyCode));
    });
}

void frmbabyletters::rttype_KeyPress(int& KeyAscii)
{
    guard::errorbox([&] {
        // The typed bar follows on the key's release here.
        typingkeypress(engine, KeyAscii, false);
    });
}

void frmbabyletters::rttype_KeyUp(int&, int&)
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
            if (vb::num(current(kidscourse)) == wordsdrill && vb::num(current(minaccuracy)) > accuracy) {
                showalert(QStringLiteral("Your Acurcy is less than your minimum accuracy setting"), 2, 2);
                loadlesson(vb::int16(current(kidslesson)));
            } else if (accuracy != 0 || vb::num(current(moveonerror)) != 0) {
                cmbnav_Click(1);
            }
            return;
        }
        // The item is unfinished again (a key was rubbed out): typing it to the end is a new try.
        engine.recorded = false;
        if (flagon(highlight))
            engine.highlightnext();
        if (flagon(keypreview))
            showkey(engine.nextchar());
        setbar(lblkywt, barwidth(rttype->length(), rtlesson->length()));
    });
}

// ---- Item result

int frmbabyletters::getaccuracy()
{
    const int l = int(vb::trim(lessontext).size());
    const int e = lessonresult::counterrors(rttype->Text(), lessontext, 1, l);
    return lessonresult::accuracy(rtlesson->length(), e);
}

void frmbabyletters::calcresult()
{
    guard::errorbox([this] {
        endtime = lessonclock::now();
        const qint64 seconds = engine.elapsedseconds(endtime);
        showrates(seconds, lbltime, lblkeypm, lblwpm, true); // an item typed within the second counts as a minute
        lblaccu->setText(QString::number(getaccuracy()) + QStringLiteral(" %"));
        lessonresult::append(accuracylist, QString::number(getaccuracy()));
        lessonresult::append(speedlist, QString::number(qint64(vb::val(lblwpm->text()))));
        const int l = int(vb::trim(lessontext).size());
        for (const QString& key : lessonresult::missedkeys(rttype->Text(), lessontext, 1, l))
            lessonresult::append(errorlist, key);
    });
}

// ---- Keyboard picture

void frmbabyletters::showkey(const QString& str1)
{
    guard::errorbox([&] { keydisplay_->showkey(str1); });
}

void frmbabyletters::gethand(const QString& str1)
{
    guard::errorbox([&] { keydisplay_->gethand(str1); });
}

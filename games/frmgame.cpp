/*
 * Puts a window around the games' logic. Keys, pictures and three Qt timers call into `logic`,
 * which reaches back through the hooks set in the constructor. `logic` keeps its own timer states
 * and label texts, and sync() copies them to the real timers and labels and asks for a repaint. A
 * handler that changes `logic` therefore has to reach sync() afterwards, or the screen and the
 * ticks stay as they were. The chosen game and level live in the current user's record, so they
 * are written there before a game is started.
 */
#include "games/frmgame.h"

#include "core/clslessons.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "games/frmgamelayout.h"
#include "platform/art.h"
#include "platform/graphbutton.h"
#include "platform/optionpicture.h"
#include "platform/richtextbox.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

using namespace shared;

namespace {

// The playfield on screen: the games' image, taking the pointer's presses for itself.
class fieldwidget : public QWidget {
public:
    // Keeps a reference, so each paint shows the field as it is then; the playfield has to stay in
    // place while this widget can paint.
    fieldwidget(const playfield& field, QWidget* parent) : QWidget(parent), field_(field)
    {
        // Qt does not clear the background first, so the image has to cover the whole widget.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, field_.image);
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    const playfield& field_;
};

// The panel under the typing box, and the window's labels: they take the pointer's presses too.
class presswidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

class presslabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

} // namespace

// The position is the game number stored in `gamecourse`: 0 is Duckling, 3 is Baloones. Reordering
// the list would change the game of existing users.
const QStringList frmgame::games = {QStringLiteral("Duckling"), QStringLiteral("Invaders"), QStringLiteral("Bombers"),
                                    QStringLiteral("Baloones")};

frmgame::frmgame(QWidget* parent) : moduleframe(QStringLiteral("frmgame"), 7, parent)
{
    gamelogic::hooks h;
    h.sound = [this](const QString& file) { playkeysound(file); };
    // The message box runs its own event loop. sync() comes first so that a timer `logic` has
    // already stopped does not tick behind the box.
    h.ask = [this](const QString& text) {
        sync();
        showalert(text, 1, 1);
        return alertresult;
    };
    // Colour and underline go back to plain as well, so that the mark of a wrong key does not
    // carry over into the next word.
    h.clearbox = [this] {
        rttype->clear();
        rttype->setSelColor(Qt::black);
        rttype->setSelUnderline(false);
    };
    h.focusbox = [this] { rttype->setFocus(); };
    h.setmaxlength = [this](int n) { rttype->setMaxLength(n); };
    // This replaces the whole object, so it has to come before the pictures are set and before
    // buildcontrols() reads the field and the timer intervals.
    logic = gamelogic(std::move(h));
    logic.picblast1 = artimage(QStringLiteral("frmgame-blast-mask")).convertToFormat(QImage::Format_RGB32);
    logic.picblast2 = artimage(QStringLiteral("frmgame-blast")).convertToFormat(QImage::Format_RGB32);
    logic.picrock1 = artimage(QStringLiteral("frmgame-missile-mask")).convertToFormat(QImage::Format_RGB32);
    logic.picrock2 = artimage(QStringLiteral("frmgame-missile")).convertToFormat(QImage::Format_RGB32);

    buildcontrols();
    load();
    sync();
}

frmgame::~frmgame()
{
    // A window deleted without being closed never passes through closeEvent(), so the timers are
    // stopped here too.
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
}

void frmgame::buildcontrols()
{
    using namespace frmgamelayout;
    pic = new fieldwidget(logic.pic, this);
    // The namespace has to be written out: the members `pic` and `pnl1` hide the layout constants
    // of the same names.
    pic->setGeometry(frmgamelayout::pic);
    pnl1 = new presswidget(pic);
    pnl1->setGeometry(frmgamelayout::pnl1);
    pnl1->setAutoFillBackground(true);
    QPalette pal = pnl1->palette();
    pal.setColor(QPalette::Window, vbcolor(colours::window));
    pnl1->setPalette(pal);
    pnl1->setStyleSheet(QStringLiteral("background: %1; border: 2px solid %2; border-radius: 8px;")
                            .arg(vbcolor(colours::window).name(), vbcolor(colours::window).darker(160).name()));
    // The new parent comes before the geometry because positions count from the parent: the box
    // lies in the panel, and the panel in the field.
    rttype->setParent(pnl1);
    rttype->setGeometry(frmgamelayout::rttype);
    QFont boxfont(QStringLiteral("Courier New"));
    boxfont.setPixelSize(24);
    boxfont.setBold(true);
    rttype->setFont(boxfont);
    rttype->document()->setDefaultFont(boxfont);
    rttype->setFrameShape(QFrame::NoFrame);
    rttype->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rttype->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rttype->setContextMenuPolicy(Qt::PreventContextMenu);
    rttype->setStyleSheet(QStringLiteral("QTextEdit { background: #FFFDF4; border: 2px solid #4A4AC8; border-radius: 6px; padding: 2px 6px; }"));
    rttype->setToolTip(QStringLiteral("Type the words here"));
    // Both handlers get the key by reference, so rttype_KeyPress can swallow it by setting it to
    // 0.
    rttype->KeyPress = [this](int& a) { rttype_KeyPress(a); };
    rttype->KeyUp = [this](int& k, int& s) { rttype_KeyUp(k, s); };
    rtlesson->hide();

    setupcomname(frmgamelayout::comname, games, QStringLiteral("Select Game"));
    // `activated` reports only a choice made by the user; setCurrentIndex() in selectgame() does
    // not emit it and so cannot restart a game.
    connect(comname, &QComboBox::activated, this, [this](int) { comname_Click(); });

    // The level buttons keep their look under the pointer and with the focus.
    for (int i = 0; i < 2; ++i) {
        cmbnav[i]->setGeometry(i == 0 ? cmbnav0 : cmbnav1);
        cmbnav[i]->hovers = false;
        cmbnav[i]->focuslook = false;
        cmbnav[i]->focussound = false;
        QFont f = cmbnav[i]->font();
        f.setPixelSize(13);
        cmbnav[i]->setFont(f);
    }
    cmbnav[0]->setToolTip(QStringLiteral("Easier level"));
    cmbnav[1]->setToolTip(QStringLiteral("Harder level"));

    auto label = [this](const QRect& r, int px) {
        auto* l = new presslabel(this);
        l->setGeometry(r);
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPixelSize(px);
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(vbcolor(colours::window).name()));
        return l;
    };
    lbllessonno = label(frmgamelayout::lbllessonno, 12);
    lbllesson = label(value(0), 16);
    lblaccu = label(value(1), 16);
    lbltime = label(value(2), 16);
    lblwpm = label(value(3), 16);
    lblkeypm = label(value(4), 16);

    const char* const tips[7] = {"Progress", "Help", "Back to main window", "Options", "Start the game",
                                 "Pause or go on", "Stop the game"};
    for (int i = 0; i < 7; ++i) {
        const QRect r = frmgamelayout::picopt(i);
        picopt[i]->setGeometry(r);
        picopt[i]->setToolTip(QLatin1String(tips[i]));
    }

    for (QTimer* t : {&Timer1, &Timer2, &Timer3})
        t->setTimerType(Qt::PreciseTimer);
    // Only the intervals are set here. A timer starts in sync(), once `logic` has enabled it.
    Timer1.setInterval(logic.Timer1.interval);
    Timer2.setInterval(logic.Timer2.interval);
    Timer3.setInterval(logic.Timer3.interval);
    connect(&Timer1, &QTimer::timeout, this, &frmgame::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &frmgame::Timer2_Timer);
    connect(&Timer3, &QTimer::timeout, this, &frmgame::Timer3_Timer);
}

// The ticks show their own failures; nothing gets past them into the event loop.
void frmgame::Timer1_Timer()
{
    // sync() stands outside the guard, so that timer changes `logic` made before a failure still
    // reach the Qt timers.
    guard::errorbox([this] { logic.Timer1_Timer(); });
    sync();
}

void frmgame::Timer2_Timer()
{
    guard::errorbox([this] { logic.Timer2_Timer(); });
    sync();
}

void frmgame::Timer3_Timer()
{
    guard::ignore([this] { logic.Timer3_Timer(); });
    sync();
}

// ---- Loading

void frmgame::Form_Load()
{
    // No game runs until it is started: labels empty, a black field.
    guard::errorbox([this] { selectgame(); });
    clslessons().readgame(0);
    // Without a word file the learner has just been told so; a second box about the empty list would
    // only confuse. Starting a game still says why it cannot run.
    if (!shared::gamelines.isEmpty())
        logic.getwords();
    rttype->setFocus();
}

void frmgame::selectgame()
{
    // The stored text may name no game: with four games, 4 or -1 raises here and the list keeps
    // its selection.
    const int index = vb::int16(current(gamecourse));
    if (index < 0 || index >= games.size())
        vberr::raise(380, QStringLiteral("Invalid property value"));
    const QSignalBlocker block(comname);
    comname->setCurrentIndex(index);
}

void frmgame::sync()
{
    auto follow = [](QTimer& t, const gametimer& g) {
        // Setting the interval of a running QTimer begins its count again. sync() runs after each
        // key-up and tick, so without this test fast typing could keep putting off the next tick.
        if (t.interval() != g.interval)
            t.setInterval(g.interval);
        // start() on a running timer would restart its count as well, so only a change of state is
        // passed on.
        if (g.enabled && !t.isActive())
            t.start();
        else if (!g.enabled && t.isActive())
            t.stop();
    };
    follow(Timer1, logic.Timer1);
    follow(Timer2, logic.Timer2);
    follow(Timer3, logic.Timer3);
    lbllesson->setText(logic.lbllesson);
    lbllessonno->setText(logic.lbllesson);
    lblaccu->setText(logic.lblaccu);
    lbltime->setText(logic.lbltime);
    lblwpm->setText(logic.lblwpm);
    lblkeypm->setText(logic.lblkeypm);
    // update() only queues a repaint, so several sync() calls in a row cost one painting.
    pic->update();
}

void frmgame::showlevel()
{
    // Changes only the text held by `logic`; the label follows at the next sync().
    logic.lbllesson = current(gamelevel);
}

// ---- Game, level and option pictures

void frmgame::comname_Click()
{
    guard::errorbox([this] {
        const int index = comname->currentIndex();
        // Choosing the game already selected leaves it running.
        if (vb::num(current(gamecourse)) == index)
            return;
        // The order matters: the old game stops while `gamecourse` still names it, then the new
        // number is stored, then the new game starts. From Duckling to Bombers, `gamecourse` goes
        // from 0 to 2 between the stop and the start.
        picopt_Click(6);
        current(gamecourse) = vb::str(index);
        picopt_Click(4);
        rttype->setFocus();
    });
    sync();
}

void frmgame::cmbnav_Click(int Index)
{
    guard::errorbox([this, Index] {
        const double level = vb::num(current(gamelevel));
        // Levels run from 0 to 2. At 2 the harder button changes nothing and the game goes on; the
        // easier one stores 1 and starts the game again at that level.
        if (Index == 0 && level >= 1) {
            current(gamelevel) = QString::number(level - 1);
            picopt_Click(4);
        } else if (Index == 1 && level < 2) {
            current(gamelevel) = QString::number(level + 1);
            picopt_Click(4);
        }
        rttype->setFocus();
        showlevel();
    });
    sync();
}

void frmgame::picopt_Click(int Index)
{
    guard::errorbox([this, Index] {
        switch (Index) {
        case 0:
            // stop() changes only `logic`. The sync() after it halts the Qt timers before another
            // window opens, since they would go on ticking while that window is up.
            logic.stop();
            sync();
            // The hook may be unset; the picture then only stops the game.
            if (modulehooks::progress)
                modulehooks::progress();
            rttype->setFocus();
            break;
        case 1:
            logic.stop();
            sync();
            showhelp();
            break;
        case 2:
            logic.stop();
            sync();
            cmbcontrol_Click(2);
            break;
        case 3:
            logic.stop();
            sync();
            if (modulehooks::options)
                modulehooks::options();
            // The list shows the game the user store holds after the options window.
            guard::ignore([this] { selectgame(); });
            rttype->setFocus();
            break;
        case 4:
            logic.start();
            rttype->setFocus();
            break;
        case 5:
            logic.pause();
            break;
        case 6:
            logic.stop();
            break;
        default:
            break;
        }
    });
    // Going back to the main window can unload this one, and its timers and labels must then be
    // left alone.
    if (!unloaded())
        sync();
}

bool frmgame::Form_KeyDown(int, int)
{
    return false;
}

// ---- Typing

void frmgame::rttype_KeyPress(int& KeyAscii)
{
    guard::ignore([&] {
        // The other games do not judge single keys; their text is looked at on key-up, by
        // checkword().
        if (gamelogic::game() != QLatin1String("0")) {
            if (KeyAscii == 13)
                KeyAscii = 0; // a word is one line: Enter puts nothing into the box
            return;
        }
        // Duckling judges every key against the word, Enter too.
        const int caret = rttype->SelStart();
        const QString& word = logic.gameword;
        // Past the end of the word nothing is expected, so every character is wrong there. For
        // "cat" with the caret at 1, "a" is right and "A" is wrong; at 3 no letter is right.
        const QString expected = caret < word.size() ? QString(word.at(caret)) : QString();
        // Backspace (8) counts as right: it restores the plain look and plays the normal typing
        // sound.
        if (KeyAscii != 8 && QString(QChar(char16_t(KeyAscii))) != expected) {
            rttype->setSelColor(vbcolor(colours::wrongkey));
            rttype->setSelUnderline(true);
            playkeysound(QStringLiteral("\\sound\\wrong.wav"));
            // With `moveonerror` at 0 the wrong character is kept out by limiting the box to its
            // present length. After "c" of "cat", a wrong "x" sets the limit to 1, and the key-up
            // puts it back to 3.
            if (vb::num(current(moveonerror)) == 0)
                rttype->setMaxLength(rttype->length());
        } else {
            rttype->setSelColor(Qt::black);
            rttype->setSelUnderline(false);
            playkeysound(QStringLiteral("\\sound\\type.wav"));
        }
    });
}

void frmgame::rttype_KeyUp(int&, int&)
{
    // The key-up can arrive after the key press has led to the window's unloading.
    if (unloaded())
        return;
    guard::ignore([this] {
        // Lifts the limit a wrong key may have set; without this, Duckling would take no further
        // letters.
        if (gamelogic::game() == QLatin1String("0"))
            rttype->setMaxLength(int(logic.gameword.size()));
        // The whole text is checked on key-up because the key-press handler runs before the
        // character is in the box.
        logic.checkword(rttype->Text());
    });
    sync();
}

// ---- Window events

bool frmgame::eventFilter(QObject* watched, QEvent* event)
{
    // No key preview, and the game list plays no focus sound.
    if (event->type() == QEvent::KeyPress)
        return false;
    // Returning false skips the base class but still lets the list receive its focus event.
    if (watched == comname && event->type() == QEvent::FocusIn)
        return false;
    return moduleframe::eventFilter(watched, event);
}

void frmgame::closeEvent(QCloseEvent* event)
{
    // No tick runs over a window that is saving and going away.
    Timer1.stop();
    // Only the Qt timers stop here. `logic` keeps its enabled flags, so a sync() after this point
    // could start them again.
    Timer2.stop();
    Timer3.stop();
    moduleframe::closeEvent(event);
}

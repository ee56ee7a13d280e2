#include "modules/moduleframe.h"
#include "modules/lessonresult.h"
#include "modules/typingengine.h"

#include "core/clsscore.h"
#include "core/clssettings.h"
#include "core/clssound.h"
#include "core/frminput.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/art.h"
#include "platform/roundedbar.h"
#include "platform/cp1252.h"
#include "platform/modal.h"
#include "platform/textfile.h"
#include "platform/graphbutton.h"
#include "platform/keys.h"
#include "platform/optionpicture.h"
#include "platform/progfolder.h"
#include "platform/richtextbox.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QStringDecoder>
#include <QKeyEvent>
#include <QLabel>
#include <QTextDocument>
#include <QMouseEvent>

#include <algorithm>

using namespace shared;

namespace {
QPixmap optionpicture(const QString& window, int i, bool hovered)
{
    const QString suffix = QStringLiteral("-opt%1%2").arg(i).arg(hovered ? QStringLiteral("-hover") : QString());
    QPixmap p = artpixmap(window + suffix);
    return p.isNull() ? artpixmap(QStringLiteral("module") + suffix) : p;
}
} // namespace

moduleframe::moduleframe(const QString& name, int optioncount, QWidget* parent) : FrameWindow(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    Frame f;
    f.background = name + QStringLiteral("-background");
    loadframe(f);

    for (int i = 0; i < optioncount; ++i) {
        auto* p = new OptionPicture(this);
        p->setpictures(optionpicture(name, i, false), optionpicture(name, i, true));
        p->focustrap = Trap::ErrorBox;
        addhover(p);
        connect(p, &OptionPicture::clicked, this, [this, i] { picopt_Click(i); });
        connect(p, &OptionPicture::spacereleased, this, [this, i] { picopt_Click(i); });
        picopt.push_back(p);
    }
    for (int i = 0; i < 2; ++i) {
        cmbnav[i] = new GraphButton(i == 0 ? QStringLiteral("<") : QStringLiteral(">"), this);
        cmbnav[i]->focustrap = Trap::None;
        addhover(cmbnav[i]);
        QFont bold = cmbnav[i]->font();
        bold.setBold(true);
        bold.setPixelSize(16);
        cmbnav[i]->setFont(bold);
        connect(cmbnav[i], &QPushButton::clicked, this, [this, i] { cmbnav_Click(i); });
    }
    comname = new QComboBox(this);
    comname->setObjectName(QStringLiteral("comname"));
    rtlesson = new richtextbox(this);
    rtlesson->setObjectName(QStringLiteral("rtlesson"));
    rtlesson->MouseDown = [this](int Button, int, int, int) {
        if (Button == 2 && modulehooks::insertmenu)
            modulehooks::insertmenu(*this);
    };
    rttype = new richtextbox(this);
    // One filter for the whole program sees every event of the window's controls once (the key preview and
    // the drill list's focus sound); a second one on a control would see its events twice.
    qApp->installEventFilter(this);
}

moduleframe::~moduleframe()
{
    qApp->removeEventFilter(this);
    if (!unloaded_)
        unload();
}

void moduleframe::load()
{
    guard::errorbox([this] {
        activeform = this;
        Form_Load();
    });
}

void moduleframe::mousePressEvent(QMouseEvent* event)
{
    FrameWindow::mousePressEvent(event);
    if (event->button() == Qt::RightButton && modulehooks::basicoptionsmenu)
        modulehooks::basicoptionsmenu(*this);
}

void moduleframe::playkeysound(const QString& file)
{
    guard::errorbox([&file] {
        if (vb::num(current(keysound)) == 1)
            clssound().PlaySoundFile(apppath(file));
    });
}

void moduleframe::picopt_Click(int Index)
{
    guard::errorbox([this, Index] {
        switch (Index) {
        case 0:
            showhelp();
            break;
        case 1:
            if (modulehooks::options)
                modulehooks::options();
            loadlayout();
            if (focusafteroptions())
                rttype->setFocus();
            break;
        case 2:
            if (modulehooks::progress)
                modulehooks::progress();
            if (focusafteroptions())
                rttype->setFocus();
            break;
        case 3:
            cmbcontrol_Click(2);
            break;
        default:
            break;
        }
    });
}

void moduleframe::inputs()
{
    guard::errorbox([this] {
        frminput box(this);
        modal::exec(box);
        if (inputresult != -1)
            return;
        QStringList copies;
        for (int i = 0; i < 6; ++i)
            copies << inputtext;
        replacelesson(copies.join(QLatin1Char(' ')));
    });
}

QString moduleframe::choosetextfile(const QString& filter)
{
    QFileDialog dialog(this, QString(), QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (modal::exec(dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void moduleframe::openfiles()
{
    guard::ignore([this] {
        const QString filter = textfilefilter();
        const QString file = modulehooks::choosefile ? modulehooks::choosefile(this, filter) : choosetextfile(filter);
        if (file.isEmpty())
            return; // "Cancel"
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || f.size() > textfile::maxbytes)
            return;
        const QByteArray bytes = f.readAll();
        // A text file from this system is UTF-8; one from the program's own world is Windows-1252.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (utf8.hasError())
            text = cp1252::decode(bytes);
        replacelesson(textfile::splitlines(text).join(QString()));
    });
}

bool moduleframe::Form_KeyDown(int KeyCode, int)
{
    bool done = false;
    guard::errorbox([this, KeyCode, &done] {
        switch (KeyCode) {
        case keys::Prior:
            cmbnav_Click(0);
            break;
        case keys::Next:
            cmbnav_Click(1);
            break;
        case keys::F1:
        case keys::F1 + 1:
        case keys::F1 + 2:
            done = true;
            picopt_Click(KeyCode - keys::F1);
            break;
        case keys::F1 + 10:
            done = true;
            cmbcontrol_Click(2);
            break;
        default:
            break;
        }
    });
    return done;
}

bool moduleframe::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the window sees every key of its controls first and lets it go on to them. One press
    // is previewed once, at its first receiver: the window's own focus control, or the window itself when
    // none of its controls holds the focus. Qt hands a key the control leaves unused on to its parents,
    // the window last; that second sight is not a new key. The window's own focus control is the one to
    // compare with, not the application's: just after a modal window has closed the application may have
    // no focus control at all (the desktop has not yet activated this window again), while the window
    // still knows which of its controls the key went to.
    if (event->type() == QEvent::KeyPress) {
        if (closing_)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* first = focusWidget() ? focusWidget() : this;
        if (w && w == first) {
            const keys::WinKey k = keys::winkey(*static_cast<QKeyEvent*>(event));
            // A key that opened a window, or closed this one, goes no further: once that window has closed,
            // the typing box and the key picture do not take it for a key typed here (nor its release, whose
            // press the typing box never saw).
            if (Form_KeyDown(k.keycode, k.shift) || closing_)
                return true;
            // One move per press: the drill list does not also step to another drill.
            if (w == comname && (k.keycode == keys::Prior || k.keycode == keys::Next))
                return true;
        }
        return false;
    }
    if (watched == comname && event->type() == QEvent::FocusIn)
        playfocussound();
    return false;
}

void moduleframe::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    if (!unloaded_)
        unload();
    event->accept();
    FrameWindow::closeEvent(event);
}

void moduleframe::unload()
{
    unloaded_ = true;
    clssettings().writesettings();
    // The running score lists go to the user's score file, which is then trimmed.
    clsscore score;
    score.writescores();
    score.writelast20();
    // The main window comes back as the learner's working window: a normal window, in front and active,
    // whatever state it was left in before it was put away.
    if (mainform) {
        mainform->showNormal();
        mainform->raise();
        mainform->activateWindow();
    }
}

void moduleframe::saveopenwork()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool open = std::any_of(windows.cbegin(), windows.cend(), [](QWidget* w) {
        const auto* m = qobject_cast<moduleframe*>(w);
        return m && !m->unloaded_;
    });
    if (!open)
        return;
    // As unload() does, but the score file is not trimmed: the progress window shows every result.
    clssettings().writesettings();
    clsscore().writescores();
}

void moduleframe::setupcomname(const QRect& r, const QStringList& items, const QString& tip)
{
    comname->setGeometry(r);
    comname->addItems(items);
    comname->setCurrentIndex(-1);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(13);
    f.setBold(true);
    comname->setFont(f);
    comname->setStyleSheet(QStringLiteral("QComboBox { color: %1; background: %2; border: 1px solid %3; padding: 1px 4px; }"
                                          "QComboBox QAbstractItemView { color: %1; background: %2; selection-background-color: %4; }")
                               .arg(vbcolor(colours::label).name(), vbcolor(colours::window).name(),
                                    vbcolor(colours::window).darker(160).name(), vbcolor(colours::hovered).name()));
    comname->setToolTip(tip);
}

QLabel* moduleframe::valuelabel(const QRect& r)
{
    auto* l = new QLabel(this);
    l->setGeometry(r);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(16);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(vbcolor(colours::window).name()));
    return l;
}

RoundedBar* moduleframe::progressbar(const QRect& r, const QColor& colour)
{
    return new RoundedBar(this, r, colour);
}

const QString moduleframe::typingboxlook =
    QStringLiteral("QTextEdit { background: #FFFDF4; border: 2px solid #4A4AC8; border-radius: 6px; padding: 4px; }");

void moduleframe::setuptypingboxes(const QRect& lesson, const QRect& type, const QString& look)
{
    QFont boxfont(QStringLiteral("Courier New"));
    boxfont.setPointSize(18);
    rtlesson->setGeometry(lesson);
    rttype->setGeometry(type);
    for (richtextbox* b : {rtlesson, rttype}) {
        b->setFont(boxfont);
        b->document()->setDefaultFont(boxfont);
        b->setFrameShape(QFrame::NoFrame);
        // The typed lines break where the lesson's do, whichever box shows its scroll bar.
        b->setwrapbesidebar(true);
        b->setStyleSheet(look);
        // The style sheet leaves the text area see-through so that its rounded box shows behind it; then
        // every caret move and typed character repaints the window's background and the box's rounded
        // border under it. The text area lies inside the border, where the box is one plain colour: it
        // fills itself with that colour and nothing under it is repainted.
        b->ensurePolished();
        b->viewport()->setAutoFillBackground(true);
    }
    rtlesson->setReadOnly(true);
    rtlesson->setLocked(true);
    rtlesson->setFocusPolicy(Qt::ClickFocus);
    rtlesson->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void moduleframe::typingkeypress(typingengine& engine, int keyascii, bool typedbar)
{
    const auto verdict = engine.judge(keyascii);
    if (verdict == typingengine::Verdict::Ignored)
        return;
    if (verdict == typingengine::Verdict::Wrong) {
        playkeysound(QStringLiteral("\\sound\\wrong.wav"));
        if (vb::num(current(moveonerror)) == 0)
            engine.refuse();
    } else {
        playkeysound(QStringLiteral("\\sound\\type.wav"));
    }
    if (typedbar)
        engine.typedbarpress();
}

bool moduleframe::meetsminimums(int accuracy, double wpm)
{
    if (vb::num(current(minaccuracy)) > accuracy) {
        showalert(QStringLiteral("Your Acurcy is less than your minimum accuracy setting"), 2, 2);
        return false;
    }
    if (vb::num(current(minspeed)) > wpm) {
        showalert(QStringLiteral("Your typing speed is less than your minimum speed setting"), 2, 2);
        return false;
    }
    return true;
}

void moduleframe::steplesson(int Index, QStringList& field, const std::function<int()>& last,
                             const std::function<void(int)>& loadlesson)
{
    guard::errorbox([&] {
        if (Index != 0 && Index != 1)
            return;
        const int lesson = vb::int16(current(field));
        if (Index == 0 && lesson >= 1) {
            current(field) = vb::str(lesson - 1);
            loadlesson(lesson - 1);
        } else if (Index == 1 && lesson < last()) {
            current(field) = vb::str(lesson + 1);
            loadlesson(lesson + 1);
        }
        rttype->setFocus();
    });
}

void moduleframe::placeoptions(const std::function<QRect(int)>& place)
{
    static const char* const tips[] = {"Click for Help (F1)",       "To open settings window (F2)", "Click for progress (F3)",
                                       "Back to main window (F11)", "To input text for test (F5)",  "Open Text File for test (F6)"};
    for (int i = 0; i < int(picopt.size()); ++i) {
        picopt[i]->setGeometry(place(i));
        picopt[i]->setToolTip(QLatin1String(tips[i]));
    }
}

void moduleframe::showrates(qint64 seconds, QLabel* time, QLabel* keypm, QLabel* wpm, bool withinsecondisminute)
{
    time->setText(lessonresult::elapsedtext(seconds));
    double m = lessonresult::minutes(seconds);
    if (m == 0) {
        if (!withinsecondisminute)
            vberr::raise(vberr::DivisionByZero);
        m = 1;
    }
    const QString box = rtlesson->Text();
    keypm->setText(vb::format00(double(box.size()) * (1.0 / m)));
    wpm->setText(vb::format00(double(lessonresult::words(box)) * (1.0 / m)));
}

void moduleframe::placenav(const QRect& previous, const QRect& next, const QString& previoustip, const QString& nexttip)
{
    cmbnav[0]->setGeometry(previous);
    cmbnav[1]->setGeometry(next);
    cmbnav[0]->setToolTip(previoustip);
    cmbnav[1]->setToolTip(nexttip);
}

bool moduleframe::flagon(QStringList& field)
{
    return vb::num(current(field)) == 1;
}

void moduleframe::emptyscorelists()
{
    accuracylist.clear();
    speedlist.clear();
    errorlist.clear();
}

void moduleframe::buildlessoncolumn(const LessonColumn& at, const QStringList& items, const QString& previoustip,
                                    const QString& nexttip)
{
    setupcomname(at.comname, items, QStringLiteral("Select Drill"));
    lbllswt = progressbar(at.lbllswt, QColor(0xFF, 0xD8, 0x3A));
    lblkywt = progressbar(at.lblkywt, QColor(0x4C, 0xE0, 0x6A));
    placenav(at.cmbnav0, at.cmbnav1, previoustip, nexttip);
    lbllessonno = valuelabel(at.lbllessonno);
}

#include "core/frmmain.h"

#include "core/clsscore.h"
#include "core/clssettings.h"
#include "core/clssound.h"
#include "core/frmabout.h"
#include "core/mainwinlayout.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "core/windowregistry.h"
#include "platform/art.h"
#include "platform/combobox.h"
#include "platform/cp1252.h"
#include "platform/modal.h"
#include "platform/progfolder.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace L = mainwinlayout;

namespace {

const char* const tilecaptions[6] = {"Typing &Lessons", "Typing &Practice", "Typing &Tests",
                                     "Typing &Games", "&Kids Typing ", "&Numeric Keyboard"};
const char* const tiletooltips[6] = {"Basic Lessons for starters  (Ctrl+L)", "Typing Pactice (Ctrl+P)",
                                     "Advanced Typing Practice  (Ctrl+T)", "Typing Games (Ctrl+G)",
                                     "Kids Typing (Ctrl+K)", "Numeric Keyboard practice (Ctrl+N)"};
const char* const tilewindows[6] = {"frmbasic", "frmtype", "frmadvanced", "frmgame", "frmbabyletters", "frmnumeric"};
const char* const opttooltips[4] = {"Quelts yping Tutor Help (F1)", "About Quelts Vedevu Varoz (F12)",
                                    "Exit Application (Ctrl+X)", "Settings (F2)"};

const QString pleaseselect = QStringLiteral("Please Select/Enter user name");

QString comnamestyle(bool focused)
{
    return QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid #2E2E9A; padding-left: 4px; }"
                          "QComboBox QLineEdit { background: %1; color: %2; selection-background-color: #2E2E9A; }"
                          "QComboBox QAbstractItemView { background: %3; color: %2; selection-background-color: %4; }")
        .arg(vbcolor(focused ? colours::hovered : colours::window).name(), vbcolor(colours::label).name(),
             vbcolor(colours::window).name(), vbcolor(colours::hovered).name());
}

} // namespace

QString unreadableusers()
{
    return QStringLiteral("The user file \"user.bxt\" could not be read, so no new user can be added now.\r\n"
                          "The users in it are kept.");
}

QString unsafeusername(const QString& name)
{
    // The score file "<name>.bxt" must fit the file system's limit on a file name.
    if (QFile::encodeName(name + QLatin1String(".bxt")).size() > maxfilenamebytes)
        return QStringLiteral("This user name is too long: the name of its score file would be longer than the "
                              "%1 bytes a file name can have.").arg(maxfilenamebytes);
    for (const QChar c : name) {
        // Control characters, and the invisible ones (a no-break space, a soft hyphen) that would give a
        // second user looking exactly like an existing one.
        const bool invisible = c.category() == QChar::Other_Format
                               || (c.category() == QChar::Separator_Space && c != QLatin1Char(' '));
        if (c == QLatin1Char(',') || c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7F || c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph || invisible)
            return QStringLiteral("A user name cannot hold a comma (,), a slash (/), a backslash (\\), a line break "
                                  "or an invisible character.");
    }
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("A user name cannot be \".\" or \"..\".");
    if (!cp1252::canEncode(name))
        return QStringLiteral("A user name can hold only letters, digits and signs of Western European languages.");
    return QString();
}

int frmmain::currentscreenwidth()
{
    if (screenwidth)
        return screenwidth();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

QString frmmain::modulename(int Index)
{
    return Index >= 0 && Index < 6 ? QString::fromLatin1(tilewindows[Index]) : QString();
}

frmmain::frmmain(QWidget* parent) : FrameWindow(parent)
{
    buildcontrols();
    shared::mainform = this;
    // Load
    guard::errorbox([this] {
        Frame f;
        f.background = QStringLiteral("frmmain-background");
        f.focussound = FocusSound::FlagText;
        loadframe(f);
        cmbcontrol[2]->setToolTip(QStringLiteral("Exit Application (Ctrl+X)"));
        if (currentscreenwidth() < 1000.0)
            for (int i = 0; i < 4; ++i) {
                picopt[i]->move(picopt[i]->x() - twips(1000), picopt[i]->y());
                lblopt[i]->move(lblopt[i]->x() - twips(1000), lblopt[i]->y());
            }
        clssettings().removestalesaves();
        loadusers();
        shared::currentuser = QStringLiteral("1");
        hovertile = -1;
    });
}

frmmain::~frmmain()
{
    // The base classes' teardown hides the window, which moves the focus and makes the controls signal
    // (the user box reports a name chosen when it loses the focus): nothing may reach this window's
    // handlers once it is no longer a whole main window.
    if (windowHandle())
        windowHandle()->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
}

void frmmain::buildcontrols()
{
    setMouseTracking(true);

    comname = new ComboBox(this);
    comname->setEditable(true);
    comname->setInsertPolicy(QComboBox::NoInsert);
    comname->setCompleter(nullptr);   // names match exactly, letter case included
    comname->setGeometry(L::comname);
    comname->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    comname->setToolTip(QStringLiteral("Enter User Name (F4) or (Alt + Down)"));
    comname->setStyleSheet(comnamestyle(false));
    comname->installEventFilter(this);
    comname->lineEdit()->installEventFilter(this);
    connect(comname, &QComboBox::activated, this, [this](int index) { comname_Click(index); });

    for (int i = 0; i < 6; ++i) {
        imgtype1[i] = artpixmap(QStringLiteral("frmmain-tile%1").arg(i));
        imgtype[i] = artpixmap(QStringLiteral("frmmain-tile%1-hover").arg(i));
        QLabel* t = pictype[i] = new QLabel(this);
        t->setGeometry(L::tile(i));
        t->setPixmap(imgtype1[i]);
        t->setFocusPolicy(Qt::StrongFocus);
        t->setMouseTracking(true);
        t->setCursor(frame::handcursor());
        t->setToolTip(QString::fromLatin1(tiletooltips[i]));
        t->installEventFilter(this);

        QLabel* c = lbltype[i] = new QLabel(QString::fromLatin1(tilecaptions[i]), this);
        c->setGeometry(L::caption(i));
        c->setFont(QFont(QStringLiteral("MS Sans Serif"), 18));
        c->setBuddy(t);   // the access letter hands the focus to the tile
        c->setMouseTracking(true);
        c->setCursor(frame::handcursor());
        c->setToolTip(t->toolTip());
        c->installEventFilter(this);
        normaltile(i);
    }

    for (int i = 0; i < 4; ++i) {
        OptionPicture* p = picopt[i] = new OptionPicture(this);
        p->setpictures(artpixmap(QStringLiteral("frmmain-opt%1").arg(i)),
                       artpixmap(QStringLiteral("frmmain-opt%1-hover").arg(i)));
        p->setGeometry(L::option(i));
        p->setToolTip(QString::fromLatin1(opttooltips[i]));
        p->focustrap = Trap::ErrorBox;
        addhover(p);
        connect(p, &OptionPicture::clicked, this, [this, i] { picopt_Click(i); });
        connect(p, &OptionPicture::spacereleased, this, [this, i] { picopt_Click(i); });
        QLabel* w = lblopt[i] = new QLabel(this);
        w->setPixmap(artpixmap(QStringLiteral("frmmain-optword%1").arg(i)));
        w->setGeometry(L::optionword(i));
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    cmb1 = new QPushButton(QStringLiteral("Command1"), this);
    cmb1->setGeometry(twips(1200), twips(9600), twips(1215), twips(495));

    setTabOrder(comname, pictype[0]);
    for (int i = 0; i < 5; ++i)
        setTabOrder(pictype[i], pictype[i + 1]);
    setTabOrder(pictype[5], picopt[0]);
    for (int i = 0; i < 3; ++i)
        setTabOrder(picopt[i], picopt[i + 1]);
}

void frmmain::hideEvent(QHideEvent* e)
{
    // Put away while a module window is open. The desktop may still hand this window the activation that
    // was on its way when it was hidden (a message box over it has just closed); a hidden window's focus
    // control cannot take the focus, and Qt moves the focus on to the next control. The control that held
    // it before holds it again when the window comes back.
    if (!e->spontaneous())
        keptfocus_ = focusWidget();
    FrameWindow::hideEvent(e);
}

void frmmain::showEvent(QShowEvent* e)
{
    if (!e->spontaneous() && keptfocus_)
        keptfocus_->setFocus(Qt::OtherFocusReason);
    FrameWindow::showEvent(e);
    // Key preview: the window sees every key before the control that holds the focus, and passes it on.
    if (!keypreview_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        keypreview_ = true;
    }
    // Shown again after a module window, whose options window may have deleted users.
    refreshusers();
}

// ---------------------------------------------------------------- users

void frmmain::fillusers()
{
    // Every record but the spare, in store order, so that a list index is a record index.
    QStringList names;
    for (int i = 0; i < shared::storesize() - 1; ++i)
        names << shared::listedname(vb::trim(shared::username[i]));
    const QString typed = comname->currentText();
    const QSignalBlocker block(comname);
    comname->clear();
    comname->addItems(names);
    comname->setCurrentIndex(-1);
    comname->setEditText(typed);
}

void frmmain::loadusers()
{
    guard::errorbox([this] {
        clssettings().readsettings();
        fillusers();
        comname->setEditText(QString());
    });
}

void frmmain::refreshusers()
{
    guard::errorbox([this] { fillusers(); });
}

void frmmain::comname_Click(int Index)
{
    guard::errorbox([&] { shared::currentuser = QString::number(Index); });
}

bool frmmain::checkuser()
{
    refused_ = false;
    const QString typed = comname->currentText();
    const QString name = vb::trim(typed);
    if (name != typed)
        comname->setEditText(name);
    if (name.isEmpty()) {
        comname->takefocus();
        return false;
    }
    for (int i = 0; i < comname->count(); ++i) {
        if (comname->itemText(i) == name) {
            shared::currentuser = QString::number(i);
            comname->settle();   // the current user's name: one to be replaced now, no longer being typed
            return true;
        }
    }
    const QString why = unsafeusername(name);
    if (!why.isEmpty()) {
        refused_ = true;
        comname->takefocus();
        showalert(why + QStringLiteral("\r\nPlease type another name."), 1, 0);
        return false;
    }
    // A new user: appended to the list and to the store (its spare record becomes the user, a new spare
    // follows), saved at once, then made current with an empty score file.
    const int before = shared::storesize();
    int u = before - 1;
    if (u < 0) {
        // The store was never read. Without a user file it starts from nothing; a user file that is there
        // but could not be read must not be replaced by a file of this one user.
        if (QFileInfo::exists(apppath(QStringLiteral("\\user.bxt"))))
            vberr::raise(vberr::PathFileAccess, unreadableusers());
        u = 0;
    }
    // A record the store cannot list would be written where no list shows it, and made again at the next
    // start: nothing is made.
    if (u >= clssettings::maxrecords)
        vberr::raise(vberr::Overflow);
    {
        const QSignalBlocker block(comname);
        comname->addItem(name);
        comname->setCurrentIndex(comname->count() - 1);
    }
    shared::resizestore(u + 2);
    const auto& fields = shared::userfields();
    for (int f = 0; f < shared::userfieldcount; ++f)
        (*fields[f])[u] = f == shared::f_username ? name : shared::userdefault(f);
    for (int f = 0; f < shared::userfieldcount; ++f)
        (*fields[f])[u + 1].clear();
    if (!clssettings().writesettings()) {
        // The record could not be saved, and the error box said why: it is taken back, and nothing follows
        // from it (no score file, not current, no window), so that nothing waits for whoever types the name.
        {
            const QSignalBlocker block(comname);
            comname->removeItem(comname->count() - 1);
            comname->setEditText(name);
        }
        shared::resizestore(before);
        if (u < before)
            for (int f = 0; f < shared::userfieldcount; ++f)
                (*fields[f])[u].clear();   // the spare again
        refused_ = true;
        return false;
    }
    shared::currentuser = QString::number(u);
    clsscore().createscorefile();
    comname->settle();
    return true;
}

bool frmmain::requireuser()
{
    if (checkuser())
        return true;
    if (!refused_)
        showalert(pleaseselect, 1, 1);
    return false;
}

bool frmmain::checkmain(int intmain)
{
    const QString s = shared::current(shared::usermain);
    const QString stage = s == QLatin1String("0")   ? QStringLiteral("Basic Lessons")
                          : s == QLatin1String("1") ? QStringLiteral("Normal Typing practice")
                          : s == QLatin1String("2") ? QStringLiteral("Typing Tests")
                                                    : QString();
    const double n = vb::num(s);
    if (n == intmain)
        return false;
    QString first, second;
    int newstage = 0;
    if (n > 0 && intmain == 0) {
        first = QStringLiteral("You are in ") + stage;
        second = QStringLiteral("Do you want to go back to Baisc Lessons?");
        newstage = 0;
    } else if (n > 1 && intmain == 1) {
        first = QStringLiteral("You are in ") + stage;
        second = QStringLiteral("Do you want to go back to Normal Practice?");
        newstage = 1;
    } else if ((n < 1 && intmain == 1) || (n < 2 && intmain == 2)) {
        first = QStringLiteral("You have not finished ") + stage;
        second = QStringLiteral("Do you want to skip ") + stage + QStringLiteral(" ?");
        newstage = intmain;
    } else {
        return false;
    }
    showalert(first + QStringLiteral("\r\n") + second, 1, 1);
    if (shared::alertresult != -1)
        return true;
    shared::current(shared::usermain) = QString::number(newstage);
    shared::current(shared::usercourse) = QStringLiteral("0");
    shared::current(shared::userlesson) = QStringLiteral("0");
    return false;
}

// ---------------------------------------------------------------- launching and options

void frmmain::launchmodule(int Index)
{
    if (!requireuser())
        return;
    if (Index >= 0 && Index <= 2 && checkmain(Index))
        return;
    if (Index < 0 || Index > 5)
        return;
    const QString name = modulename(Index);
    const QPointer<QWidget> w = modulefactory ? modulefactory(name) : windowregistry::create(Index);
    if (!w)
        return;   // a window the program does not have yet
    w->show();
    // A module window that closed itself while loading leaves the main window in view: the program never
    // stays without a window.
    if (w && w->isVisible())
        hide();
}

void frmmain::pictype_Click(int Index)
{
    guard::errorbox([&] { launchmodule(Index); });
}

void frmmain::picopt_Click(int Index)
{
    guard::errorbox([&] {
        switch (Index) {
        case 0:
            showhelp();
            break;
        case 1: {
            frmabout about(this);
            modal::exec(about);
            break;
        }
        case 2:
            cmbcontrol_Click(2);
            break;
        case 3:
            if (requireuser() && optionswindow) {
                optionswindow(*this);
                refreshusers();   // the options window may have deleted users
            }
            break;
        default:
            break;
        }
    });
}

void frmmain::closeaction()
{
    showalert(QStringLiteral("Are you sure you want to exit the Vedevu Varoz?"), 1, 1);
    if (shared::alertresult == -1)
        unload();
}

void frmmain::unload()
{
    unloading_ = true;
    close();
}

void frmmain::closeEvent(QCloseEvent* e)
{
    if (!unloading_ && e->spontaneous()) {
        // The desktop's own close request asks like the close button.
        e->ignore();
        cmbcontrol_Click(2);
        return;
    }
    e->accept();
    hide();
    emit unloaded();
    QCoreApplication::quit();
}

// ---------------------------------------------------------------- keys

bool frmmain::Form_KeyDown(int key, Qt::KeyboardModifiers shift)
{
    std::function<void()> action;
    switch (key) {
    case Qt::Key_F1: action = [this] { picopt_Click(0); }; break;
    case Qt::Key_F2: action = [this] { picopt_Click(3); }; break;
    // The focus, with the whole name selected even in a box that holds the focus already, so that the name
    // typed next replaces it. The key does not go on to the box, where it would drop the list open.
    case Qt::Key_F4: action = [this] { comname->takefocus(); }; break;
    case Qt::Key_F12: action = [this] { picopt_Click(1); }; break;
    default: break;
    }
    if (!action && (shift & Qt::ControlModifier)) {
        switch (key) {
        case Qt::Key_E: action = [this] { cmbcontrol_Click(2); }; break;
        case Qt::Key_L: action = [this] { launchmodule(0); }; break;
        case Qt::Key_P: action = [this] { launchmodule(1); }; break;
        case Qt::Key_T: action = [this] { launchmodule(2); }; break;
        case Qt::Key_G: action = [this] { launchmodule(3); }; break;
        case Qt::Key_K: action = [this] { launchmodule(4); }; break;
        case Qt::Key_N: action = [this] { launchmodule(5); }; break;
        default: break;
        }
    }
    if (!action)
        return false;
    guard::errorbox(action);
    return true;
}

// ---------------------------------------------------------------- looks and sounds

bool frmmain::soundon()
{
    // The flag is read first: with `currentuser` naming no record nothing plays.
    const bool flag = frame::flagtext1();
    return flag || comname->currentText().isEmpty();
}

void frmmain::playfocussound()
{
    guard::ignore([this] {
        if (soundon())
            frame::playting();
    });
}

void frmmain::playticksound()
{
    guard::ignore([this] {
        if (soundon())
            clssound().PlaySoundFile(apppath(QStringLiteral("\\sound\\tick1.wav")));
    });
}

void frmmain::highlighttile(int i)
{
    // One tile shows highlighted at a time: one that kept its look while the window was hidden (its
    // focus, or the pointer's leave, never reported) turns normal, and a later move over it counts again.
    for (int j = 0; j < 6; ++j)
        if (j != i && pictype[j]->pixmap().cacheKey() == imgtype[j].cacheKey()) {
            tileinside_[j] = false;
            normaltile(j);
        }
    pictype[i]->setPixmap(imgtype[i]);
    QPalette pal = lbltype[i]->palette();
    pal.setColor(QPalette::WindowText, vbcolor(colours::hover));
    lbltype[i]->setPalette(pal);
    playticksound();
}

void frmmain::normaltile(int i)
{
    pictype[i]->setPixmap(imgtype1[i]);
    QPalette pal = lbltype[i]->palette();
    pal.setColor(QPalette::WindowText, vbcolor(colours::labellight));
    lbltype[i]->setPalette(pal);
}

void frmmain::comnamefocus(bool in)
{
    guard::errorbox([&] {
        comname->setStyleSheet(comnamestyle(in));
        if (in)
            playfocussound();
    });
}

namespace {
// Switching windows or opening a list does not count as the control losing or taking the focus.
bool realfocuschange(QEvent* e)
{
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}
} // namespace

void frmmain::tileevent(int i, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        guard::ignore([&] {
            if (!tileinside_[i]) {
                tileinside_[i] = true;
                hovertile = i;
                highlighttile(i);
            }
        });
        break;
    case QEvent::Leave:
        guard::ignore([&] {
            tileinside_[i] = false;
            hovertile = -1;
            normaltile(i);
        });
        break;
    case QEvent::FocusIn:
        if (realfocuschange(e))
            guard::errorbox([&] {
                hovertile = i;
                highlighttile(i);
            });
        break;
    case QEvent::FocusOut:
        if (realfocuschange(e))
            guard::errorbox([&] {
                hovertile = -1;
                normaltile(i);
            });
        break;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && pictype[i]->rect().contains(m->position().toPoint()))
            pictype_Click(i);
        break;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Space && !k->isAutoRepeat())
            pictype_Click(i);
        break;
    }
    default:
        break;
    }
}

void frmmain::captionevent(int i, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        guard::errorbox([&] {
            if (hovertile != i) {
                highlighttile(i);
                pictype[i]->setFocus(Qt::MouseFocusReason);
                hovertile = i;
            }
        });
        break;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && lbltype[i]->rect().contains(m->position().toPoint()))
            pictype_Click(i);
        break;
    }
    default:
        break;
    }
}

bool frmmain::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == windowHandle()) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // A key the window acts on goes no further; any other key goes on to the focused control.
            if (Form_KeyDown(k->key(), k->modifiers()))
                return true;
        }
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (watched == pictype[i] || watched == lbltype[i]) {
            if (watched == pictype[i])
                tileevent(i, e);
            else
                captionevent(i, e);
            // The tiles and captions keep their presses and moves: no Main menu, no focus sink.
            switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                return true;
            default:
                return false;
            }
        }
    }
    if ((watched == comname || watched == comname->lineEdit())
        && (e->type() == QEvent::FocusIn || (e->type() == QEvent::FocusOut && realfocuschange(e)))) {
        // The box and its edit field pass the focus between them; only a change for the pair counts.
        // Every gain counts, the one the window gives the box when it is first activated too; a loss to
        // another window or to the box's own list does not, so nothing changes when the focus comes back.
        const bool in = e->type() == QEvent::FocusIn;
        QWidget* now = QApplication::focusWidget();
        const bool stays = now == comname || now == comname->lineEdit();
        if ((in || !stays) && in != comnamefocused_) {
            comnamefocused_ = in;
            comnamefocus(in);
        }
    }
    return FrameWindow::eventFilter(watched, e);
}

void frmmain::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton && !childAt(e->position().toPoint()) && mainmenu) {
        // No trap of its own: a failure of the menu's item ends here, in the error box.
        frame::trapped(Trap::None, [this] {
            shared::activeform = this;
            mainmenu(*this);
        });
        return;
    }
    FrameWindow::mousePressEvent(e);
}

void frmmain::mouseMoveEvent(QMouseEvent* e)
{
    // Over the bare window, a tile that holds the focus gives it up.
    if (hovertile != -1 && !childAt(e->position().toPoint()))
        cmb1->setFocus(Qt::MouseFocusReason);
    FrameWindow::mouseMoveEvent(e);
}

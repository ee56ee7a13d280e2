#include "core/frmsplash.h"

#include "core/frmmain.h"
#include "core/mainwinlayout.h"
#include "core/maker.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/vberror.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QTimer>

namespace L = mainwinlayout;


QString frmsplash::screennotice()
{
    return QStringLiteral("Your screen resolution is less than required\r\n"
                          "Please set your screen resolution to minimum 1024 X 768\r\n"
                          "Right click on desktop-> Properties-> Settings Tab-> Increase Resolution");
}

frmsplash::frmsplash(QWidget* parent) : FrameWindow(parent)
{
    setWindowTitle(QStringLiteral("Quelt's Vedevu Varoz"));
    setAttribute(Qt::WA_DeleteOnClose);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);
    // A coarse timer may fire up to 5% early; the start-up window stays its full three seconds.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    cmbok = new GraphButton(QStringLiteral("OK"), this);
    cmbok->setGeometry(L::splashok);
    cmbok->setToolTip(QStringLiteral("Click OK"));
    cmbok->focuslook = false;   // a hover look only
    addhover(cmbok);
    connect(cmbok, &QPushButton::clicked, this, [this] { cmbok_Click(); });

    const QFont font(QStringLiteral("MS Sans Serif"), 9.75);
    const QColor colour = vbcolor(colours::splashlabel);
    Label2 = maker::label(this, QStringLiteral("Version: 1.0"), L::splashversion, font, colour, false);
    Label2->setToolTip(QStringLiteral("This version"));
    FrameLabel* url = maker::label(this, maker::website, L::splashurl, font, colour, true);
    url->setToolTip(QStringLiteral("Website"));
    FrameLabel* contact = maker::label(this, QStringLiteral("Contact Me"), L::splashcontact, font, colour, true);
    contact->setToolTip(QStringLiteral("Coantact email "));
    connect(url, &FrameLabel::clicked, this, [this] { lblurl_Click(); });
    connect(contact, &FrameLabel::clicked, this, [this] { lblcontact_Click(); });
    lblurl = url;
    lblcontact = contact;

    Form_Load();
    cmbok->setFocus();
    // The 3000 ms count starts once the load (and with it the screen notice) is over.
    Timer1->start();
}

void frmsplash::Form_Load()
{
    guard::ignore([this] {
        Frame f;
        f.width = 6750;
        f.height = 4440;
        f.background = QStringLiteral("frmsplash-background");
        f.strip = false;
        f.titlemenu = false;
        f.titlebuttons = false;
        f.activeform = ActiveForm::OnActivate;
        f.focussound = FocusSound::Always;
        loadframe(f);
        if (frmmain::currentscreenwidth() < 1000.0)
            showalert(screennotice(), 1, 1);
    });
}

void frmsplash::cmbok_Click()
{
    guard::errorbox([this] {
        if (goneon_)
            return;
        goneon_ = true;
        Timer1->stop();
        try {
            auto* main = qobject_cast<frmmain*>(shared::mainform.data());
            if (!main)
                main = new frmmain;
            main->show();
        } catch (...) {
            goneon_ = false;   // the start-up window stays, and may try again
            throw;
        }
        close();
    });
}

void frmsplash::Timer1_Timer()
{
    cmbok_Click();
}

void frmsplash::lblurl_Click()
{
    guard::errorbox([] { QDesktopServices::openUrl(maker::weburl()); });
}

void frmsplash::lblcontact_Click()
{
    guard::errorbox([] { QDesktopServices::openUrl(maker::mailurl()); });
}

void frmsplash::keyPressEvent(QKeyEvent* e)
{
    // Only a key that reaches the window itself goes on. While "OK" holds the focus every key is its: Space
    // and Enter press it, and a key it leaves unused, which Qt hands on to the window, does nothing.
    QWidget* focused = focusWidget();
    if (focused && focused != this) {
        e->ignore();
        return;
    }
    cmbok_Click();
}

void frmsplash::closeEvent(QCloseEvent* e)
{
    // Closed from the desktop before going on: go on, so that the program never runs without a window.
    if (!goneon_) {
        e->ignore();
        cmbok_Click();
        return;
    }
    FrameWindow::closeEvent(e);
}

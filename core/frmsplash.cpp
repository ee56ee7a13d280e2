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

namespace {
FrameLabel* splashlabel(const QString& text, const QString& tip, const QRect& r, QWidget* parent)
{
    auto* l = new FrameLabel(parent);
    l->setText(text);
    l->setGeometry(r);
    l->setFont(QFont(QStringLiteral("MS Sans Serif"), 9.75));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, vbcolor(colours::splashlabel));
    l->setPalette(pal);
    l->setToolTip(tip);
    return l;
}
} // namespace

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
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    cmbok = new GraphButton(QStringLiteral("OK"), this);
    cmbok->setGeometry(L::splashok);
    cmbok->setToolTip(QStringLiteral("Click OK"));
    cmbok->focuslook = false;   // a hover look only
    addhover(cmbok);
    connect(cmbok, &QPushButton::clicked, this, [this] { cmbok_Click(); });

    Label2 = splashlabel(QStringLiteral("Version: 1.0"), QStringLiteral("This version"), L::splashversion, this);
    FrameLabel* url = splashlabel(maker::website, QStringLiteral("Website"), L::splashurl, this);
    FrameLabel* contact = splashlabel(QStringLiteral("Contact Me"), QStringLiteral("Coantact email "), L::splashcontact, this);
    url->setCursor(frame::handcursor());
    contact->setCursor(frame::handcursor());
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

void frmsplash::keyPressEvent(QKeyEvent*)
{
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

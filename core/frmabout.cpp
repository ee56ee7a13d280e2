/*
 * Builds the About window and fills it with a page and a picture read from the program folder. The
 * constructor creates the page, the button and the two link labels, then calls Form_Load, which
 * sets up the frame and loads into the page widget, so that widget has to exist by then. Clicks
 * arrive through lambdas at the handlers, and each handler traps its own errors in the error box.
 */
#include "core/frmabout.h"

#include "core/mainwinlayout.h"
#include "core/maker.h"
#include "platform/progfolder.h"
#include "platform/rtfreader.h"
#include "platform/scrollbarfocus.h"
#include "platform/vberror.h"

#include <QDesktopServices>
#include <QTextCursor>
#include <QTextEdit>

namespace L = mainwinlayout;


frmabout::frmabout(QWidget* parent) : FrameWindow(parent)
{
    rt = new QTextEdit(this);
    rt->setGeometry(L::aboutrt);
    rt->setReadOnly(true);
    rt->setToolTip(QStringLiteral("Scroll down"));
    // Tab passes the page by; only a click in it takes the focus.
    rt->setFocusPolicy(Qt::ClickFocus);
    scrollbarfocus::keep(rt); // a click on its scroll bar leaves the focus on "OK"

    cmbok = new GraphButton(QStringLiteral("OK"), this);
    cmbok->setGeometry(L::aboutok);
    cmbok->setToolTip(QStringLiteral("Click to Close"));
    cmbok->focuslook = false;   // a hover look only
    addhover(cmbok);
    connect(cmbok, &QPushButton::clicked, this, [this] { cmbok_Click(); });

    QFont linkfont(QStringLiteral("MS Sans Serif"), 12);
    linkfont.setUnderline(true);
    const QColor linkcolour = vbcolor(colours::label);
    FrameLabel* url = maker::label(this, maker::website, L::abouturl, linkfont, linkcolour, true);
    FrameLabel* contact = maker::label(this, QStringLiteral("Contact Me"), L::aboutcontact, linkfont, linkcolour, true);
    contact->setToolTip(QStringLiteral("Opens outlook"));
    connect(url, &FrameLabel::clicked, this, [this] { lblurl_Click(); });
    connect(contact, &FrameLabel::clicked, this, [this] { lblcontact_Click(); });
    // The members are plain QLabel pointers, while clicked belongs to FrameLabel, so the
    // connections above use the typed locals.
    lblurl = url;
    lblcontact = contact;

    Form_Load();
    cmbok->setFocus();
}

void frmabout::Form_Load()
{
    guard::errorbox([this] {
        Frame f;
        f.width = 7710;
        f.height = 5625;
        f.background = QStringLiteral("frmabout-background");
        f.modal = true;
        f.titlemenu = false;
        f.minimise = false;
        f.striptop = 160;
        f.activeform = ActiveForm::OnActivate;
        f.focussound = FocusSound::FlagText;
        loadframe(f);
        setWindowTitle(QStringLiteral("About Quelt's VedevuVaroz"));
        if (lbltool)
            lbltool->setFixedWidth(twips(6375));
        // The page, then its picture placed straight into it (the clipboard is left alone).
        rtf::loadfile(*rt->document(), apppath(QStringLiteral("\\basic\\about.btf")));
        // Done before the picture is tried: an error raised there skips the rest, and the page
        // already stands at its top.
        showfromtop();
        const QImage picture = rtf::loadpicture(apppath(QStringLiteral("\\basicpics\\about1.gif")));
        rtf::insertpicture(*rt->document(), pictureposition, picture);
        showfromtop();
    });
}

void frmabout::showfromtop()
{
    QTextCursor c(rt->document());
    // This cursor is a copy, so moving it changes nothing on screen until setTextCursor hands it
    // back.
    c.setPosition(0);
    rt->setTextCursor(c);
    rt->ensureCursorVisible();
}

void frmabout::cmbok_Click()
{
    guard::errorbox([this] { close(); });
}

void frmabout::lblurl_Click()
{
    guard::errorbox([] { QDesktopServices::openUrl(maker::weburl()); });
}

void frmabout::lblcontact_Click()
{
    guard::errorbox([this] {
        QDesktopServices::openUrl(maker::mailurl());
        QFont f = lblcontact->font();
        // Nothing in this class underlines the label again, so the change lasts as long as the
        // window.
        f.setUnderline(false);
        lblcontact->setFont(f);
    });
}


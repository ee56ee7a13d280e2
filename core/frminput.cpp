#include "core/frminput.h"

#include "core/shared.h"
#include "platform/vbfunc.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <limits>

frminput::frminput(QWidget* parent) : FrameWindow(parent)
{
    Frame f;
    f.width = 7470;
    f.height = 4530;
    f.background = QStringLiteral("frminput-background");
    f.modal = true;
    f.titlemenu = false;
    f.striptop = 45;
    f.activeform = ActiveForm::Never;
    f.drag = Drag::Box;
    f.focussound = FocusSound::FlagNumber;
    f.focussoundtrap = Trap::Ignore;
    f.lbltooldowntrap = Trap::None;
    f.cmbcontroltrap = Trap::None;
    loadframe(f);
    lbltool->setGeometry(0, twips(45), twips(6255), twips(255));

    Label1 = new QLabel(QStringLiteral("Please Enter Your Input"), this);
    Label1->setGeometry(twips(360), twips(1080), twips(6750), twips(420));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setAlignment(Qt::AlignCenter);
    QFont lf(QStringLiteral("MS Sans Serif"), 12);
    lf.setBold(true);
    Label1->setFont(lf);
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, vbcolor(colours::label));
    Label1->setPalette(lp);

    Text1 = new QLineEdit(this);
    Text1->setGeometry(twips(367), twips(1845), twips(6735), twips(455));
    Text1->setFrame(false);
    Text1->setMaxLength(std::numeric_limits<int>::max());   // no limit
    Text1->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    Text1->setTextMargins(4, 0, 4, 0);
    QPalette tp = Text1->palette();
    tp.setColor(QPalette::Base, vbcolor(0x00C0FFFF));
    tp.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(tp);

    static const char* const captions[2] = {"OK", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmb[i] = new GraphButton(QString::fromLatin1(captions[i]), this);
        cmb[i]->setGeometry(twips(5850 - 1360 * i), twips(3795), twips(1160), twips(395));
        QFont bf = cmb[i]->font();
        bf.setBold(true);
        cmb[i]->setFont(bf);
        cmb[i]->focussound = false;
        cmb[i]->hovertrap = Trap::Ignore;
        cmb[i]->focustrap = Trap::None;
        addhover(cmb[i]);
        connect(cmb[i], &QPushButton::clicked, this, [this, i] {
            frame::trapped(Trap::None, [&] { cmb_Click(i); });
        });
    }
    // Tab order: the text box, the three title buttons, "Cancel", "OK".
    setTabOrder(Text1, cmbcontrol[0]);
    setTabOrder(cmbcontrol[0], cmbcontrol[1]);
    setTabOrder(cmbcontrol[1], cmbcontrol[2]);
    setTabOrder(cmbcontrol[2], cmb[1]);
    setTabOrder(cmb[1], cmb[0]);

    // Opened in the middle of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowModality(Qt::ApplicationModal);

    Form_Load();
    Text1->setFocus();
}

void frminput::Form_Load()
{
    shared::inputresult = 0;
    Text1->clear();
}

void frminput::cmb_Click(int Index)
{
    if (Index == 0) {
        shared::inputresult = -1;
        shared::inputtext = Text1->text();
        done(Accepted);
    } else {
        shared::inputresult = 0;
        done(Rejected);
    }
}

void frminput::closeaction()
{
    shared::inputresult = 0;
    done(Rejected);
}

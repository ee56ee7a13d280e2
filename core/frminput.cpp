/*
 * Builds a modal one-line prompt and hands its answer back through `shared::inputresult` and
 * `shared::inputtext` rather than through members. Construction lays out the controls and then
 * resets the answer; "OK", "Cancel" and the close button each store their result before ending the
 * dialog. Because that state is shared, constructing another box wipes the previous `inputresult`.
 */
#include "core/frminput.h"

#include "core/shared.h"
#include "platform/vbfunc.h"

#include <QLineEdit>
#include <limits>

frminput::frminput(QWidget* parent) : FrameWindow(parent)
{
    Frame f = boxframe(7470, 4530, QStringLiteral("frminput-background"));
    f.striptop = 45;
    f.focussound = FocusSound::FlagNumber;
    f.cmbcontroltrap = Trap::None;
    loadframe(f);
    lbltool->setGeometry(0, twips(45), twips(6255), twips(255));

    Label1 = new QLabel(QStringLiteral("Please Enter Your Input"), this);
    Label1->setGeometry(twips(360), twips(1080), twips(6750), twips(420));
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

    // Load, buttons and focus have no trap of their own.
    for (int i = 0; i < 2; ++i) {
        // The buttons are placed from the right: "OK" (0) at 5850, "Cancel" (1) at 5850 - 1360 =
        // 4490.
        cmb[i] = addboxbutton(i == 0 ? QStringLiteral("OK") : QStringLiteral("Cancel"), 5850 - 1360 * i, 3795, Trap::None,
                              [this, i] { frame::trapped(Trap::None, [&] { cmb_Click(i); }); });
    }
    // Tab order: the text box, "Cancel", "OK" (the title buttons take no focus).
    setTabOrder(Text1, cmb[1]);
    setTabOrder(cmb[1], cmb[0]);

    // Must follow the creation of `Text1`, which it clears.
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
        // Stored before `done`, so the caller finds both values once the dialog ends. An empty
        // line is accepted too.
        shared::inputresult = -1;
        shared::inputtext = Text1->text();
        done(Accepted);
    } else {
        // `inputtext` keeps its earlier value here, so it means something only when `inputresult`
        // is -1.
        shared::inputresult = 0;
        done(Rejected);
    }
}

void frminput::closeaction()
{
    shared::inputresult = 0;
    done(Rejected);
}

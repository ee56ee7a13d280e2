#include "core/frmalert.h"

#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmalert::frmalert(QWidget* parent) : QDialog(parent)
{
    shared::alertresult = 0;
    auto* v = new QVBoxLayout(this);
    lblerror = new QLabel(shared::alerttext, this);
    v->addWidget(lblerror);
    auto* h = new QHBoxLayout;
    cmb[1] = new QPushButton(QStringLiteral("Cancel"), this);
    cmb[0] = new QPushButton(QStringLiteral("OK"), this);
    h->addWidget(cmb[1]);
    h->addWidget(cmb[0]);
    v->addLayout(h);
    cmb[1]->setEnabled(shared::alertbuttons != 0);
    for (int i = 0; i < 2; ++i)
        connect(cmb[i], &QPushButton::clicked, this, [this, i] { cmb_Click(i); });
}

void frmalert::cmb_Click(int Index)
{
    shared::alertresult = Index == 0 ? -1 : 0;
    accept();
}

void showalert(const QString& text, int icon, int buttons)
{
    shared::alerttext = text;
    shared::alerticon = icon;
    shared::alertbuttons = buttons;
    frmalert box;
    modal::exec(box);
}

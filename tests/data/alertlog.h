#pragma once
// Answers every message box with "OK" and records what it was asked, for tests of code that calls showalert.
#include "core/frmalert.h"
#include "core/shared.h"
#include "platform/modal.h"

#include <QPushButton>
#include <QStringList>
#include <QtTest>

struct Alert {
    QString text;
    int icon = 0;
    int buttons = 0;
    bool operator==(const Alert&) const = default;
};

inline char* toString(const Alert& a)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(a.text).arg(a.icon).arg(a.buttons));
}

class AlertLog {
public:
    QList<Alert> alerts;
    AlertLog()
        : responder_([this](QDialog& d) {
              alerts << Alert{shared::alerttext, shared::alerticon, shared::alertbuttons};
              if (auto* box = qobject_cast<frmalert*>(&d); box && box->cmb[0])
                  QTest::mouseClick(box->cmb[0], Qt::LeftButton);
          })
    {
    }

private:
    modal::ScopedResponder responder_;
};

#pragma once
// Test helpers for code that shows the program's message box or the error box.
#include "core/frmalert.h"
#include "core/shared.h"
#include "platform/modal.h"
#include "platform/vberror.h"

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

// Answers every message box with "OK" and records what it was asked.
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

// Records the descriptions the error box would show, for its lifetime.
class ErrorLog {
public:
    QStringList errors;
    ErrorLog() { seterrorboxhandler([this](const VbError& e) { errors << e.description; }); }
    ~ErrorLog() { seterrorboxhandler({}); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
};

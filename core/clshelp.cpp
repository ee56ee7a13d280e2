/*
 * Turns a help request into a target, a command and a number, then hands them to the replaceable
 * backend or, when that is empty, to the help viewer. Show lets errors through; showhelp is where
 * they end, in a message box.
 */
#include "core/clshelp.h"

#include "core/mdlgen.h"
#include "platform/helpwindow.h"
#include "platform/modal.h"
#include "platform/progfolder.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QApplication>
#include <QMessageBox>
#include <cmath>
#include <limits>

namespace {

HelpBackend& backend()
{
    static HelpBackend b;
    return b;
}

// A context number: any value that converts to a 32-bit whole number (halves round to even).
qint32 contextnumber(const QVariant& v)
{
    double d = 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        // True counts as -1, as in Visual Basic, not as 1.
        return v.toBool() ? -1 : 0;
    case QMetaType::QString:
        d = vb::num(v.toString());
        break;
    default: {
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok)
            vberr::raise(vberr::TypeMismatch);
    }
    }
    // Rounding comes before the range check: 2.5 gives 2, and 2147483647.5 becomes 2147483648 and
    // overflows. The check must precede the cast, which is undefined for a value out of range.
    d = vb::roundeven(d);
    if (!std::isfinite(d) || d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
        vberr::raise(vberr::Overflow);
    return qint32(d);
}

void helpcall(const QString& target, int command, qint32 data)
{
    if (backend())
        backend()(target, command, data);
    else
        helpwindow::display(target, command, data);
}

} // namespace

HelpBackend sethelpbackend(HelpBackend b)
{
    HelpBackend previous = std::move(backend());
    backend() = std::move(b);
    return previous;
}

void clshelp::Show(const QString& NewFile, const QString& WindowPane, const QVariant& ContextID)
{
    QString target = NewFile;
    if (!WindowPane.isEmpty())
        target = vb::trim(NewFile) + QLatin1Char('>') + vb::trim(WindowPane);
    if (!ContextID.isValid())
        helpcall(target, HH_DISPLAY_TOPIC, 0);
    else
        helpcall(target, HH_HELP_CONTEXT, contextnumber(ContextID));
}

void showhelp()
{
    try {
        clshelp help;
        help.Show(apppath(QStringLiteral("\\help\\RodidiRuro.chm")), QStringLiteral("MyWindow"));
    } catch (...) {
        const VbError e = vberr::current();
        // A message box needs a QApplication; without one the error is dropped.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Sorry about that     ---  Quelt"),
                        QString::number(e.number) + QStringLiteral("\r\n") + e.description, QMessageBox::Ok);
        modal::exec(box);
    }
}

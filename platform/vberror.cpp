/*
 * Throws errors as VbError with readable text, and turns whatever exception is in flight back into
 * a VbError that can be shown. The raise functions end in a throw, so nothing after a call to them
 * runs. In the header, guard::errorbox catches everything, passes it through current() and gives
 * the result to the global errorbox, which uses the installed handler or else a modal message box.
 */
#include "platform/vberror.h"

#include "platform/modal.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <new>
#include <stdexcept>

namespace vberr {

QString description(int number)
{
    switch (number) {
    case InvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case Overflow: return QStringLiteral("Overflow");
    case OutOfMemory: return QStringLiteral("Out of memory");
    case SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case DivisionByZero: return QStringLiteral("Division by zero");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case DllLoad: return QStringLiteral("Error in loading DLL");
    case FileNotFound: return QStringLiteral("File not found");
    case FileAlreadyOpen: return QStringLiteral("File already open");
    case DeviceIO: return QStringLiteral("Device I/O error");
    case DiskFull: return QStringLiteral("Disk full");
    case InputPastEnd: return QStringLiteral("Input past end of file");
    case PermissionDenied: return QStringLiteral("Permission denied");
    case PathFileAccess: return QStringLiteral("Path/File access error");
    case PathNotFound: return QStringLiteral("Path not found");
    case ObjectRequired: return QStringLiteral("Object required");
    case InvalidPicture: return QStringLiteral("Invalid picture");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void raise(int number)
{
    throw VbError(number, description(number));
}

void raise(int number, const QString& text)
{
    throw VbError(number, text);
}

void raiseonfile(int number, const QString& file, const QString& what)
{
    // Both places are filled in one call, so a "%1" or "%2" inside a file name stays as it is.
    QString text = QStringLiteral("%1: \"%2\"").arg(description(number), QDir::toNativeSeparators(file));
    // The full stop is added here, so `what` comes without one; when it is empty the text ends at
    // the closing quote.
    if (!what.isEmpty())
        text += QLatin1Char(' ') + what + QLatin1Char('.');
    throw VbError(number, text);
}

VbError current()
{
    try {
        // Rethrown only to be sorted by type; with no exception in flight this would end the
        // program. VbError and the two standard types must be caught before std::exception, their
        // base, or they would lose their own numbers.
        throw;
    } catch (const VbError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return VbError(OutOfMemory, description(OutOfMemory));
    } catch (const std::out_of_range&) {
        return VbError(SubscriptOutOfRange, description(SubscriptOutOfRange));
    } catch (const std::exception& e) {
        return VbError(51, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return VbError(51, QStringLiteral("Internal error"));
    }
}

} // namespace vberr

namespace {
std::function<void(const VbError&)>& handler()
{
    // Built on the first call, so it is ready even for a caller running during static
    // initialisation.
    static std::function<void(const VbError&)> h;
    return h;
}
} // namespace

void seterrorboxhandler(std::function<void(const VbError&)> h)
{
    handler() = std::move(h);
}

void errorbox(const VbError& e)
{
    if (handler()) {
        handler()(e);
        return;
    }
    // A message box needs a QApplication; without one the error is dropped silently.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("QueltsVedevuVaroz"), e.description, QMessageBox::Ok);
    modal::exec(box);
}

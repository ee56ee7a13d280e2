#pragma once
// Run-time errors of the program and the three ways a handler treats them:
//   guard::errorbox(...)  shows the error box and skips the rest of the handler,
//   guard::ignore(...)    stops the handler silently,
//   no guard              the error goes on to the caller.
// No exception ever crosses Qt's event loop: every event handler that may fail uses one of the two guards.
#include <QString>
#include <exception>
#include <functional>
#include <utility>

struct VbError : std::exception {
    int number = 0;
    QString description;
    VbError(int n, QString d) : number(n), description(std::move(d)) {}
    const char* what() const noexcept override { return "VbError"; }
};

namespace vberr {
// The errors the program raises, with the numbers and words the user sees.
enum Number {
    InvalidCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    DllLoad = 48,
    FileNotFound = 53,
    FileAlreadyOpen = 55,
    DeviceIO = 57,
    DiskFull = 61,
    InputPastEnd = 62,
    PermissionDenied = 70,
    PathFileAccess = 75,
    PathNotFound = 76,
    ObjectRequired = 424,
    InvalidPicture = 481,
};
QString description(int number);
[[noreturn]] void raise(int number);
[[noreturn]] void raise(int number, const QString& description);
// A failure on one file, whose description names it after the error's own words and before what is wrong
// with it: `Permission denied: "/home/ann/vv/user.bxt" cannot be written, so it is left as it was.`
[[noreturn]] void raiseonfile(int number, const QString& file, const QString& what = {});
// Turns any exception in flight into a VbError (call inside a catch block).
VbError current();
} // namespace vberr

// The error box: the failure's description, the critical icon, "OK", caption "QueltsVedevuVaroz".
void errorbox(const VbError& e);
// Tests replace how the error box is shown; the default shows a real message box.
void seterrorboxhandler(std::function<void(const VbError&)> handler);

namespace guard {

template <class F>
bool errorbox(F&& f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ::errorbox(vberr::current());
        return false;
    }
}

template <class F>
bool ignore(F&& f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace guard

#pragma once
// Showing a window modally. Tests install a responder that answers the window (clicking its real
// buttons through QTest) instead of running a nested event loop.
#include <QDialog>
#include <functional>

namespace modal {

using Responder = std::function<void(QDialog&)>;

// Shows `dialog` modally and returns its result code. With a responder installed the dialog is shown,
// handed to the responder, and closed (rejected) if the responder left it open.
int exec(QDialog& dialog);

// Installs (or, with an empty function, removes) the responder; returns the previous one.
Responder setresponder(Responder responder);

// Installs a responder for the lifetime of the object.
class ScopedResponder {
public:
    explicit ScopedResponder(Responder r) : previous_(setresponder(std::move(r))) {}
    ~ScopedResponder() { setresponder(std::move(previous_)); }
    ScopedResponder(const ScopedResponder&) = delete;
    ScopedResponder& operator=(const ScopedResponder&) = delete;

private:
    Responder previous_;
};

} // namespace modal

#pragma once
// Showing a window modally. Tests install a responder that answers the window (clicking its real
// buttons through QTest), in one of two modes:
//   Answer    the window is shown and answered at once, without a nested event loop;
//   RealExec  the window's own exec() runs (modality, activation and the focus leaving the window behind
//             and coming back, as on a desktop) and the responder answers it from inside that loop;
//             this is the mode that shows faults in how keys and focus travel around a modal window.
#include <QDialog>
#include <functional>

namespace modal {

using Responder = std::function<void(QDialog&)>;
enum class Mode { Answer, RealExec };

// Shows `dialog` modally and returns its result code. With a responder installed the dialog is handed to
// it, and closed (rejected) if the responder left it open; in RealExec mode a window still open after
// `realexeclimitms` is rejected too, so that a test never hangs.
int exec(QDialog& dialog);
inline constexpr int realexeclimitms = 10000;

// Installs (or, with an empty function, removes) the responder; returns the previous one and its mode.
struct Installed {
    Responder responder;
    Mode mode = Mode::Answer;
};
Installed setresponder(Responder responder, Mode mode = Mode::Answer);

// Installs a responder for the lifetime of the object.
class ScopedResponder {
public:
    explicit ScopedResponder(Responder r, Mode mode = Mode::Answer) : previous_(setresponder(std::move(r), mode)) {}
    ~ScopedResponder() { setresponder(std::move(previous_.responder), previous_.mode); }
    ScopedResponder(const ScopedResponder&) = delete;
    ScopedResponder& operator=(const ScopedResponder&) = delete;

private:
    Installed previous_;
};

} // namespace modal

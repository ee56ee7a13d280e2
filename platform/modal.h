#pragma once
// Showing a window modally. Tests install a responder that answers the window (clicking its real
// buttons through QTest), in one of two modes:
//   Answer    the window is shown and answered at once, without a nested event loop;
//   RealExec  the window's own exec() runs (modality, activation and the focus leaving the window behind
//             and coming back, as on a desktop) and the responder answers it from inside that loop;
//             this is the mode that shows faults in how keys and focus travel around a modal window.
//
// A modal window blocks the window it opens over and that window's owners, never a window of its own such
// as the help viewer: the learner can read the help while the options or progress window waits. One that
// was minimised comes back when the learner clicks, types into or activates a window it blocks.
#include <QDialog>
#include <functional>

namespace modal {

using Responder = std::function<void(QDialog&)>;
enum class Mode { Answer, RealExec };

// Shows `dialog` modally and returns its result code. With a responder installed the dialog is handed to
// it, and closed (rejected) if the responder left it open; in RealExec mode a window still open after
// `realexeclimitms` is rejected too, so that a test never hangs.
// The window is modal to its parent's window; one without a parent (or with a hidden one) to the program's
// window in front: the modal window on top, else the active window, else a shown one; never to a window
// of its own.
int exec(QDialog& dialog);
inline constexpr int realexeclimitms = 10000;

// Installs (or, with an empty function, removes) the responder; returns the previous one and its mode.
struct Installed {
    Responder responder;
    Mode mode = Mode::Answer;
};
Installed setresponder(Responder responder, Mode mode = Mode::Answer);

// Makes `window` a window of its own: no modal window of the program blocks it, and none opens over it
// unless it is that window's own (its parent).
void setwindowofitsown(QWidget& window);
bool windowofitsown(const QWidget* window);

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

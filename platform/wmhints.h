#pragma once
// The hints a window leaves for the X11 window manager, where Qt leaves them out of step.
class QWindow;

namespace wmhints {

// Qt minimises a window by asking the window manager to and by marking the window, in its WM_HINTS, to
// start minimised the next time it is mapped. When the desktop brings the window back (a taskbar, an
// activation) Qt follows the new state but keeps the mark: a window hidden and shown again afterwards (the
// main window around a module window) comes back minimised, however it is shown. Marks `window` to start
// as a normal window. Nothing on another platform, or for a window that has no native window yet.
void startnormal(QWindow* window);

} // namespace wmhints

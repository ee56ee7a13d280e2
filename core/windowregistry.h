#pragma once
// The windows the main window and the shared menus open by number. The program's top level fills the
// table as it starts, each number with the function that builds its window, so that nothing below it
// knows a window's class. The module windows are numbered as the main window's tiles: 0 typing lessons,
// 1 practice, 2 tests, 3 games, 4 kids' typing, 5 numeric keypad; the progress window is `progresswindow`.
#include <functional>

class QWidget;

namespace windowregistry {

inline constexpr int progresswindow = 10;

using Factory = std::function<QWidget*(QWidget* parent)>;
// Sets the window of a number; returns the factory it replaces.
Factory setfactory(int number, Factory factory);
// A new, not yet shown window of that number, or nullptr for a number the program has no window for.
QWidget* create(int number, QWidget* parent = nullptr);

} // namespace windowregistry

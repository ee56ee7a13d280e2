#pragma once
// Choosing a printer before printing. The program asks through the printer dialog; tests install a chooser
// that answers without one. Printing never changes the system's default printer.
#include <QPrinter>
#include <functional>

namespace printer {

// Answers the printer dialog for `p`: true prints (with `p` set up), false is "Cancel".
using Chooser = std::function<bool(QPrinter& p)>;

// Shows the printer dialog (or asks the installed chooser). False means nothing is to be printed.
bool choose(QPrinter& p);

// Installs (or, with an empty function, removes) the chooser; returns the previous one.
Chooser setchooser(Chooser chooser);

} // namespace printer

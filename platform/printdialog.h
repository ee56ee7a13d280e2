#pragma once
// The printing code itself: the printer dialog and the printer, built into the printing library (and linked
// directly by tests). Tests install a chooser that answers the dialog without showing it.
#include "platform/printer.h"

#include <QPrinter>

namespace printer {

// Answers the printer dialog for `p`: true prints (with `p` set up), false is "Cancel".
using Chooser = std::function<bool(QPrinter& p)>;

// Installs (or, with an empty function, removes) the chooser; returns the previous one. It also makes
// print() use this code directly.
Chooser setchooser(Chooser chooser);

// A printer set up for `job`, the printer dialog (or the chooser), then `draw` on the printer.
bool printnow(const Draw& draw, const Job& job);

} // namespace printer

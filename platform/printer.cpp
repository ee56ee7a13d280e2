#include "platform/printer.h"

#include "platform/modal.h"

#include <QPrintDialog>

namespace printer {

namespace {
Chooser& installed()
{
    static Chooser c;
    return c;
}
} // namespace

bool choose(QPrinter& p)
{
    if (installed())
        return installed()(p);
    QPrintDialog dialog(&p);
    return modal::exec(dialog) == QDialog::Accepted;
}

Chooser setchooser(Chooser chooser)
{
    Chooser previous = std::move(installed());
    installed() = std::move(chooser);
    return previous;
}

} // namespace printer

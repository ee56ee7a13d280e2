/*
 * Sets up a printer from the job, has the chooser or else the dialog confirm it, and draws only
 * after acceptance.
 */
#include "platform/printdialog.h"

#include "platform/modal.h"

#include <QPrintDialog>

namespace printer {

namespace {
Chooser& installed()
{
    // Built on first use, so static initialisation order does not matter.
    static Chooser c;
    return c;
}
} // namespace

bool printnow(const Draw& draw, const Job& job)
{
    QPrinter p(job.highresolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    if (job.landscape)
        p.setPageOrientation(QPageLayout::Landscape);
    if (!job.docname.isEmpty())
        p.setDocName(job.docname);
    if (installed()) {
        if (!installed()(p))
            return false;
    } else {
        QPrintDialog dialog(&p, job.parent);
        if (!job.title.isEmpty())
            dialog.setWindowTitle(job.title);
        if (modal::exec(dialog) != QDialog::Accepted)
            return false;
    }
    draw(p);
    return true;
}

Chooser setchooser(Chooser chooser)
{
    // Stays set even when an empty function removes the chooser: print() then shows the dialog
    // from here.
    setengine(&printnow);
    Chooser previous = std::move(installed());
    installed() = std::move(chooser);
    return previous;
}

} // namespace printer

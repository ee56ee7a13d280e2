#include "platform/modal.h"

namespace {
modal::Responder& current()
{
    static modal::Responder r;
    return r;
}
} // namespace

namespace modal {

Responder setresponder(Responder responder)
{
    Responder previous = std::move(current());
    current() = std::move(responder);
    return previous;
}

int exec(QDialog& dialog)
{
    if (!current())
        return dialog.exec();
    // Answer through the responder; a copy keeps it alive should it replace itself.
    Responder r = current();
    dialog.setResult(0);
    dialog.show();
    r(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

} // namespace modal

// The one function the printing library exports: the program finds it by name after loading the library.
#include "platform/printdialog.h"

extern "C" Q_DECL_EXPORT bool vvprint(const printer::Draw& draw, const printer::Job& job)
{
    return printer::printnow(draw, job);
}

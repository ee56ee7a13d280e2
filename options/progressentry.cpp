// The one function the progress library exports: the program finds it by name after loading the library.
#include "options/frmprogress.h"

extern "C" Q_DECL_EXPORT QWidget* vvcreateprogresswindow(QWidget* parent)
{
    return new frmprogress(parent);
}

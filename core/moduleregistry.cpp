#include "core/moduleregistry.h"

#include "modules/frmadvanced.h"
#include "modules/frmbabyletters.h"
#include "modules/frmbasic.h"
#include "modules/frmtype.h"

#include <QWidget>

QWidget* createmodulewindow(const QString& name)
{
    // One line per module window: if (name == QLatin1String("frmx")) return new frmx;
    if (name == QLatin1String("frmtype")) return new frmtype;
    if (name == QLatin1String("frmadvanced")) return new frmadvanced;
    if (name == QLatin1String("frmbasic")) return new frmbasic;
    if (name == QLatin1String("frmbabyletters")) return new frmbabyletters;
    return nullptr;
}

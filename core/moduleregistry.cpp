#include "core/moduleregistry.h"

#include "games/frmgame.h"
#include "modules/frmadvanced.h"
#include "modules/frmbabyletters.h"
#include "modules/frmbasic.h"
#include "modules/frmnumeric.h"
#include "modules/frmtype.h"

#include <QWidget>

QWidget* createmodulewindow(const QString& name)
{
    if (name == QLatin1String("frmbasic")) return new frmbasic;
    if (name == QLatin1String("frmtype")) return new frmtype;
    if (name == QLatin1String("frmadvanced")) return new frmadvanced;
    if (name == QLatin1String("frmgame")) return new frmgame;
    if (name == QLatin1String("frmbabyletters")) return new frmbabyletters;
    if (name == QLatin1String("frmnumeric")) return new frmnumeric;
    return nullptr;
}

#include "core/moduleregistry.h"

#include <QWidget>

QWidget* createmodulewindow(const QString& name)
{
    // One line per module window: if (name == QLatin1String("frmx")) return new frmx;
    (void)name;
    return nullptr;
}

#include "platform/art.h"

#include "platform/progfolder.h"

QString artpath(const QString& name)
{
    return apppath(QStringLiteral("\\art\\") + name + QStringLiteral(".png"));
}

QImage artimage(const QString& name)
{
    return QImage(artpath(name));
}

QPixmap artpixmap(const QString& name)
{
    return QPixmap::fromImage(artimage(name));
}

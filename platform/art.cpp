#include "platform/art.h"

#include "platform/progfolder.h"
#include "platform/vberror.h"

#include <QFileInfo>
#include <QImageReader>

QString artpath(const QString& name)
{
    return apppath(QStringLiteral("\\art\\") + name + QStringLiteral(".png"));
}

QImage artimage(const QString& name)
{
    // A picture a window may do without (a window's own option picture) is looked for first: a missing one
    // is no picture, without the reader's complaint on the terminal.
    const QString path = artpath(name);
    if (!QFileInfo(path).isFile())
        return QImage();
    // Read as PNG by the built-in reader: left to guess, Qt first asks every image plugin whether it
    // reads the file, and so loads them all.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap artpixmap(const QString& name)
{
    return QPixmap::fromImage(artimage(name));
}

QImage picturefile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        vberr::raise(vberr::FileNotFound);
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        vberr::raise(vberr::InvalidPicture);
    return image;
}

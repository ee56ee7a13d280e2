#pragma once
// The pictures the windows carry (backgrounds, option icons, key pictures, hover looks): drawn by the
// generator into "<program folder>/art/<name>.png" and loaded by name.
#include <QImage>
#include <QPixmap>
#include <QString>

// The picture, or a null one when the file is missing or damaged.
QImage artimage(const QString& name);
QPixmap artpixmap(const QString& name);
// The file a picture is kept in.
QString artpath(const QString& name);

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

// A picture the program names by its path (keyboards, page pictures): raises VbError "File not found" (53)
// when the file is missing and "Invalid picture" (481) when it is no picture Qt can read. GIF files give
// their first frame.
QImage picturefile(const QString& path);

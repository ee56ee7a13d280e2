/*
 * Builds paths on a base folder looked up anew at each call, so an override affects only later
 * results.
 */
#include "platform/progfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programfolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    // applicationDirPath needs the application object; before one exists, the working folder
    // serves.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setprogramfolder(const QString& folder)
{
    // An empty folder stays empty through cleanPath, which ends the override.
    folderOverride() = QDir::cleanPath(folder);
}

QString apppath(const QString& relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!rel.startsWith(QLatin1Char('/')))
        rel.prepend(QLatin1Char('/'));
    return programfolder() + rel;
}

#include "platform/textfile.h"

#include "platform/cp1252.h"
#include "platform/vberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void raiseFor(const QFileDevice& f, const QString& path)
{
    if (!QFileInfo(path).absoluteDir().exists())
        vberr::raise(vberr::PathNotFound);
    switch (f.error()) {
    case QFileDevice::PermissionsError: vberr::raise(vberr::PermissionDenied);
    case QFileDevice::OpenError:
        if (!QFileInfo::exists(path))
            vberr::raise(vberr::FileNotFound);
        vberr::raise(vberr::PermissionDenied);
    case QFileDevice::ResourceError: vberr::raise(vberr::DiskFull);
    default: vberr::raise(vberr::PathFileAccess);
    }
}

QByteArray joined(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) {
        out += cp1252::encode(l);
        out += "\r\n";
    }
    return out;
}

} // namespace

namespace textfile {

bool exists(const QString& path)
{
    QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

QString readall(const QString& path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile())
        vberr::raise(vberr::FileNotFound);
    if (!f.open(QIODevice::ReadOnly))
        raiseFor(f, path);
    if (f.size() > maxbytes)
        vberr::raise(7, QStringLiteral("Out of memory"));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        raiseFor(f, path);
    return cp1252::decode(bytes);
}

QStringList splitlines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

QStringList readlines(const QString& path)
{
    return splitlines(readall(path));
}

void writelines(const QString& path, const QStringList& lines)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        raiseFor(f, path);
    const QByteArray data = joined(lines);
    if (f.write(data) != data.size())
        raiseFor(f, path);
    if (!f.commit())
        raiseFor(f, path);
}

void appendlines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        raiseFor(f, path);
    const QByteArray data = joined(lines);
    if (f.write(data) != data.size())
        raiseFor(f, path);
    if (!f.flush())
        raiseFor(f, path);
}

void create(const QString& path)
{
    if (exists(path))
        return;
    appendlines(path, {});
}

void truncate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        raiseFor(f, path);
}

} // namespace textfile

#include "platform/textfile.h"

#include "platform/cp1252.h"
#include "platform/vberror.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

// The error of a failed write, by the system's error number.
[[noreturn]] void raiseForErrno(int err)
{
    switch (err) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: vberr::raise(vberr::DiskFull);
    case EACCES:
    case EPERM:
    case EROFS: vberr::raise(vberr::PermissionDenied);
    case EIO: vberr::raise(vberr::DeviceIO);
    default: vberr::raise(vberr::PathFileAccess);
    }
}

// Writes all of `data` to the file descriptor, going on after a partial write; false with errno set when
// the system refuses a byte. Written past Qt's buffer, so that the failure and its errno are seen here.
bool writeall(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Every byte written and on the disk.
bool writeallsynced(int fd, const QByteArray& data, const QByteArray& after = {})
{
    return writeall(fd, data) && writeall(fd, after) && ::fdatasync(fd) == 0;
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
    return cp1252::decode(linereader(path).fromlastline());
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

linereader::linereader(const QString& path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile())
        vberr::raise(vberr::FileNotFound);
    if (!f.open(QIODevice::ReadOnly))
        raiseFor(f, path);
    if (f.size() > maxbytes)
        vberr::raise(7, QStringLiteral("Out of memory"));
    bytes_ = f.readAll();
    if (f.error() != QFileDevice::NoError)
        raiseFor(f, path);
}

bool linereader::skip()
{
    // A line ends at LF; a line break at the very end starts no further line. Bytes are split before
    // decoding: no byte but LF decodes to a line feed.
    if (pos_ >= bytes_.size())
        return false;
    last_ = pos_;
    const qsizetype lf = bytes_.indexOf('\n', pos_);
    pos_ = lf < 0 ? bytes_.size() : lf + 1;
    return true;
}

bool linereader::next(QString& line)
{
    if (!skip())
        return false;
    qsizetype end = pos_;
    if (end > last_ && bytes_.at(end - 1) == '\n')
        --end;
    if (end > last_ && bytes_.at(end - 1) == '\r')
        --end;
    line = cp1252::decode(QByteArray::fromRawData(bytes_.constData() + last_, end - last_));
    return true;
}

qsizetype linereader::linesleft() const
{
    const qsizetype size = bytes_.size();
    if (pos_ >= size)
        return 0;
    const qsizetype breaks = std::count(bytes_.cbegin() + pos_, bytes_.cend(), '\n');
    return bytes_.at(size - 1) == '\n' ? breaks : breaks + 1;
}

QByteArray linereader::fromlastline()
{
    QByteArray rest = std::move(bytes_);
    rest.remove(0, last_); // in place: the file's bytes are not copied
    bytes_.clear();
    pos_ = last_ = 0;
    return rest;
}

QStringList readlines(const QString& path)
{
    linereader file(path);
    QStringList lines;
    QString line;
    while (file.next(line))
        lines << line;
    return lines;
}

void writelines(const QString& path, const QStringList& lines, const QByteArray& after)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        raiseFor(f, path);
    // Qt's commit() may report success although flushing its buffer failed (and then replaces the old
    // file with a short one), so the bytes go straight to the file and are checked before the commit.
    if (!writeallsynced(f.handle(), joined(lines), after)) {
        const int err = errno;
        f.cancelWriting(); // the temporary file is removed, the old file stays
        raiseForErrno(err);
    }
    if (!f.commit())
        raiseFor(f, path);
}

void appendlines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        raiseFor(f, path);
    const QByteArray data = joined(lines);
    if (data.isEmpty())
        return;
    const int fd = f.handle();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        raiseForErrno(errno);
    if (!writeallsynced(fd, data)) {
        const int err = errno;
        // Written whole or not at all: a cut line would join onto the next one appended.
        if (::ftruncate(fd, st.st_size) != 0)
            vberr::raise(vberr::PathFileAccess);
        raiseForErrno(err);
    }
}

void removestalesaves(const QString& folder, const QString& names)
{
    const QRegularExpression temp(QRegularExpression::anchoredPattern(
        QRegularExpression::wildcardToRegularExpression(names, QRegularExpression::UnanchoredWildcardConversion)
        + QStringLiteral("\\.[A-Za-z]{6}")));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : files)
        if (temp.match(fi.fileName()).hasMatch() && fi.lastModified().toUTC() < before)
            QFile::remove(fi.filePath());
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

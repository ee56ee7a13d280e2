#include "platform/textfile.h"

#include "platform/cp1252.h"
#include "platform/progfolder.h"
#include "platform/vberror.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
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

// The mark of the program's own save temporaries: no one names a file so.
constexpr char savemark[] = "vvsave-";

// A new name for the temporary file of a save of `file`, in the same folder: ".<file>.vvsave-XXXXXX", or
// ".vvsave-XXXXXX" where the longer name would not fit the file system.
QString temporaryname(const QString& file)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString random;
    for (int i = 0; i < 6; ++i)
        random += QLatin1Char(letters[QRandomGenerator::system()->bounded(62)]);
    const QString named = QLatin1Char('.') + file + QLatin1Char('.') + QLatin1String(savemark) + random;
    if (QFile::encodeName(named).size() <= NAME_MAX)
        return named;
    return QLatin1Char('.') + QLatin1String(savemark) + random;
}

// A folder where no file can be made, named plainly: the failure is the folder's, not the file's.
[[noreturn]] void raiseFolderNotWritable(const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    const QString text = QDir::cleanPath(folder) == QDir::cleanPath(QFileInfo(programfolder()).absoluteFilePath())
                             ? QStringLiteral("The program folder \"%1\" cannot be written to, so nothing can be saved.")
                             : QStringLiteral("The folder \"%1\" cannot be written to, so nothing can be saved in it.");
    vberr::raise(vberr::PermissionDenied, text.arg(shown));
}

// The error of a failed open for writing, by the system's error number.
[[noreturn]] void raiseForOpen(int err, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const bool isfolder = QFileInfo(folder).isDir();
    if (err == ENOENT)
        vberr::raise(isfolder ? vberr::FileNotFound : vberr::PathNotFound);
    if ((err == EACCES || err == EPERM || err == EROFS) && isfolder
        && (err == EROFS || ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0))
        raiseFolderNotWritable(folder);
    switch (err) {
    case ELOOP:    // a link where a file of ours belongs
    case ENXIO:    // a pipe or device
    case EISDIR:
    case ENOTDIR: vberr::raise(vberr::PathFileAccess);
    default: raiseForErrno(err);
    }
}

// Closes a file descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

// Opens a file for writing at its end, creating it when missing; also for reading unless only writing is
// allowed (`readable` says). A link in the file's place, or anything but a regular file (a pipe, a device, a
// folder), is refused before a byte is written.
int openregular(const QString& path, struct stat& st, bool& readable)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(name.constData(), O_RDWR | flags, 0666);
    readable = fd >= 0;
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_WRONLY | flags, 0666);
    if (fd < 0)
        raiseForOpen(errno, path);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        vberr::raise(vberr::PathFileAccess);
    }
    return fd;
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

bool exists(const QString& path, Link link)
{
    if (link == Link::Follow) {
        QFileInfo fi(path);
        return fi.exists() && fi.isFile();
    }
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode))
        vberr::raise(vberr::PathFileAccess);
    return true;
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

linereader::linereader(const QString& path, Link link)
{
    QFile f(path);
    if (link == Link::Refuse) {
        // Opened without following a link, and looked at before a byte is read (a pipe would wait).
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                vberr::raise(vberr::FileNotFound);
            if (errno == ELOOP)   // a link
                vberr::raise(vberr::PathFileAccess);
            raiseForErrno(errno);
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            vberr::raise(vberr::PathFileAccess);
        }
    } else {
        if (!QFileInfo(path).isFile())
            vberr::raise(vberr::FileNotFound);
        if (!f.open(QIODevice::ReadOnly))
            raiseFor(f, path);
    }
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

void writelines(const QString& path, const QStringList& lines, const QByteArray& after, Link link)
{
    QString target = path;
    struct stat st {};
    bool existed = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
    if (existed && S_ISLNK(st.st_mode) && link == Link::Follow) {
        // The file the link names is rewritten; the link stays.
        const QFileInfo fi(path);
        target = fi.canonicalFilePath().isEmpty() ? fi.symLinkTarget() : fi.canonicalFilePath();
        existed = ::stat(QFile::encodeName(target).constData(), &st) == 0;
    }
    if (existed && !S_ISREG(st.st_mode))
        vberr::raise(vberr::PathFileAccess);

    const QFileInfo fi(target);
    const QString folder = fi.absolutePath();
    QString temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = folder + QLatin1Char('/') + temporaryname(fi.fileName());
        fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            raiseForOpen(errno, temp);
    }
    if (existed)
        (void)::fchmod(fd, st.st_mode & 07777);   // the new file keeps the old one's permissions
    const QByteArray tempname = QFile::encodeName(temp);
    const auto fail = [&](int err) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(tempname.constData());   // the old file stays
        raiseForErrno(err);
    };
    // A file the user could not write in place is not replaced behind their back: someone made it
    // read-only. Asked as the user the program acts for (the superuser may write any file).
    if (existed && ::faccessat(AT_FDCWD, QFile::encodeName(target).constData(), W_OK, AT_EACCESS) != 0)
        fail(errno);
    if (!writeallsynced(fd, joined(lines), after))
        fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        fail(errno);
    if (::rename(tempname.constData(), QFile::encodeName(target).constData()) != 0)
        fail(errno);
    // The new name on the disk too.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

void appendlines(const QString& path, const QStringList& lines)
{
    bool readable = false;
    struct stat st {};
    const Descriptor closer{openregular(path, st, readable)};
    const int fd = closer.fd;
    QByteArray data = joined(lines);
    if (data.isEmpty())
        return;
    // A last line left without its line break (a save killed part-way) is ended first, so that the
    // appended lines do not join onto it.
    char last = '\n';
    if (readable && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1)
        raiseForErrno(errno);
    if (last == '\r')
        data.prepend('\n');
    else if (last != '\n')
        data.prepend("\r\n");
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
    // Only the program's own temporaries: ".<name>.vvsave-XXXXXX", or ".vvsave-XXXXXX" for a name too long.
    const QRegularExpression temp(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.(?:")
        + QRegularExpression::wildcardToRegularExpression(names, QRegularExpression::UnanchoredWildcardConversion)
        + QStringLiteral("\\.)?") + QRegularExpression::escape(QLatin1String(savemark))
        + QStringLiteral("[A-Za-z0-9]{6}")));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : files)
        if (temp.match(fi.fileName()).hasMatch() && fi.lastModified().toUTC() < before)
            QFile::remove(fi.filePath());
}

void makefolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return;
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0 || (errno == EEXIST && QFileInfo(path).isDir()))
        return;
    raiseForOpen(errno, path);
}

void create(const QString& path)
{
    appendlines(path, {});
}

void truncate(const QString& path)
{
    bool readable = false;
    struct stat st {};
    const Descriptor closer{openregular(path, st, readable)};
    if (::ftruncate(closer.fd, 0) != 0)
        raiseForErrno(errno);
}

} // namespace textfile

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

// What a file was wanted for, which the message of a refusal says.
enum class Doing { Reading, Writing, Removing };

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

const QString islink = QStringLiteral("is a link, which is not followed");

// A pipe, a folder, a device: nothing the program keeps its data in.
const QString notafile = QStringLiteral("is not a file that can be read or written");

// Refuses what `st` shows at `path` unless it is a regular file: a link is not followed, and a pipe, a
// folder or a device is nothing the program keeps its data in.
void onlyafile(const struct stat& st, const QString& path)
{
    if (S_ISLNK(st.st_mode))
        vberr::raiseonfile(vberr::PathFileAccess, path, islink);
    if (!S_ISREG(st.st_mode))
        vberr::raiseonfile(vberr::PathFileAccess, path, notafile);
}

// The error of a failed system call on `file`, by the system's error number.
[[noreturn]] void raiseForErrno(int err, const QString& file, Doing doing)
{
    switch (err) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: vberr::raiseonfile(vberr::DiskFull, file, QStringLiteral("could not be written"));
    case EACCES:
    case EPERM:
    case EROFS:
        vberr::raiseonfile(vberr::PermissionDenied, file,
                           doing == Doing::Reading   ? QStringLiteral("cannot be read")
                           : doing == Doing::Writing ? QStringLiteral("cannot be written, so it is left as it was")
                                                     : QStringLiteral("cannot be deleted"));
    case EIO: vberr::raiseonfile(vberr::DeviceIO, file);
    case ELOOP: vberr::raiseonfile(vberr::PathFileAccess, file, islink);   // a link where a file of ours belongs
    case ENXIO:    // a pipe or device
    case EISDIR: vberr::raiseonfile(vberr::PathFileAccess, file, notafile);
    default: vberr::raiseonfile(vberr::PathFileAccess, file);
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

// A folder where no file can be made or removed, named plainly: the failure is the folder's, not the file's.
[[noreturn]] void raiseFolderNotWritable(const QString& folder, Doing doing)
{
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    const QString text = QDir::cleanPath(folder) == QDir::cleanPath(QFileInfo(programfolder()).absoluteFilePath())
                             ? QStringLiteral("%1: the program folder \"%2\" cannot be written to, so nothing can be saved.")
                         : doing == Doing::Removing
                             ? QStringLiteral("%1: the folder \"%2\" cannot be written to, so nothing can be deleted from it.")
                             : QStringLiteral("%1: the folder \"%2\" cannot be written to, so nothing can be saved in it.");
    vberr::raise(vberr::PermissionDenied, text.arg(vberr::description(vberr::PermissionDenied), shown));
}

// The error of a failed open of `path` (for a save, the temporary beside `file`), naming `file`.
[[noreturn]] void raiseForOpen(int err, const QString& path, const QString& file, Doing doing)
{
    const QString folder = QFileInfo(path).absolutePath();
    const bool isfolder = QFileInfo(folder).isDir();
    if (err == ENOENT)
        vberr::raiseonfile(isfolder ? vberr::FileNotFound : vberr::PathNotFound, file);
    if (doing != Doing::Reading && (err == EACCES || err == EPERM || err == EROFS) && isfolder
        && (err == EROFS || ::faccessat(AT_FDCWD, encoded(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0))
        raiseFolderNotWritable(folder, doing);
    raiseForErrno(err, file, doing);
}

// Refuses a folder where the user running the program could not make or remove `file`.
void checkfolder(const QString& folder, const QString& file, Doing doing)
{
    if (::faccessat(AT_FDCWD, encoded(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        raiseForOpen(errno, file, file, doing);
}

// The file a rewrite of `path` replaces (the one a link there names, with Link::Follow), refused before a
// byte is written: anything but a regular file, a folder where the new file cannot be made, a file the user
// could not write in place (someone made it read-only; asked as the user the program acts for, so the
// superuser may write any file). `st` and `existed` say what is there.
QString rewritable(const QString& path, textfile::Link link, struct stat& st, bool& existed)
{
    QString target = path;
    existed = ::lstat(encoded(path).constData(), &st) == 0;
    if (existed && S_ISLNK(st.st_mode) && link == textfile::Link::Follow) {
        // The file the link names is rewritten; the link stays.
        const QFileInfo fi(path);
        target = fi.canonicalFilePath().isEmpty() ? fi.symLinkTarget() : fi.canonicalFilePath();
        existed = ::stat(encoded(target).constData(), &st) == 0;
    }
    if (existed)
        onlyafile(st, target);   // a link here is one not to be followed: `target` is still `path`
    checkfolder(QFileInfo(target).absolutePath(), target, Doing::Writing);
    if (existed && ::faccessat(AT_FDCWD, encoded(target).constData(), W_OK, AT_EACCESS) != 0)
        raiseForErrno(errno, target, Doing::Writing);
    return target;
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
        raiseForOpen(errno, path, path, Doing::Writing);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        vberr::raiseonfile(vberr::PathFileAccess, path, notafile);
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
    if (::lstat(encoded(path).constData(), &st) != 0)
        return false;
    onlyafile(st, path);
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
    const QByteArray name = encoded(path);
    // Looked at before it is opened (a pipe would wait for a writer, a device answer anything), and again once
    // it is open, since the name may have changed meanwhile.
    struct stat st {};
    if ((link == Link::Refuse ? ::lstat(name.constData(), &st) : ::stat(name.constData(), &st)) != 0)
        raiseForOpen(errno, path, path, Doing::Reading);
    onlyafile(st, path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (link == Link::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0)
        raiseForOpen(errno, path, path, Doing::Reading);
    QFile f;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        vberr::raiseonfile(vberr::PathFileAccess, path, notafile);
    }
    if (f.size() > maxbytes)
        vberr::raiseonfile(vberr::OutOfMemory, path, QStringLiteral("is too large to be read"));
    bytes_ = f.readAll();
    if (f.error() != QFileDevice::NoError)
        vberr::raiseonfile(vberr::DeviceIO, path, QStringLiteral("cannot be read"));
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

void checkrewrite(const QString& path, Link link)
{
    struct stat st {};
    bool existed = false;
    (void)rewritable(path, link, st, existed);
}

void writelines(const QString& path, const QStringList& lines, const QByteArray& after, Link link)
{
    struct stat st {};
    bool existed = false;
    const QString target = rewritable(path, link, st, existed);
    const QFileInfo fi(target);
    const QString folder = fi.absolutePath();
    QString temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = folder + QLatin1Char('/') + temporaryname(fi.fileName());
        fd = ::open(encoded(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            raiseForOpen(errno, temp, target, Doing::Writing);
    }
    if (existed)
        (void)::fchmod(fd, st.st_mode & 07777);   // the new file keeps the old one's permissions
    const QByteArray tempname = encoded(temp);
    const auto fail = [&](int err) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(tempname.constData());   // the old file stays
        raiseForErrno(err, target, Doing::Writing);
    };
    if (!writeallsynced(fd, joined(lines), after))
        fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        fail(errno);
    if (::rename(tempname.constData(), encoded(target).constData()) != 0)
        fail(errno);
    // The new name on the disk too.
    const int dir = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
        raiseForErrno(errno, path, Doing::Writing);
    if (last == '\r')
        data.prepend('\n');
    else if (last != '\n')
        data.prepend("\r\n");
    if (!writeallsynced(fd, data)) {
        const int err = errno;
        // Written whole or not at all: a cut line would join onto the next one appended.
        if (::ftruncate(fd, st.st_size) != 0)
            vberr::raiseonfile(vberr::PathFileAccess, path);
        raiseForErrno(err, path, Doing::Writing);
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
    if (::mkdir(encoded(path).constData(), 0777) == 0 || (errno == EEXIST && QFileInfo(path).isDir()))
        return;
    raiseForOpen(errno, path, path, Doing::Writing);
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
        raiseForErrno(errno, path, Doing::Writing);
}

void remove(const QString& path)
{
    struct stat st {};
    if (::lstat(encoded(path).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENAMETOOLONG)   // none there, or none can be
            return;
        raiseForOpen(errno, path, path, Doing::Removing);
    }
    onlyafile(st, path);
    checkfolder(QFileInfo(path).absolutePath(), path, Doing::Removing);
    // A file the user could not write counts as one that cannot be deleted, as a read-only file could not be.
    if (::faccessat(AT_FDCWD, encoded(path).constData(), W_OK, AT_EACCESS) != 0)
        raiseForErrno(errno, path, Doing::Removing);
    if (::unlink(encoded(path).constData()) != 0 && errno != ENOENT)
        raiseForErrno(errno, path, Doing::Removing);
}

} // namespace textfile

#include "platform/chmfile.h"

#include "platform/cp1252.h"
#include "platform/vberror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <chm_lib.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>

namespace {

// The error for a file that is no compiled help file, or is damaged.
constexpr int InvalidFileFormat = 321;

// No object of a help file is anywhere near this big; a larger length means a damaged file.
constexpr quint64 maxobject = 16u * 1024u * 1024u;

// The file header: "ITSF", then where its first header section lies; that section records the length of
// the whole file.
constexpr qsizetype HeaderLength = 0x58;
constexpr qsizetype SectionTableOffset = 0x38;
constexpr qsizetype SectionLength = 0x18;
constexpr quint32 SectionMagic = 0x01FE;
constexpr qsizetype FileSizeOffset = 0x08;

enum SystemCode : quint16 { ContentsFile = 0, IndexFile = 1, DefaultTopic = 2, Title = 3, DefaultWindow = 5 };

// Window type members that are present (the dwValidMembers bits).
constexpr quint32 validrect = 0x10;
constexpr quint32 validnavwidth = 0x20;
constexpr quint32 validbuttons = 0x100;

// Where the members of one window type lie in its "#WINDOWS" entry.
enum WindowOffset : int {
    NameOffset = 0x08,
    ValidOffset = 0x0C,
    CaptionOffset = 0x14,
    RectOffset = 0x20,
    NavWidthOffset = 0x4C,
    ContentsOffset = 0x60,
    IndexOffset = 0x64,
    FileOffset = 0x68,
    HomeOffset = 0x6C,
    ButtonsOffset = 0x70,
    MinimumEntry = 0x74,
};

quint32 u32(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint64 u64(const QByteArray& b, qsizetype at)
{
    return quint64(u32(b, at)) | quint64(u32(b, at + 4)) << 32;
}

quint16 u16(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// A zero-ended text inside a block of bytes.
QString cstring(const QByteArray& b)
{
    const qsizetype end = b.indexOf('\0');
    return cp1252::decode(end < 0 ? b : b.left(end));
}

[[noreturn]] void damaged(const QString& path)
{
    vberr::raise(InvalidFileFormat, QStringLiteral("The help file is damaged or is no compiled help file: %1").arg(QDir::toNativeSeparators(path)));
}

QString htmlunescape(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&#39;"), QLatin1String("'"));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// Reading the objects out of the file is left to chmlib, which trusts what it reads: a damaged file can
// make it crash or loop. So it runs in a child process of its own that streams every object back through
// a pipe; a child that dies, fails or takes too long means a damaged file, and the program carries on.
// Every bound is a constant, whatever length the file claims: our help file is about 30 KB with a few
// dozen objects and is read in a few milliseconds.
constexpr quint64 maxtotal = 32u * 1024u * 1024u; // all objects together
constexpr int maxobjects = 10000;
// A child still busy after this long is caught in a damaged file (a listing that leads round in a
// circle, a length that has it read on and on); the learner waiting for help should not notice the wait.
constexpr qint64 extracttimeout = 2000; // milliseconds

struct Sink {
    int fd = -1;
    bool ok = true;
    quint64 total = 0;
    std::unordered_set<std::string> seen; // a listing that comes round to an object again is damaged
};

bool writeall(int fd, const void* data, size_t size)
{
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// Runs in the child: one record per object, "path length, path, data length, data".
int sendobject(chmFile* h, chmUnitInfo* ui, void* context)
{
    auto* sink = static_cast<Sink*>(context);
    const quint32 pathlength = quint32(strnlen(ui->path, CHM_MAX_PATHLEN));
    if (sink->seen.size() >= size_t(maxobjects) || !sink->seen.emplace(ui->path, pathlength).second) {
        sink->ok = false;
        return CHM_ENUMERATOR_FAILURE;
    }
    if (ui->length > maxobject || sink->total + ui->length > maxtotal)
        return CHM_ENUMERATOR_CONTINUE;
    const quint64 length = ui->length;
    auto* data = static_cast<unsigned char*>(malloc(size_t(length) + 1));
    if (!data) {
        sink->ok = false;
        return CHM_ENUMERATOR_FAILURE;
    }
    if (length > 0 && chm_retrieve_object(h, ui, data, 0, LONGINT64(length)) != LONGINT64(length)) {
        free(data);
        return CHM_ENUMERATOR_CONTINUE;
    }
    const bool written = writeall(sink->fd, &pathlength, sizeof pathlength) && writeall(sink->fd, ui->path, pathlength)
        && writeall(sink->fd, &length, sizeof length) && writeall(sink->fd, data, size_t(length));
    free(data);
    sink->total += length;
    if (!written) {
        sink->ok = false;
        return CHM_ENUMERATOR_FAILURE;
    }
    return CHM_ENUMERATOR_CONTINUE;
}

[[noreturn]] void extractinchild(const QByteArray& filename, int fd)
{
    // A crash here must end this process quietly, whatever handlers the parent installed.
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE})
        ::signal(sig, SIG_DFL);
    chmFile* h = chm_open(filename.constData());
    if (!h)
        ::_exit(2);
    Sink sink;
    sink.fd = fd;
    const int done = chm_enumerate(h, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_SPECIAL | CHM_ENUMERATE_FILES, sendobject, &sink);
    chm_close(h);
    ::_exit(done && sink.ok ? 0 : 3);
}

// Every object of the file by its path in lower case; nothing when the file cannot be read whole.
std::optional<QHash<QString, QByteArray>> extractobjects(const QByteArray& filename)
{
    const qint64 timeout = extracttimeout;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        extractinchild(filename, fds[1]);
    }
    ::close(fds[1]);

    QByteArray stream;
    bool complete = false;
    QElapsedTimer clock;
    clock.start();
    char buffer[65536];
    for (;;) {
        const qint64 left = timeout - clock.elapsed();
        if (left <= 0)
            break;
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        // The objects and their paths, and no more: a child that sends more is not reading a sound file.
        if (quint64(stream.size()) + quint64(n) > maxtotal + quint64(maxobjects) * (CHM_MAX_PATHLEN + 12))
            break;
        stream.append(buffer, n);
    }
    ::close(fds[0]);
    if (!complete)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;

    QHash<QString, QByteArray> objects;
    for (qsizetype at = 0; at < stream.size();) {
        quint32 pathlength = 0;
        quint64 length = 0;
        if (at + qsizetype(sizeof pathlength) > stream.size())
            return std::nullopt;
        memcpy(&pathlength, stream.constData() + at, sizeof pathlength);
        at += sizeof pathlength;
        if (pathlength > CHM_MAX_PATHLEN || at + qsizetype(pathlength) + qsizetype(sizeof length) > stream.size())
            return std::nullopt;
        const QString name = QString::fromUtf8(stream.constData() + at, pathlength).toLower();
        at += pathlength;
        memcpy(&length, stream.constData() + at, sizeof length);
        at += sizeof length;
        if (length > quint64(stream.size() - at))
            return std::nullopt;
        objects.insert(name, stream.mid(at, qsizetype(length)));
        at += qsizetype(length);
    }
    return objects;
}

} // namespace

ChmFile::ChmFile(const QString& path) : path_(path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        vberr::raise(vberr::FileNotFound, QStringLiteral("The help file was not found: %1").arg(QDir::toNativeSeparators(path)));
    {
        // Only hand the library something that starts like a compiled help file and is as long as its
        // header says: a file cut short would otherwise give pages of whatever bytes the library finds.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            damaged(path);
        const QByteArray header = f.read(HeaderLength);
        if (!header.startsWith("ITSF") || header.size() < HeaderLength)
            damaged(path);
        const quint64 sectionstart = u64(header, SectionTableOffset);
        if (sectionstart > quint64(f.size()) || !f.seek(qint64(sectionstart)))
            damaged(path);
        const QByteArray section = f.read(SectionLength);
        if (section.size() < SectionLength || u32(section, 0) != SectionMagic || u64(section, FileSizeOffset) != quint64(f.size()))
            damaged(path);
    }
    auto objects = extractobjects(QFile::encodeName(path));
    if (!objects)
        damaged(path);
    objects_ = std::move(*objects);

    if (const auto s = read(QStringLiteral("/#STRINGS")))
        strings_ = *s;
    const auto system = read(QStringLiteral("/#SYSTEM"));
    if (!system)
        damaged(path);
    // A version number, then entries of: code, length, data.
    for (qsizetype at = 4; at + 4 <= system->size();) {
        const quint16 code = u16(*system, at);
        const quint16 length = u16(*system, at + 2);
        const QByteArray data = system->mid(at + 4, length);
        at += 4 + length;
        switch (code) {
        case ContentsFile: contentsfile_ = cstring(data); break;
        case IndexFile: indexfile_ = cstring(data); break;
        case DefaultTopic: defaulttopic_ = cstring(data); break;
        case Title: title_ = cstring(data); break;
        case DefaultWindow: defaultwindow_ = cstring(data); break;
        default: break;
        }
    }
}

std::optional<QByteArray> ChmFile::read(const QString& object) const
{
    QString name = object.toLower();
    if (!name.startsWith(QLatin1Char('/')))
        name.prepend(QLatin1Char('/'));
    const auto it = objects_.constFind(name);
    if (it == objects_.constEnd())
        return std::nullopt;
    return *it;
}

bool ChmFile::contains(const QString& object) const
{
    return read(object).has_value();
}

QString ChmFile::string(quint32 offset) const
{
    if (offset >= quint32(strings_.size()))
        return {};
    return cstring(strings_.mid(offset));
}

std::optional<ChmWindowType> ChmFile::windowtype(const QString& name) const
{
    const auto windows = read(QStringLiteral("/#WINDOWS"));
    if (!windows)
        return std::nullopt;
    const quint32 count = u32(*windows, 0);
    const quint32 size = u32(*windows, 4);
    if (size < MinimumEntry)
        return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype base = 8 + qsizetype(i) * size;
        if (base + MinimumEntry > windows->size())
            break;
        ChmWindowType w;
        w.name = string(u32(*windows, base + NameOffset));
        if (w.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const quint32 valid = u32(*windows, base + ValidOffset);
        w.caption = string(u32(*windows, base + CaptionOffset));
        if (valid & validrect) {
            const auto at = [&](int k) { return qint32(u32(*windows, base + RectOffset + 4 * k)); };
            w.rect = QRect(QPoint(at(0), at(1)), QPoint(at(2) - 1, at(3) - 1));
        }
        if (valid & validnavwidth)
            w.navwidth = qint32(u32(*windows, base + NavWidthOffset));
        if (valid & validbuttons)
            w.buttons = u32(*windows, base + ButtonsOffset);
        w.contents = string(u32(*windows, base + ContentsOffset));
        w.index = string(u32(*windows, base + IndexOffset));
        w.defaultfile = string(u32(*windows, base + FileOffset));
        w.homefile = string(u32(*windows, base + HomeOffset));
        return w;
    }
    return std::nullopt;
}

std::optional<QString> ChmFile::topicforcontext(qint32 id) const
{
    // "#IVB": its length, then pairs of context number and the page's place in "#STRINGS".
    const auto ivb = read(QStringLiteral("/#IVB"));
    if (!ivb)
        return std::nullopt;
    const qsizetype end = qMin<qsizetype>(ivb->size(), 4 + qsizetype(u32(*ivb, 0)));
    for (qsizetype at = 4; at + 8 <= end; at += 8) {
        if (qint32(u32(*ivb, at)) != id)
            continue;
        // Some compilers store the page with the folder it was compiled in: take the longest tail of the
        // path that names a page of this file.
        QString page = objectpath(string(u32(*ivb, at + 4)));
        for (;;) {
            if (contains(page))
                return page;
            const qsizetype slash = page.indexOf(QLatin1Char('/'), 1);
            if (slash < 0)
                return std::nullopt;
            page = page.mid(slash);
        }
    }
    return std::nullopt;
}

QString ChmFile::objectpath(const QString& reference)
{
    QString s = reference.trimmed();
    const qsizetype its = s.indexOf(QLatin1String("::"));
    if (its >= 0)
        s = s.mid(its + 2);
    for (const QChar c : {QLatin1Char('#'), QLatin1Char('?')}) {
        const qsizetype cut = s.indexOf(c);
        if (cut >= 0)
            s.truncate(cut);
    }
    s = QUrl::fromPercentEncoding(s.toUtf8());
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!s.startsWith(QLatin1Char('/')))
        s.prepend(QLatin1Char('/'));
    s = QDir::cleanPath(s);
    while (s.startsWith(QLatin1String("/..")))
        s = s.mid(3);
    return s.isEmpty() ? QStringLiteral("/") : s;
}

QList<ChmTopic> ChmFile::sitemap(const QString& object) const
{
    if (object.isEmpty())
        return {};
    const auto data = read(objectpath(object));
    if (!data)
        return {};
    auto decoder = QStringDecoder::decoderForHtml(*data);
    const QString text = decoder.isValid() ? QString(decoder(*data)) : cp1252::decode(*data);
    return parsesitemap(text);
}

QList<ChmTopic> parsesitemap(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*([A-Za-z]+)([^>]*)>)"));
    static const QRegularExpression attribute(QStringLiteral(R"re(([A-Za-z]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    QList<ChmTopic> topics;
    int depth = 0;
    bool inobject = false;
    ChmTopic current;
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (name == QLatin1String("ul")) {
            depth = closing ? qMax(0, depth - 1) : depth + 1;
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                inobject = m.captured(3).contains(QLatin1String("text/sitemap"), Qt::CaseInsensitive);
                current = ChmTopic{};
                current.level = qMax(0, depth - 1);
            } else if (inobject) {
                inobject = false;
                if (!current.name.isEmpty())
                    topics.append(current);
            }
        } else if (name == QLatin1String("param") && inobject && !closing) {
            QString pname, pvalue;
            auto ai = attribute.globalMatch(m.captured(3));
            while (ai.hasNext()) {
                const auto a = ai.next();
                const QString key = a.captured(1).toLower();
                const QString value = htmlunescape(a.captured(2) + a.captured(3) + a.captured(4));
                if (key == QLatin1String("name"))
                    pname = value.toLower();
                else if (key == QLatin1String("value"))
                    pvalue = value;
            }
            // An index entry names its keyword first and its pages after it: keep the first of each.
            if (pname == QLatin1String("name") && current.name.isEmpty())
                current.name = pvalue;
            else if (pname == QLatin1String("local") && current.local.isEmpty())
                current.local = pvalue;
        }
    }
    return topics;
}

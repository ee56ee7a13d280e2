#include "platform/ourlibrary.h"

#include "platform/vberror.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ourlibrary {

namespace {

std::function<void()> beforeload;
std::span<const Built> built;

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);
using Sym = ElfW(Sym);

constexpr quint64 toofar = std::numeric_limits<quint64>::max();

// The end of `count` entries of `size` bytes from `offset` (0 for none), or `toofar` where that passes any file.
quint64 extent(quint64 offset, quint64 count, quint64 size)
{
    if (count == 0 || size == 0)
        return 0;
    if (count > (toofar - offset) / size)
        return toofar;
    return offset + count * size;
}

// The file's bytes from `offset`, read (never mapped, so that a file cut while it is read cannot harm the
// program); false when the file does not hold them.
bool readat(int fd, quint64 offset, void* into, quint64 n)
{
    auto* p = static_cast<char*>(into);
    while (n > 0) {
        const ssize_t got = ::pread(fd, p, size_t(n), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        p += got;
        n -= quint64(got);
        offset += quint64(got);
    }
    return true;
}

template <class T>
bool readtable(int fd, quint64 offset, quint64 count, std::vector<T>& into)
{
    into.resize(size_t(count));
    return readat(fd, offset, into.data(), count * sizeof(T));
}

QString cutshort(quint64 holds, quint64 needs)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("is cut short: it holds %1 bytes, its headers say %2")
        .arg(english.toString(holds), needs == toofar ? QStringLiteral("more") : english.toString(needs));
}

// What is wrong with the open library file `fd` of `size` bytes, or an empty text.
QString elffault(int fd, quint64 size, const char* symbol)
{
    Ehdr eh{};
    if (size < SELFMAG || !readat(fd, 0, eh.e_ident, SELFMAG) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("is not a library");
    if (size < sizeof(Ehdr) || !readat(fd, 0, &eh, sizeof(Ehdr)))
        return cutshort(size, sizeof(Ehdr));
    const int elfclass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;
    const int elfdata = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
    if (eh.e_ident[EI_CLASS] != elfclass || eh.e_ident[EI_DATA] != elfdata)
        return QStringLiteral("is not a library for this computer");
    if (eh.e_type != ET_DYN)
        return QStringLiteral("is not a library");
    if ((eh.e_phnum != 0 && eh.e_phentsize != sizeof(Phdr)) || (eh.e_shnum != 0 && eh.e_shentsize != sizeof(Shdr)))
        return QStringLiteral("is damaged: its headers do not fit together");

    // Every byte the headers place in the file must be there: the segments the loader maps (a page of
    // them past the file's end would end the program at its first touch) and every section.
    quint64 needs = std::max(extent(eh.e_phoff, eh.e_phnum, sizeof(Phdr)), extent(eh.e_shoff, eh.e_shnum, sizeof(Shdr)));
    if (needs > size)
        return cutshort(size, needs);
    std::vector<Phdr> segments;
    std::vector<Shdr> sections;
    if (!readtable(fd, eh.e_phoff, eh.e_phnum, segments) || !readtable(fd, eh.e_shoff, eh.e_shnum, sections))
        return cutshort(size, needs);
    for (const Phdr& p : segments)
        needs = std::max(needs, extent(p.p_offset, 1, p.p_filesz));
    for (const Shdr& s : sections)
        if (s.sh_type != SHT_NOBITS)
            needs = std::max(needs, extent(s.sh_offset, 1, s.sh_size));
    if (needs > size)
        return cutshort(size, needs);

    // Ours: the function the program calls is defined and exported in it.
    const QString notours = QStringLiteral("is not the library this program needs: \"%1\" is not in it")
                                .arg(QLatin1String(symbol));
    for (const Shdr& s : sections) {
        if (s.sh_type != SHT_DYNSYM || s.sh_entsize != sizeof(Sym) || s.sh_link >= sections.size())
            continue;
        const Shdr& names = sections[s.sh_link];
        if (names.sh_type != SHT_STRTAB)
            continue;
        std::vector<Sym> symbols;
        std::vector<char> text;
        if (!readtable(fd, s.sh_offset, s.sh_size / sizeof(Sym), symbols) || !readtable(fd, names.sh_offset, names.sh_size, text))
            return cutshort(size, needs);
        const size_t length = std::strlen(symbol);
        for (const Sym& sym : symbols) {
            const int bind = ELF32_ST_BIND(sym.st_info);   // the same for both classes
            if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK) || sym.st_name >= text.size()
                || text.size() - sym.st_name <= length)
                continue;
            if (std::memcmp(text.data() + sym.st_name, symbol, length + 1) == 0)
                return QString();
        }
    }
    return notours;
}

// What is wrong with the open file `fd` of `size` bytes as the library `name` the build made: it must be
// that library's size and, read from its first byte to its last and hashed as it is read, its bytes.
QString builtfault(int fd, quint64 size, const QString& name)
{
    const QString notbuilt = QStringLiteral("is not the library this program was built with");
    const auto library = std::find_if(built.begin(), built.end(), [&name](const Built& b) { return name == QLatin1String(b.file); });
    if (library == built.end() || quint64(library->size) != size)
        return notbuilt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> buffer(64 * 1024);
    quint64 done = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        if (got == 0 || done + quint64(got) > size)
            break;
        hash.addData(QByteArrayView(buffer.data(), got));
        done += quint64(got);
    }
    if (done != size || hash.result().toHex() != QByteArrayView(library->sha256))
        return notbuilt;
    return QString();
}

// What is wrong with the open file `fd`, found at `path`, as the library of this program that offers
// `symbol`: the checks that can say precisely what is wrong first, the comparison with what the build
// made last.
QString openfault(int fd, const QString& path, const char* symbol)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return QStringLiteral("is not a file");
    QString wrong = elffault(fd, quint64(st.st_size), symbol);
    if (wrong.isEmpty())
        wrong = builtfault(fd, quint64(st.st_size), QFileInfo(path).fileName());
    return wrong;
}

// The file at `path` opened for reading, or -1 with what keeps it from being read in `wrong`.
int openlibrary(const QString& path, QString& wrong)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        wrong = errno == ENOENT ? QStringLiteral("is missing")
                                : QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return fd;
}

} // namespace

QString besideprogram(const QString& file)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
}

QString fault(const QString& path, const char* symbol)
{
    QString wrong;
    const int fd = openlibrary(path, wrong);
    if (fd < 0)
        return wrong;
    wrong = openfault(fd, path, symbol);
    ::close(fd);
    return wrong;
}

void setbuilt(std::span<const Built> libraries)
{
    built = libraries;
}

void setbeforeload(std::function<void()> save)
{
    beforeload = std::move(save);
}

QFunctionPointer resolve(const QString& path, const char* symbol)
{
    if (beforeload)
        beforeload();
    // The exact file: a full path, so that the loader searches nowhere and tries no other name.
    const QString file = QFileInfo(path).absoluteFilePath();
    const auto failed = [&file](const QString& why) {
        errorbox(VbError(vberr::DllLoad, vberr::description(vberr::DllLoad)
                                             + QStringLiteral(": \"%1\" %2.").arg(QDir::toNativeSeparators(file), why)));
        return nullptr;
    };
    QString wrong;
    const int fd = openlibrary(file, wrong);
    if (fd < 0)
        return failed(wrong);
    wrong = openfault(fd, file, symbol);
    if (!wrong.isEmpty()) {
        ::close(fd);
        return failed(wrong);
    }
    // The loader is given the file that was checked, through its open descriptor: a file put in its place
    // since (renamed over it) is not the one loaded. (Only a write into the very file, by someone who may
    // write the program's folder, could still change it; that would change a loaded library as well.) The
    // descriptor stays open while the library is loaded, so that whoever reads the loader's list of
    // libraries (a debugger, a sanitizer's report) finds the file by that name. Every symbol is resolved
    // now, so that a library that does not fit the program fails here and not in the middle of what it does.
    const QByteArray loadname = QByteArrayLiteral("/proc/") + QByteArray::number(::getpid()) + QByteArrayLiteral("/fd/")
        + QByteArray::number(fd);
    void* library = ::dlopen(loadname.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        ::close(fd);
        return failed(QStringLiteral("cannot be loaded: %1").arg(QString::fromLocal8Bit(::dlerror())));
    }
    auto f = reinterpret_cast<QFunctionPointer>(::dlsym(library, symbol));
    if (!f) {
        ::dlclose(library);
        ::close(fd);
        return failed(QStringLiteral("cannot be loaded: \"%1\" is not in it").arg(QLatin1String(symbol)));
    }
    return f;
}

} // namespace ourlibrary

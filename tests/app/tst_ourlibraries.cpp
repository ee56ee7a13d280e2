// The progress window and printing come from libraries the program loads when first needed: a library that
// is missing, damaged or not ours shows the error box and the program goes on without it.
#include "app/builtlibraries.h"
#include "app/windows.h"
#include "core/shared.h"
#include "core/windowregistry.h"
#include "modules/moduleframe.h"
#include "modules/practicefixture.h"
#include "platform/ourlibrary.h"
#include "platform/printer.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QCryptographicHash>
#include <QLibraryInfo>
#include <QPagedPaintDevice>
#include <QtTest>

#include <cstring>
#include <dlfcn.h>
#include <elf.h>

namespace {

// The first `bytes` bytes of the built program's library `file` (all of them for -1), as a copy broken off
// or a disk that filled during an update leaves it.
QByteArray builtlibrary(const QString& file, qsizetype bytes = -1)
{
    QFile f(QStringLiteral(VV_PROGRAM_DIR) + QLatin1Char('/') + file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no built %s", qPrintable(file));
    return bytes < 0 ? f.readAll() : f.read(bytes);
}

QString english(qint64 n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

// The built library `file` with one byte changed in the middle of its section `name` (found through the
// library's section table), where the system's loader reads it: a bit flipped on disk, a bad copy.
QByteArray changedinsection(const QString& file, const char* name)
{
    QByteArray bytes = builtlibrary(file);
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.constData());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.constData() + header->e_shoff);
    const char* names = bytes.constData() + sections[header->e_shstrndx].sh_offset;
    for (int i = 0; i < header->e_shnum; ++i) {
        if (std::strcmp(names + sections[i].sh_name, name) == 0 && sections[i].sh_size > 0) {
            bytes[qsizetype(sections[i].sh_offset + sections[i].sh_size / 2)] ^= 0x41;
            return bytes;
        }
    }
    qFatal("%s has no section %s", qPrintable(file), name);
}

// The built library `file` whose last loaded segment says it runs `past` bytes beyond the file's end: the
// section table, at the file's end, is whole, and only the segment tells that bytes are missing.
QByteArray segmentpastend(const QString& file, quint64 past)
{
    QByteArray bytes = builtlibrary(file);
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.constData());
    auto* segments = reinterpret_cast<Elf64_Phdr*>(bytes.data() + header->e_phoff);
    Elf64_Phdr* last = nullptr;
    for (int i = 0; i < header->e_phnum; ++i)
        if (segments[i].p_type == PT_LOAD && (!last || segments[i].p_offset > last->p_offset))
            last = &segments[i];
    const quint64 longer = quint64(bytes.size()) - last->p_offset + past;
    last->p_memsz += longer - last->p_filesz; // its zero-filled part moves along: the loader writes past the end
    last->p_filesz = longer;
    return bytes;
}

QByteArray foreignlibrary()
{
    QFile f(QStringLiteral(VV_FOREIGN_LIBRARY));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no library %s", VV_FOREIGN_LIBRARY);
    return f.readAll();
}

} // namespace

using namespace shared;

class tst_ourlibraries : public QObject {
    Q_OBJECT
    QList<VbError> errors;

private slots:
    void init()
    {
        errors.clear();
        seterrorboxhandler([this](const VbError& e) { errors << e; });
        ourlibrary::setbuilt(builtlibraries());
        qunsetenv("VV_FOREIGN_LIBRARY_RAN");
    }
    void cleanup() { seterrorboxhandler({}); }

    // Each library the program loads is refused, before anything of it runs, when it is missing, cut short,
    // no library or not ours: the error box names the exact file and what is wrong with it, and a second try
    // fails the same way.
    void unusablelibrary_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");   // written to `file` unless empty
        QTest::addColumn<QString>("says");       // what the error box says of the file
        const QString progress = QStringLiteral("libvvprogress.so");
        const QString print = QStringLiteral("libvvprint.so");
        QTest::newRow("missing") << progress << QByteArray() << "is missing.";
        QTest::newRow("header cut short") << progress << QByteArray("\x7f" "ELF\2\1\1 cut short")
                                          << "is cut short: it holds 17 bytes, its headers say 64.";
        QTest::newRow("no library") << print << QByteArray("#!/bin/sh\nrm -rf ~\n") << "is not a library.";
        // Cut inside what the loader maps: before, the program died of SIGBUS.
        QTest::newRow("progress cut to 100,000 bytes") << progress << builtlibrary(progress, 100000)
                                                       << "is cut short: it holds 100,000 bytes, its headers say";
        QTest::newRow("print cut to 9,000 bytes") << print << builtlibrary(print, 9000)
                                                  << "is cut short: it holds 9,000 bytes, its headers say";
        QTest::newRow("last byte missing") << progress << builtlibrary(progress).chopped(1) << "is cut short";
        // Another library in its place: one of ours for the other job, and a real one this program has loaded.
        QTest::newRow("the other library of ours") << progress << builtlibrary(print)
                                                   << "is not the library this program needs: \"vvcreateprogresswindow\" is not in it.";
        QTest::newRow("not ours") << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Test.so.6")
                                  << QByteArray() << "is not the library this program needs: \"vvcreateprogresswindow\" is not in it.";
        // Its segments run past its end while its section table is whole: before, the program died of SIGBUS.
        // The numbers are the segment's: the check of what the segments need decides, before any comparison
        // with the library as built.
        const QByteArray built = builtlibrary(progress);
        QTest::newRow("last segment past the end") << progress << segmentpastend(progress, 4096)
                                                   << QStringLiteral("is cut short: it holds %1 bytes, its headers say %2.")
                                                          .arg(english(built.size()), english(built.size() + 4096));
        // One byte changed where the system's loader reads it: before, the program died (SIGSEGV, or
        // "Inconsistency detected by ld.so" and exit 127) or ran the damaged code.
        const QString notbuilt = QStringLiteral("is not the library this program was built with.");
        int i = 0;
        for (const char* section : {".dynamic", ".gnu.hash", ".rela.dyn", ".rela.plt", ".gnu.version_r", ".dynsym"}) {
            const QString file = i++ % 2 ? print : progress;
            QTest::addRow("a byte changed in %s of %s", section, qPrintable(file)) << file << changedinsection(file, section) << notbuilt;
        }
        QTest::newRow("a byte more") << print << builtlibrary(print) + '\0' << notbuilt;
        // Another library that offers the very function the program calls.
        QTest::newRow("a foreign library with the entry") << progress << foreignlibrary() << notbuilt;
        QTest::newRow("a foreign library with the print entry") << print << foreignlibrary() << notbuilt;
    }
    void unusablelibrary()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        TestFolder t;
        const QString path = QDir::isAbsolutePath(file) ? file : t.path(file);
        if (!bytes.isEmpty())
            t.write(file, bytes);
        QVERIFY(QFileInfo(path).isAbsolute());
        const QString expected = QStringLiteral("Error in loading DLL: \"%1\" %2").arg(path, says);
        QWidget parent;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (file == QLatin1String("libvvprint.so"))
                QVERIFY(!ourlibrary::resolve(path, "vvprint"));
            else
                QCOMPARE(createprogresswindow(path, &parent), nullptr);
            QCOMPARE(errors.size(), attempt + 1);
            QCOMPARE(errors.last().number, 48);
            QVERIFY2(errors.last().description.startsWith(expected), qPrintable(errors.last().description));
        }
        QVERIFY(parent.children().isEmpty());
        QCOMPARE(qgetenv("VV_FOREIGN_LIBRARY_RAN"), QByteArray()); // nothing of it ran
    }

    // The libraries as built pass the check.
    void builtlibrariesareours()
    {
        for (const auto& [file, entry] : {std::pair{"libvvprogress.so", "vvcreateprogresswindow"}, {"libvvprint.so", "vvprint"}}) {
            const QString path = QStringLiteral(VV_PROGRAM_DIR "/") + QLatin1String(file);
            QVERIFY2(ourlibrary::fault(path, entry).isEmpty(), qPrintable(ourlibrary::fault(path, entry)));
        }
    }

    // A library recorded as built is loaded, from the very file that was checked (through the descriptor
    // its bytes were read from); the same bytes under a name the build did not record are refused.
    void recordedlibraryloads()
    {
        TestFolder t;
        const QByteArray bytes = foreignlibrary();
        t.write("libvvprint.so", bytes);
        t.write("libother.so", bytes);
        const QByteArray sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        const ourlibrary::Built recorded[] = {{"libvvprint.so", bytes.size(), sha256.constData()}};
        ourlibrary::setbuilt(recorded);
        QCOMPARE(ourlibrary::fault(t.path("libother.so"), "vvprint"), QStringLiteral("is not the library this program was built with"));
        QCOMPARE(ourlibrary::fault(t.path("libvvprint.so"), "vvprint"), QString());
        QCOMPARE(qgetenv("VV_FOREIGN_LIBRARY_RAN"), QByteArray());
        const QFunctionPointer f = ourlibrary::resolve(t.path("libvvprint.so"), "vvprint");
        QVERIFY(f);
        QVERIFY(errors.isEmpty());
        QCOMPARE(qgetenv("VV_FOREIGN_LIBRARY_RAN"), QByteArray("loaded"));
        Dl_info loaded{};
        QVERIFY(::dladdr(reinterpret_cast<void*>(f), &loaded));
        const QString name = QString::fromLocal8Bit(loaded.dli_fname);
        QVERIFY2(name.startsWith(QStringLiteral("/proc/%1/fd/").arg(QCoreApplication::applicationPid())), qPrintable(name));
        QCOMPARE(QFileInfo(name).symLinkTarget(), t.path("libvvprint.so"));
    }

    // F3 after a finished lesson, with a cut-short progress library: the error box, no crash, and the lesson
    // and the learner's new place are on disk before the library is touched; closing the window adds nothing
    // twice.
    void lessonsavedbeforelibraryloads()
    {
        PracticeFixture f({{f_minspeed, "0"}, {f_minaccuracy, "0"}});
        f.drill("qwerty", {"abc", "next"});
        f.t.write("libvvprogress.so", builtlibrary(QStringLiteral("libvvprogress.so"), 100000));
        installwindows();
        const QString cut = f.t.path("libvvprogress.so");
        windowregistry::setfactory(windowregistry::progresswindow,
                                   [cut](QWidget* parent) { return createprogresswindow(cut, parent); });
        const QByteArray before = f.t.read("user.bxt");
        auto* w = f.open();
        f.type("ab");
        f.now = f.now.addSecs(30);
        f.type("c");
        QCOMPARE(accuracylist, QStringLiteral("100"));
        QCOMPARE(f.t.read("uscore/Ann.bxt"), QByteArray());
        QCOMPARE(f.t.read("user.bxt"), before);
        f.key(Qt::Key_F3);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors.first().startsWith(QStringLiteral("Error in loading DLL: \"%1\" is cut short").arg(cut)),
                 qPrintable(f.errors.first()));
        const QByteArray scores = f.t.read("uscore/Ann.bxt");
        QVERIFY2(scores.startsWith("A-100\r\nS-"), scores.constData());
        QCOMPARE(accuracylist, QString());
        const QByteArray after = "Ann,0,0,1,1,1,Book Antiqua,red,14,0,0,1,1,1,1,0,0,0,0,0,0,0,0,1\r\n";   // the next lesson
        QCOMPARE(f.t.read("user.bxt"), after);
        QVERIFY(w->isVisible());
        QTest::keyClick(w->rttype, Qt::Key_F11);
        QTRY_VERIFY(f.w.isNull());
        QCOMPARE(f.t.read("uscore/Ann.bxt"), scores);
        QCOMPARE(f.t.read("user.bxt"), after);
        QCOMPARE(f.errors.size(), 1);
    }

    // F3 in a module window with the library missing from the program's folder (this test's folder has none):
    // the error box, no window, and the module window goes on.
    void progresskeywithoutlibrary()
    {
        QVERIFY(!QFile::exists(progresslibrarypath()));
        QCOMPARE(QFileInfo(progresslibrarypath()).absolutePath(), QCoreApplication::applicationDirPath());
        installwindows();
        QWidget module;
        shared::activeform = &module;
        QVERIFY(modulehooks::progress);
        modulehooks::progress();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().number, 48);
        QVERIFY(errors.first().description.contains(QStringLiteral("libvvprogress.so")));
        QVERIFY(module.findChildren<QWidget*>().isEmpty());
        QCOMPARE(windowregistry::create(windowregistry::progresswindow, &module), nullptr);
        QCOMPARE(errors.size(), 2);
    }

    // Printing with the printing library missing from the program's folder: the error box, nothing drawn.
    void printwithoutlibrary()
    {
        printer::setengine(nullptr);
        int drawn = 0;
        QVERIFY(!printer::print([&](QPagedPaintDevice&) { ++drawn; }));
        QCOMPARE(drawn, 0);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().number, 48);
        QVERIFY2(errors.first().description.contains(QStringLiteral("libvvprint.so")), qPrintable(errors.first().description));
    }
};

QTEST_MAIN(tst_ourlibraries)
#include "tst_ourlibraries.moc"

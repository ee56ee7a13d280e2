// The progress window and printing come from libraries the program loads when first needed: a library that
// is missing, damaged or not ours shows the error box and the program goes on without it.
#include "app/windows.h"
#include "core/shared.h"
#include "core/windowregistry.h"
#include "modules/moduleframe.h"
#include "modules/practicefixture.h"
#include "platform/ourlibrary.h"
#include "platform/printer.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QLibraryInfo>
#include <QPagedPaintDevice>
#include <QtTest>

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
    }

    // The libraries as built pass the check.
    void builtlibrariesareours()
    {
        for (const auto& [file, entry] : {std::pair{"libvvprogress.so", "vvcreateprogresswindow"}, {"libvvprint.so", "vvprint"}}) {
            const QString path = QStringLiteral(VV_PROGRAM_DIR "/") + QLatin1String(file);
            QVERIFY2(ourlibrary::fault(path, entry).isEmpty(), qPrintable(ourlibrary::fault(path, entry)));
        }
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

// The progress window and printing come from libraries the program loads when first needed: a library that
// is missing, damaged or not ours shows the error box and the program goes on without it.
#include "app/windows.h"
#include "core/shared.h"
#include "core/windowregistry.h"
#include "modules/moduleframe.h"
#include "platform/printer.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QLibraryInfo>
#include <QPagedPaintDevice>
#include <QtTest>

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

    void unusablelibrary_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");   // written to `file` unless empty
        QTest::newRow("missing") << QStringLiteral("libvvprogress.so") << QByteArray();
        QTest::newRow("damaged") << QStringLiteral("libvvprogress.so") << QByteArray("\x7f" "ELF\2\1\1 cut short");
        // A real library, already loaded by this program, without the window in it.
        QTest::newRow("not ours") << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Test.so.6")
                                  << QByteArray();
    }
    void unusablelibrary()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        TestFolder t;
        const QString path = QDir::isAbsolutePath(file) ? file : t.path(file);
        if (!bytes.isEmpty())
            t.write(file, bytes);
        QVERIFY(QFileInfo(path).isAbsolute());
        QWidget parent;
        for (int attempt = 0; attempt < 2; ++attempt) {   // a second try fails the same way, no crash
            QCOMPARE(createprogresswindow(path, &parent), nullptr);
            QCOMPARE(errors.size(), attempt + 1);
            QCOMPARE(errors.last().number, 48);
            QVERIFY2(errors.last().description.startsWith(QStringLiteral("Error in loading DLL: ")),
                     qPrintable(errors.last().description));
        }
        QVERIFY(parent.children().isEmpty());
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

// One running copy per program folder: the lock the first copy holds while it runs, a second start on the
// folder bringing the first copy's window to the front, a lock that a killed copy left behind, a folder
// where no lock can be made, and a lock held by a copy that does not answer.
#include "platform/onecopy.h"
#include "platform/vberror.h"
#include "support/readonlyfolder.h"
#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// The lock file a copy that has ended left behind: the toolkit's own contents, with the number of a process
// that has gone.
QByteArray lockofagonecopy()
{
    QTemporaryDir dir;
    QByteArray contents;
    {
        QLockFile lock(dir.filePath("x.lock"));
        if (!lock.tryLock(0))
            return {};
        QFile f(dir.filePath("x.lock"));
        if (f.open(QIODevice::ReadOnly))
            contents = f.readAll();
    }
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"));
    if (!gone.waitForStarted())
        return {};
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    return QByteArray::number(pid) + contents.mid(contents.indexOf('\n'));
}

} // namespace

class tst_onecopy : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { seterrorboxhandler({}); }

    void lock_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("first");
        QTest::newRow("free folder") << "free" << true;
        QTest::newRow("lock of a killed copy") << "killed" << true;
        QTest::newRow("read-only folder") << "read-only" << true;
        QTest::newRow("held by a copy that does not answer") << "held" << false;
    }
    void lock()
    {
        QFETCH(QString, kind);
        QFETCH(bool, first);
        TestFolder t;
        const QString folder = QDir::cleanPath(t.path(""));
        const QString lockfile = OneCopy::lockfile(folder);
        QCOMPARE(lockfile, folder + "/.QueltsVedevuVaroz.vvlock");
        QStringList errors;
        seterrorboxhandler([&](const VbError& e) { errors << e.description; });
        QLockFile other(lockfile);   // a copy that holds the lock without listening
        if (kind == "killed")
            t.write(".QueltsVedevuVaroz.vvlock", lockofagonecopy());
        if (kind == "held")
            QVERIFY(other.tryLock(0));
        std::optional<ReadOnlyFolder> locked;
        if (kind == "read-only")
            locked.emplace(folder);
        {
            QElapsedTimer waited;
            waited.start();
            const OneCopy copy(folder, 300);
            QCOMPARE(copy.first(), first);
            if (kind == "held") {
                QVERIFY(waited.elapsed() >= 300);
                QCOMPARE(errors, QStringList{QStringLiteral(
                    "File already open: the program folder \"%1\" is in use by another copy of Quelt's Vedevu Varoz, "
                    "which does not answer. Only one copy can run on a folder, so that no user is lost. If no other "
                    "copy is running, remove \"%2\" and start again.").arg(folder, lockfile)});
            } else {
                QCOMPARE(errors, QStringList());
            }
            // The lock is this copy's while it runs; none in a folder where none can be made.
            QCOMPARE(QFileInfo::exists(lockfile), kind != "read-only");
            if (kind == "free" || kind == "killed") {
                QFile f(lockfile);
                QVERIFY(f.open(QIODevice::ReadOnly));
                QCOMPARE(f.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
            }
        }
        // Gone with the copy that made it, and only with that copy.
        QCOMPARE(QFileInfo::exists(lockfile), kind == "held");
        locked.reset();
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 kind == "held" ? QStringList{".QueltsVedevuVaroz.vvlock"} : QStringList());
    }

    // A second start on the folder ends at once and brings the window the learner was last in to the front,
    // restored when it was minimised; the first copy's lock stays.
    void secondStartBringsTheFirstToTheFront()
    {
        TestFolder t;
        QStringList errors;
        seterrorboxhandler([&](const VbError& e) { errors << e.description; });
        const QString folder = QDir::cleanPath(t.path(""));
        const OneCopy running(folder);
        QVERIFY(running.first());
        QSignalSpy fronted(&running, &OneCopy::broughttofront);
        QWidget main, module;
        showactive(&main, nullptr);
        showactive(&module, nullptr);
        module.showMinimized();
        QTRY_VERIFY(module.isMinimized());
        QElapsedTimer took;
        took.start();
        {
            const OneCopy second(folder);
            QVERIFY(!second.first());
        }
        QCOMPARE(errors, QStringList());
        QVERIFY2(took.elapsed() < 2000, qPrintable(QString::number(took.elapsed())));
        QVERIFY(fronted.wait(5000));
        QCOMPARE(fronted.size(), 1);
        QCOMPARE(fronted[0][0].value<QWidget*>(), &module);
        QVERIFY(!module.isMinimized());
        QVERIFY(module.isVisible());
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{".QueltsVedevuVaroz.vvlock"});
    }
};

QTEST_MAIN(tst_onecopy)
#include "tst_onecopy.moc"

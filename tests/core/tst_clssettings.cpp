#include "core/clssettings.h"
#include "core/clsscore.h"
#include "core/shared.h"
#include "platform/vberror.h"
#include "support/filesizelimit.h"
#include "support/readonlyfolder.h"
#include "support/testenv.h"

#include <QtTest>

#include <optional>

using namespace shared;

namespace {
QByteArray record(const QString& name, const QString& rest = "0,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1")
{
    return (name + "," + rest).toLatin1();
}
} // namespace

class tst_clssettings : public QObject {
    Q_OBJECT
    QStringList errors;
private slots:
    void init()
    {
        errors.clear();
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
    }
    void cleanup() { seterrorboxhandler({}); }

    void readsAndSkips()
    {
        TestFolder t;
        t.write("user.bxt", record("Ann") + "\r\n\r\n,x\r\n" + record("Bob", "1,2,3,,,,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1,extra,fields") + "\r\n");
        clssettings().readsettings();
        QVERIFY(errors.isEmpty());
        QCOMPARE(storesize(), 3);
        QCOMPARE(username, (QStringList{"Ann", "Bob", ""}));
        QCOMPARE(usermain[1], QStringLiteral("1"));
        QCOMPARE(focussound[1], QStringLiteral("1")); // empty field defaulted
        QCOMPARE(fontname[1], QStringLiteral("Book Antiqua"));
        QCOMPARE(showpressedkey[1], QStringLiteral("1"));
    }

    void emptyFileGivesOneEmptyRecord()
    {
        TestFolder t;
        t.write("user.bxt", "");
        clssettings().readsettings();
        QCOMPARE(storesize(), 2);
        QCOMPARE(username[0], QString());
        QCOMPARE(fontname[0], QString());
    }

    // A user file that cannot be read keeps the store as it was (empty at the start), and the error box says
    // which file and why: missing, not a file at all (a pipe, which must not make the program wait; a folder;
    // a device), or one the user may not read. Nothing is made or changed in its place.
    void unreadableFileKeepsStore_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");   // %1 the user file
        const QString notafile = QStringLiteral("Path/File access error: \"%1\" is not a file that can be read or written.");
        QTest::newRow("missing") << "missing" << "File not found: \"%1\"";
        QTest::newRow("pipe") << "pipe" << notafile;
        QTest::newRow("folder") << "folder" << notafile;
        QTest::newRow("link to a device") << "device" << notafile;
        QTest::newRow("unreadable") << "unreadable" << "Permission denied: \"%1\" cannot be read.";
    }
    void unreadableFileKeepsStore()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        TestFolder t;
        const QString file = t.path("user.bxt");
        const QByteArray name = QFile::encodeName(file);
        if (kind == "pipe")
            QCOMPARE(::mkfifo(name.constData(), 0666), 0);
        if (kind == "folder")
            QVERIFY(QDir().mkpath(file));
        if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", file));
        if (kind == "unreadable") {
            t.write("user.bxt", record("Ann") + "\r\n");
            QCOMPARE(::chmod(name.constData(), 0), 0);
        }
        {
            std::optional<AsNobody> user;   // the superuser may read any file
            if (kind == "unreadable")
                user.emplace(QStringList{t.path(""), file});
            clssettings().readsettings();
        }
        QCOMPARE(errors, QStringList{says.arg(file)});
        QCOMPARE(storesize(), 0);
        const QFileInfo left(file);
        QCOMPARE(left.exists(), kind != "missing");
        QCOMPARE(left.isFile(), kind == "unreadable");
    }

    void shortLineKeepsEveryone()
    {
        TestFolder t;
        t.write("user.bxt", "Ann,1\r\n" + record("Bob") + "\r\n");
        clssettings().readsettings();
        QCOMPARE(errors, QStringList{"Subscript out of range"});
        QCOMPARE(username, (QStringList{"Ann", "Bob", ""}));
        QCOMPARE(usermain[0], QStringLiteral("1"));
        QCOMPARE(minaccuracy[0], QStringLiteral("25"));
        clssettings().writesettings();
        clssettings().readsettings();
        QCOMPARE(storesize(), 3);
    }

    void writesDefaultsAndDropsUnnamed()
    {
        TestFolder t;
        t.write("user.bxt", record("  Ann  ") + "\r\n" + record("Bob") + "\r\n" + record("Cy") + "\r\n");
        clssettings().readsettings();
        username[1].clear();
        minspeed[2].clear();
        clssettings().writesettings();
        QCOMPARE(minspeed[2], QStringLiteral("10"));
        const QByteArray bytes = t.read("user.bxt");
        QCOMPARE(bytes, record("  Ann  ") + "\r\n" + record("Cy") + "\r\n");
        clssettings().readsettings();
        QCOMPARE(username, (QStringList{"  Ann  ", "Cy", ""}));
    }

    // A full disk while saving (the file size limit fails the write part-way as ENOSPC would): the old file
    // stays whole, no temporary file is left, and the error box says so.
    void fullDiskLeavesOldFile()
    {
        const QByteArray old = record("Ann") + "\r\n" + record("Bob") + "\r\n";
        for (const rlim_t limit : {rlim_t(0), rlim_t(old.size() / 2), rlim_t(old.size() + 2)}) {
            TestFolder t;
            t.write("user.bxt", old);
            clssettings().readsettings();
            fontname[1] = QStringLiteral("Times New Roman");
            errors.clear();
            {
                FileSizeLimit full(limit);
                clssettings().writesettings();
            }
            QCOMPARE(errors, QStringList{"Disk full: \"" + t.path("user.bxt") + "\" could not be written."});
            QCOMPARE(t.read("user.bxt"), old);
            QCOMPARE(QDir(t.path("")).entryList(QDir::Files | QDir::Hidden), QStringList{"user.bxt"});
        }
    }

    // A file of more users than the store holds: the store gets the first 32,767 and the error box says
    // "Overflow"; every save writes the records past them back unchanged, after the store's.
    void recordsPastTheLimitKept()
    {
        TestFolder t;
        QByteArray head, tail;
        for (int i = 0; i < 32767; ++i)
            head += record(QStringLiteral("U%1").arg(i)) + "\r\n";
        tail = record("Late1") + "\r\n\r\n,skipped\r\n" + record("Late2", "0,0") + "\r\n" + record("Late3");
        t.write("user.bxt", head + tail);
        clssettings().readsettings();
        QCOMPARE(errors, QStringList{"Overflow"});
        QCOMPARE(storesize(), 32768);
        QCOMPARE(username[32766], QStringLiteral("U32766"));
        usermain[0] = QStringLiteral("2");
        clssettings().writesettings();
        QCOMPARE(errors, QStringList{"Overflow"});
        head.replace(0, 5, "U0,2,");
        QCOMPARE(t.read("user.bxt"), head + tail);
        // Deleting a listed user makes room: the first record past the limit is listed at the next read.
        username[5].clear();
        clssettings().writesettings();
        errors.clear();
        clssettings().readsettings();
        QCOMPARE(errors, QStringList{"Overflow"});
        QCOMPARE(username[32766], QStringLiteral("Late1"));
        QVERIFY(t.read("user.bxt").endsWith(tail));
    }

    // Hand-edited records go back as they were read: a name with blanks at its start or of blanks only,
    // blanks after the last field. Nobody is renamed or dropped.
    void handEditedRecordsWrittenBack()
    {
        TestFolder t;
        const QByteArray file = record(" bob") + "\r\n" + record("   ") + "\r\n" + record("Ann") + "  \r\n";
        t.write("user.bxt", file);
        clssettings().readsettings();
        QCOMPARE(username, (QStringList{" bob", "   ", "Ann", ""}));
        clssettings().writesettings();
        QCOMPARE(t.read("user.bxt"), file);
        QVERIFY(errors.isEmpty());
    }

    // A user file that is a link: the file it names is rewritten, the link stays.
    void linkedUserFileWrittenThrough()
    {
        TestFolder t;
        t.write("shared/users.bxt", record("Ann") + "\r\n");
        QVERIFY(QFile::link(t.path("shared/users.bxt"), t.path("user.bxt")));
        clssettings().readsettings();
        usermain[0] = QStringLiteral("2");
        clssettings().writesettings();
        QVERIFY(errors.isEmpty());
        QVERIFY(QFileInfo(t.path("user.bxt")).isSymLink());
        QCOMPARE(t.read("shared/users.bxt"), record("Ann", "2,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1") + "\r\n");
    }

    // A user file the user made read-only, or the file a link in its place names, is never replaced: each save
    // says "Permission denied", the file stays as it is and no temporary is left. One they may write is saved.
    void protectedUserFile_data()
    {
        QTest::addColumn<bool>("throughlink");
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only") << false << 0444;
        QTest::newRow("read-only, through a link") << true << 0444;
        QTest::newRow("writable") << false << 0644;
    }
    void protectedUserFile()
    {
        QFETCH(bool, throughlink);
        QFETCH(int, mode);
        TestFolder t;
        const QByteArray file = record("Ann") + "\r\n";
        const QString real = t.path(throughlink ? "shared/users.bxt" : "user.bxt");
        t.write(throughlink ? "shared/users.bxt" : "user.bxt", file);
        if (throughlink)
            QVERIFY(QFile::link(real, t.path("user.bxt")));
        clssettings().readsettings();
        usermain[0] = QStringLiteral("2");
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), mode_t(mode)), 0);
        {
            AsNobody user({t.path(""), QFileInfo(real).absolutePath(), real});   // root may write any file
            clssettings().writesettings();
            clssettings().writesettings();
        }
        const bool writable = mode & 0200;
        const QString denied = "Permission denied: \"" + real + "\" cannot be written, so it is left as it was.";
        QCOMPARE(errors, writable ? QStringList() : (QStringList{denied, denied}));
        QCOMPARE(t.read("user.bxt"), writable ? record("Ann", "2,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1") + "\r\n" : file);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(real).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(QFileInfo(t.path("user.bxt")).isSymLink(), throughlink);
        QCOMPARE(QDir(QFileInfo(real).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(real).fileName()});
    }

    // A program folder where no file can be made (installed by another user): each save says so and names
    // the folder; nothing is lost.
    void unwritableProgramFolder()
    {
        TestFolder t;
        const QByteArray file = record("Ann") + "\r\n";
        t.write("user.bxt", file);
        clssettings().readsettings();
        currentuser = QStringLiteral("0");
        {
            ReadOnlyFolder locked(t.path(""));
            clssettings().writesettings();
            clsscore().createscorefile();
        }
        const QString says = QStringLiteral("Permission denied: the program folder \"%1\" cannot be written to, so nothing can be saved.")
                                 .arg(QDir::cleanPath(t.path("")));
        QCOMPARE(errors, (QStringList{says, says}));
        QCOMPARE(t.read("user.bxt"), file);
        QCOMPARE(QDir(t.path("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"user.bxt"});
    }

    // Temporaries of killed saves, which only the program names so, go at the start; anything else, and a
    // save still in progress, stays: a person's own copies of the user and score files above all.
    void staleSaveTemporariesRemoved()
    {
        TestFolder t;
        const QStringList stale{".user.bxt.vvsave-AbC1Ef", ".vvsave-9x8y7z", "uscore/.Ann.bxt.vvsave-QwErTy",
                                "uscore/.B b.bxt.vvsave-zz00zz", "uscore/.vvsave-AAAAAA"};
        const QStringList kept{"user.bxt", "user.bxt.backup", "uscore/Pia.bxt.before", "user.bxt.AbCdEf",
                               "uscore/Ann.bxt.QwErTy", ".user.bxt.vvsave-AbCdE", "user.bxt.vvsave-AbCdEf",
                               ".game.bxt.vvsave-AbCdEf", "texts/.qwerty.bxt.vvsave-AbCdEf", "uscore/Ann.bxt",
                               "uscore/.notes.txt.vvsave-AbCdEf"};
        const auto make = [&t](const QString& name, int age) {
            t.write(name, "x");
            QFile f(t.path(name));
            return f.open(QIODevice::ReadWrite)
                   && f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age), QFileDevice::FileModificationTime);
        };
        for (const QString& name : stale + kept)
            QVERIFY(make(name, 7200));
        // A minute is the bound: a save of another running copy may still be writing a younger one.
        QVERIFY(make(".user.bxt.vvsave-NowNow", 0));
        QVERIFY(make(".user.bxt.vvsave-Thirty", 30));
        QVERIFY(make("uscore/.Ann.bxt.vvsave-Ninety", 90));
        clssettings().removestalesaves();
        for (const QString& name : stale + QStringList{"uscore/.Ann.bxt.vvsave-Ninety"})
            QVERIFY2(!QFile::exists(t.path(name)), qPrintable(name));
        for (const QString& name : kept + QStringList{".user.bxt.vvsave-NowNow", ".user.bxt.vvsave-Thirty"})
            QVERIFY2(QFile::exists(t.path(name)), qPrintable(name));
    }
};

QTEST_MAIN(tst_clssettings)
#include "tst_clssettings.moc"

#include "core/clssettings.h"
#include "core/shared.h"
#include "platform/vberror.h"
#include "support/filesizelimit.h"
#include "support/testenv.h"

#include <QtTest>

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

    void missingFileKeepsStore()
    {
        TestFolder t;
        clssettings().readsettings();
        QCOMPARE(errors, QStringList{"File not found"});
        QCOMPARE(storesize(), 0);
        QVERIFY(!QFile::exists(t.path("user.bxt")));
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
        QCOMPARE(bytes, record("Ann  ") + "\r\n" + record("Cy") + "\r\n");
        clssettings().readsettings();
        QCOMPARE(username, (QStringList{"Ann  ", "Cy", ""}));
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
            QCOMPARE(errors, QStringList{"Disk full"});
            QCOMPARE(t.read("user.bxt"), old);
            QCOMPARE(QDir(t.path("")).entryList(QDir::Files), QStringList{"user.bxt"});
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

    // Temporary files of killed saves go; anything else, and a save still in progress, stays.
    void staleSaveTemporariesRemoved()
    {
        TestFolder t;
        const QStringList stale{"user.bxt.AbCdEf", "uscore/Ann.bxt.QwErTy", "uscore/B b.bxt.zzzzzz"};
        const QStringList kept{"user.bxt", "user.bxt.ABCDEFG", "user.bxt.AB12CD", "user.bxt.bak", "game.bxt.AbCdEf",
                               "texts/qwerty.bxt.AbCdEf", "uscore/Ann.bxt", "uscore/notes.txt.AbCdEf",
                               "uscore/Ann.bxt.AbCdE"};
        for (const QString& name : stale + kept) {
            t.write(name, "x");
            QFile f(t.path(name));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        t.write("user.bxt.NowNow", "in progress");
        clssettings().removestalesaves();
        for (const QString& name : stale)
            QVERIFY2(!QFile::exists(t.path(name)), qPrintable(name));
        for (const QString& name : kept + QStringList{"user.bxt.NowNow"})
            QVERIFY2(QFile::exists(t.path(name)), qPrintable(name));
    }
};

QTEST_MAIN(tst_clssettings)
#include "tst_clssettings.moc"

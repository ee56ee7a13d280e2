#include "core/clssettings.h"
#include "core/shared.h"
#include "platform/vberror.h"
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

    void failedWriteLeavesOldFile()
    {
        TestFolder t;
        t.write("user.bxt", record("Ann") + "\r\n");
        clssettings().readsettings();
        QFile::setPermissions(t.path(""), QFile::ReadOwner | QFile::ExeOwner);
        clssettings().writesettings();
        QFile::setPermissions(t.path(""), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (errors.isEmpty())
            QSKIP("running as a user who can write anywhere");
        QCOMPARE(t.read("user.bxt"), record("Ann") + "\r\n");
    }
};

QTEST_MAIN(tst_clssettings)
#include "tst_clssettings.moc"

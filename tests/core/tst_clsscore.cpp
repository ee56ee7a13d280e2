/*
 * Checks the life of the current user's score file in "uscore": made, appended to, cut to its last
 * 21 lines and read back. The name comes from the shared username array at index currentuser, so a
 * test calls users() before any operation. writescores turns the running lists into lines headed
 * "A-", "S-" and "E-" and empties them; readscores splits such lines into the score arrays, and an
 * array that got values is closed by an empty spare. Failures end as an error box recorded in
 * errors, and a failed write keeps the running lists.
 */
#include "core/clsscore.h"
#include "core/shared.h"
#include "data/boxes.h"
#include "platform/textfile.h"
#include "platform/vberror.h"
#include "support/filesizelimit.h"
#include "support/readonlyfolder.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>

using namespace shared;

namespace {

// A store of Ann, Bob and the spare, with Ann current.
void users(const QStringList& names = {"Ann", "Bob"})
{
    // One record more than there are names, the spare at the end: Ann and Bob give indexes 0 to 2.
    resizestore(int(names.size()) + 1);
    for (int i = 0; i < names.size(); ++i)
        username[i] = names[i];
    currentuser = QStringLiteral("0");
}

// CR LF lines numbered from one number to the other inclusive, where each multiple of 5 is left
// blank: lines(4, 6) is "A-4", an empty line, "A-6". The numbers tell which lines survived a cut,
// the blanks whether they were counted.
QByteArray lines(int from, int to)
{
    QByteArray b;
    for (int i = from; i <= to; ++i)
        b += (i % 5 == 0 ? QByteArray() : "A-" + QByteArray::number(i)) + "\r\n";
    return b;
}

using Op = void (clsscore::*)();
// The order matters: scoreFileKinds lists its expected errors by position here, and other data
// rows carry an index into it.
const std::pair<const char*, Op> operations[] = {
    {"createscorefile", &clsscore::createscorefile},
    {"writescores", &clsscore::writescores},
    {"writelast20", &clsscore::writelast20},
    {"readscores", &clsscore::readscores},
};

} // namespace

class tst_clsscore : public QObject {
    Q_OBJECT
    ErrorLog boxes;
    QStringList& errors = boxes.errors;

    void fillrunning()
    {
        accuracylist = "90";
        speedlist = "30";
        errorlist = "a";
    }
    // Stale values that show whether an operation replaced, emptied or left the score arrays.
    void fillscores()
    {
        accuracyscores = speedscores = errorscores = QStringList{"old", ""};
    }

private slots:
    // Runs once before each row, so tests that loop inside one row clear the errors themselves.
    void init() { errors.clear(); }

    void createKeepsExistingFile()
    {
        TestFolder t;
        users();
        clsscore().createscorefile();
        QVERIFY(QFileInfo(t.path("uscore")).isDir());
        QCOMPARE(t.read("uscore/Ann.bxt"), QByteArray());
        // Needed next to the content check, since a missing file also reads as empty through
        // t.read.
        QVERIFY(QFile::exists(t.path("uscore/Ann.bxt")));
        t.write("uscore/Ann.bxt", "A-5\r\n");
        clsscore().createscorefile();
        QCOMPARE(t.read("uscore/Ann.bxt"), QByteArray("A-5\r\n"));
        QVERIFY(errors.isEmpty());
    }

    // The running lists become lines "A-", "S-", "E-" as they stand, appended, and are emptied.
    void writeAppends_data()
    {
        QTest::addColumn<QString>("acc");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("missed");
        QTest::addColumn<QByteArray>("appended");
        QTest::newRow("full flush, space last") << "90,85" << "30,28" << "a,shift, " << QByteArray("A-90,85\r\nS-30,28\r\nE-a,shift, \r\n");
        // An empty running list writes no line at all, not even its head.
        QTest::newRow("missed keys only") << "" << "" << "x" << QByteArray("E-x\r\n");
        QTest::newRow("blanks kept at both ends") << " 1" << "" << " " << QByteArray("A- 1\r\nE- \r\n");
        QTest::newRow("missed comma first") << "50" << "0" << ",,q" << QByteArray("A-50\r\nS-0\r\nE-,,q\r\n");
        QTest::newRow("nothing to write") << "" << "" << "" << QByteArray();
    }
    void writeAppends()
    {
        QFETCH(QString, acc);
        QFETCH(QString, speed);
        QFETCH(QString, missed);
        QFETCH(QByteArray, appended);
        for (bool existing : {false, true}) {
            TestFolder t;
            users();
            if (existing)
                t.write("uscore/Ann.bxt", "A-1\r\n");
            accuracylist = acc;
            speedlist = speed;
            errorlist = missed;
            clsscore().writescores();
            QCOMPARE(t.read("uscore/Ann.bxt"), (existing ? QByteArray("A-1\r\n") : QByteArray()) + appended);
            QVERIFY(accuracylist.isEmpty() && speedlist.isEmpty() && errorlist.isEmpty());
            QVERIFY(errors.isEmpty());
            // With nothing to write not even the folder is made.
            QCOMPARE(QFileInfo::exists(t.path("uscore")), existing || !appended.isEmpty());
        }
    }

    void failedWriteKeepsLists()
    {
        TestFolder t;
        users();
        QDir().mkpath(t.path("uscore/Ann.bxt"));
        fillrunning();
        clsscore().writescores();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(accuracylist + speedlist + errorlist, QStringLiteral("9030a"));
    }

    // A full disk while appending (the file size limit fails the write part-way): nothing of the new lines
    // stays, since a cut line would join onto the next append; the lists are kept and the error box says so.
    void fullDiskAppendsNothing()
    {
        // The old line takes 5 bytes and the new ones 6, 6 and 5. Room for 0 bytes writes nothing,
        // 3 cuts the first new line, and 12 lets two whole lines through before the third fails,
        // so even complete lines have to be taken back.
        for (const rlim_t room : {rlim_t(0), rlim_t(3), rlim_t(12)}) {
            TestFolder t;
            users();
            t.write("uscore/Ann.bxt", "A-1\r\n");
            fillrunning();
            errors.clear();
            {
                // The block lifts the limit again before the files are compared.
                FileSizeLimit full(5 + room);
                clsscore().writescores();
            }
            QCOMPARE(errors, QStringList{"Disk full: \"" + t.path("uscore/Ann.bxt") + "\" could not be written."});
            QCOMPARE(t.read("uscore/Ann.bxt"), QByteArray("A-1\r\n"));
            QCOMPARE(accuracylist + speedlist + errorlist, QStringLiteral("9030a"));
        }
    }

    void fullDiskKeepsFileAtTrim()
    {
        TestFolder t;
        users();
        t.write("uscore/Ann.bxt", lines(1, 40));
        {
            // 20 bytes cannot hold the 21 lines to keep, so writing the shortened file fails and
            // all 40 lines must remain.
            FileSizeLimit full(20);
            clsscore().writelast20();
        }
        QCOMPARE(errors, QStringList{"Disk full: \"" + t.path("uscore/Ann.bxt") + "\" could not be written."});
        QCOMPARE(t.read("uscore/Ann.bxt"), lines(1, 40));
        // No partly written helper file may be left beside the score file, hidden or not.
        QCOMPARE(QDir(t.path("uscore")).entryList(QDir::Files | QDir::Hidden), QStringList{"Ann.bxt"});
    }

    // A score file whose last line was cut (a kill in the middle of an append): the appended lines start
    // on a line of their own, and every value of both is read back.
    void appendAfterCutLine_data()
    {
        QTest::addColumn<QByteArray>("cut");
        QTest::newRow("no line break") << QByteArray("E-a,b,s");
        // A lone CR is completed to CR LF, not followed by a second break, so both rows end in the
        // same bytes.
        QTest::newRow("CR without LF") << QByteArray("E-a,b,s\r");
    }
    void appendAfterCutLine()
    {
        QFETCH(QByteArray, cut);
        TestFolder t;
        users();
        t.write("uscore/Ann.bxt", "A-90,95\r\nS-20,22\r\n" + cut);
        accuracylist = "100";
        speedlist = "1";
        clsscore().writescores();
        QCOMPARE(t.read("uscore/Ann.bxt"), QByteArray("A-90,95\r\nS-20,22\r\nE-a,b,s\r\nA-100\r\nS-1\r\n"));
        clsscore().readscores();
        QCOMPARE(accuracyscores, (QStringList{"90", "95", "100", ""}));
        QCOMPARE(speedscores, (QStringList{"20", "22", "1", ""}));
        QCOMPARE(errorscores, (QStringList{"a", "b", "s", ""}));
        QVERIFY(errors.isEmpty());
    }

    // A score file that is a link (to another user's file, to anybody's, to none yet) or no regular file at
    // all is neither read nor written through: every operation shows the access error. One the user made
    // read-only is never replaced: the appended results and the trim are refused ("Permission denied"), and
    // it is still read. The file and whatever the link names stay as they are; the running lists are kept.
    void scoreFileKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("says");   // the error box of each operation, in the order of `operations`; %1 the file
        const QString link = QStringLiteral("Path/File access error: \"%1\" is a link, which is not followed.");
        // These are refused for being links, whatever they point to, so the three share one
        // message.
        for (const char* kind : {"link to another user's file", "link", "dangling link"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << QStringList{link, link, link, link};
        const QString pipe = QStringLiteral("Path/File access error: \"%1\" is not a file that can be read or written.");
        // Opening a pipe to read would normally wait for a writer, so its kind has to be noticed
        // before that.
        QTest::newRow("pipe") << "pipe" << QStringList{pipe, pipe, pipe, pipe};
        const QString denied = QStringLiteral("Permission denied: \"%1\" cannot be written, so it is left as it was.");
        // The two empty entries mean no error: creating finds the file already there, and reading
        // needs no right to write.
        QTest::newRow("read-only, 25 lines") << "read-only" << QStringList{QString(), denied, denied, QString()};
    }
    void scoreFileKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, says);
        TestFolder t;
        users();
        // 40 lines in both, more than the cut leaves, so a trim that went through a link would
        // shorten them.
        t.write("other.txt", lines(1, 40));
        t.write("uscore/Bob.bxt", lines(1, 40));
        const QString score = t.path("uscore/Ann.bxt");
        if (kind == "link to another user's file")
            QVERIFY(QFile::link(QStringLiteral("Bob.bxt"), score));
        else if (kind == "link")
            QVERIFY(QFile::link(t.path("other.txt"), score));
        else if (kind == "dangling link")
            QVERIFY(QFile::link(t.path("new.txt"), score));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(score).constData(), 0644), 0);
        else {
            // More than 21 lines, so the trim has work to do and has to be refused rather than
            // skipped.
            t.write("uscore/Ann.bxt", lines(1, 25));
            QVERIFY(QFile::setPermissions(score, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        for (int op = 0; op < 4; ++op) {
            errors.clear();
            fillrunning();
            // Refilled for each operation, as an earlier one may have changed the arrays; the
            // last, readscores, empties the stale values even when it refuses the file.
            fillscores();
            AlertLog log;
            {
                AsNobody user({t.path(""), t.path("uscore"), score});   // root may write any file
                (clsscore().*operations[op].second)();
            }
            QVERIFY2(errors == (says[op].isEmpty() ? QStringList() : QStringList{says[op].arg(score)}),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(operations[op].first), errors.join('|'))));
            QVERIFY(log.alerts.isEmpty());
            QCOMPARE(accuracylist, QStringLiteral("90"));
        }
        // Read through nothing but a regular file of Ann's own.
        QCOMPARE(accuracyscores.isEmpty(), kind != "read-only");
        QCOMPARE(t.read("other.txt"), lines(1, 40));
        QCOMPARE(t.read("uscore/Bob.bxt"), lines(1, 40));
        QVERIFY(!QFileInfo::exists(t.path("new.txt")));
        // System makes QDir list pipes and broken links too, so Ann.bxt is seen whatever its kind.
        QCOMPARE(QDir(t.path("uscore")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 (QStringList{"Ann.bxt", "Bob.bxt"}));
        if (kind == "read-only") {
            QCOMPARE(t.read("uscore/Ann.bxt"), lines(1, 25));
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(score).constData(), &st), 0);
            QCOMPARE(st.st_mode & 07777, mode_t(0444));
        }
    }

    // More than 20 lines: the last 21 are kept, blank lines counted.
    void last20_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // No bytes means that no file is written first; the trim then leaves an empty file behind.
        QTest::newRow("missing") << QByteArray() << QByteArray();
        QTest::newRow("20 lines") << lines(1, 20) << lines(1, 20);
        QTest::newRow("21 lines") << lines(1, 21) << lines(1, 21);
        // 24 - 21 = 3 lines go, so the first one kept is number 4.
        QTest::newRow("24 lines") << lines(1, 24) << lines(4, 24);
        // Without the last CR LF there are still 22 lines, so one goes, and the break is added
        // when the file is rewritten.
        QTest::newRow("no final line break") << lines(1, 22).chopped(2) << lines(2, 22);
        // The trim has no limit at 32767 lines: of 40000, the first one kept is 40000 - 20 =
        // 39980.
        QTest::newRow("huge") << lines(1, 40000) << lines(39980, 40000);
    }
    void last20()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        TestFolder t;
        users();
        if (!before.isEmpty())
            t.write("uscore/Ann.bxt", before);
        clsscore().writelast20();
        QVERIFY(QFile::exists(t.path("uscore/Ann.bxt")));
        QCOMPARE(t.read("uscore/Ann.bxt"), after);
        QVERIFY(errors.isEmpty());
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("acc");
        QTest::addColumn<QStringList>("speed");
        QTest::addColumn<QStringList>("missed");
        QTest::addColumn<QStringList>("errors");
        const QStringList none;
        QTest::newRow("accuracy only") << QByteArray("A-90,85\r\nA-70\r\n") << QStringList{"90", "85", "70", ""} << none << none << none;
        QTest::newRow("all three") << QByteArray("A-90\r\nS-30\r\nE-a,shift, \r\n") << QStringList{"90", ""} << QStringList{"30", ""}
                                   << QStringList{"a", "shift", " ", ""} << none;
        // An empty first value drops the whole line, 5 included, while an empty one further on
        // keeps its place.
        QTest::newRow("empty first value skipped, middle kept") << QByteArray("A-,5\r\nS-1,,3\r\n") << none << QStringList{"1", "", "3", ""} << none << none;
        // Heads are matched by case, and a longer line with an unknown head is passed over.
        QTest::newRow("unknown and lower-case heads") << QByteArray("a-5\r\nX-9\r\nS-7\r\n") << none << QStringList{"7", ""} << none << none;
        // A lone CR after the head adds no value and raises nothing, unlike a head with nothing
        // behind it.
        QTest::newRow("empty lines and a lone CR") << QByteArray("\r\nA-5\r\n\r\nA-\r\r\n") << QStringList{"5", ""} << none << none << none;
        // An error ends the reading, but the values before it stay and still get their spare; A-2
        // is not reached.
        QTest::newRow("one character stops") << QByteArray("A-1\r\nS\r\nA-2\r\n") << QStringList{"1", ""} << none << none
                                             << QStringList{"Invalid procedure call or argument"};
        QTest::newRow("two characters stop") << QByteArray("A-1\r\nS-\r\nA-2\r\n") << QStringList{"1", ""} << none << none
                                             << QStringList{"Subscript out of range"};
        // Length is checked before the head: zz stops the reading, whereas the longer X-9 above is
        // ignored.
        QTest::newRow("unknown two characters stop") << QByteArray("E-q\r\nzz\r\nE-w\r\n") << none << none << QStringList{"q", ""}
                                                     << QStringList{"Subscript out of range"};
        // A missed comma never costs the other entries of its line.
        QTest::newRow("missed comma first") << QByteArray("E-,,a, \r\n") << none << none << QStringList{",", "a", " ", ""} << none;
        // The three commas are a separator, the missed comma and another separator.
        QTest::newRow("missed comma between") << QByteArray("E-a,,,b\r\n") << none << none << QStringList{"a", ",", "b", ""} << none;
        QTest::newRow("missed comma last") << QByteArray("E-a,,\r\n") << none << none << QStringList{"a", ",", ""} << none;
        QTest::newRow("missed commas only") << QByteArray("E-,,,\r\n") << none << none << QStringList{",", ",", ""} << none;
        // Two commas between keys only separate, so an empty entry lies between them; it takes a
        // third to mean a missed comma.
        QTest::newRow("empty missed value kept") << QByteArray("E-a,,b\r\n") << none << none << QStringList{"a", "", "b", ""} << none;
        // As with "A-,5", an empty first value drops the line, the space behind it included.
        QTest::newRow("missed list starting with an empty value") << QByteArray("E-, \r\n") << none << none << none << none;
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, acc);
        QFETCH(QStringList, speed);
        QFETCH(QStringList, missed);
        QFETCH(QStringList, errors);
        TestFolder t;
        users();
        t.write("uscore/Ann.bxt", file);
        fillscores();
        AlertLog log;
        clsscore().readscores();
        QCOMPARE(accuracyscores, acc);
        QCOMPARE(speedscores, speed);
        QCOMPARE(errorscores, missed);
        QCOMPARE(this->errors, errors);
        QVERIFY(log.alerts.isEmpty());
    }

    void readMissingFile()
    {
        TestFolder t;
        users();
        fillscores();
        AlertLog log;
        clsscore().readscores();
        QCOMPARE(log.alerts, (QList<Alert>{{"No Data available for this", 0, 0}}));
        // A missing file empties the arrays, so values read earlier do not linger as this user's
        // results.
        QVERIFY(accuracyscores.isEmpty() && speedscores.isEmpty() && errorscores.isEmpty());
        QVERIFY(!QFileInfo::exists(t.path("uscore")));
    }

    void readValueLimit()
    {
        TestFolder t;
        users();
        // One value and 32767 more make 32768, one past the limit; 32767 are kept and the spare
        // brings the size back to 32768.
        QByteArray many = "S-1";
        for (int i = 1; i < 32768; ++i)
            many += ",1";
        t.write("uscore/Ann.bxt", "A-7\r\n" + many + "\r\nA-8\r\n");
        clsscore().readscores();
        QCOMPARE(errors, QStringList{"Overflow"});
        QCOMPARE(speedscores.size(), 32768);
        QCOMPARE(accuracyscores, (QStringList{"7", ""}));
    }

    // Whatever bytes the file holds, reading ends normally.
    void readDamagedFile()
    {
        // A fixed seed repeats the same bytes in every run, so a failure can be reproduced.
        QRandomGenerator random(20);
        for (int round = 0; round < 20; ++round) {
            TestFolder t;
            users();
            QByteArray junk(4096, '\0');
            for (char& c : junk)
                c = char(random.bounded(256));
            // Odd rounds turn each zero byte into "A-", so that text turns up more often than by
            // chance.
            if (round % 2)
                junk.replace('\0', "A-");
            t.write("uscore/Ann.bxt", junk);
            errors.clear();
            AlertLog log;
            clsscore().readscores();
            QVERIFY(errors.size() <= 1);
            QVERIFY(log.alerts.isEmpty());
            // Filled arrays end in the empty spare even when an error cut the reading short.
            for (QStringList* a : {&accuracyscores, &speedscores, &errorscores})
                QVERIFY(a->isEmpty() || a->last().isEmpty());
        }
    }

    // Written, cut and read back, every result comes back in order, a missed comma included.
    void roundTrip()
    {
        TestFolder t;
        users();
        // Twelve flushes of two or three lines: the cut to 21 lines drops the oldest, splitting a group.
        for (int flush = 0; flush < 12; ++flush) {
            accuracylist = QStringLiteral("%1,%2").arg(flush).arg(flush + 50);
            speedlist = QString::number(flush);
            errorlist = flush == 11 ? QStringLiteral(",,e, ") : QString();
            clsscore().writescores();
            clsscore().writelast20();
        }
        QCOMPARE(textfile::readlines(t.path("uscore/Ann.bxt")).size(), 21);
        clsscore().readscores();
        // Eleven flushes of two lines and one of three make 25. The cut after flush 10 drops one
        // line and the one after flush 11 three more, so groups 0 and 1 are gone and accuracy
        // starts with 2 and 52.
        QCOMPARE(accuracyscores.mid(0, 2), (QStringList{"2", "52"}));
        QCOMPARE(accuracyscores.size(), 21);
        QCOMPARE(speedscores.size(), 11);
        QCOMPARE(errorscores, (QStringList{",", "e", " ", ""}));
        QVERIFY(errors.isEmpty());
    }

    // The current user names no record: the error box, and no file, list or array is touched.
    void userOutOfRange_data()
    {
        QTest::addColumn<int>("op");
        for (int i = 0; i < 4; ++i)
            QTest::newRow(operations[i].first) << i;
    }
    void userOutOfRange()
    {
        QFETCH(int, op);
        TestFolder t;
        users();
        // Three records have indexes 0 to 2, so 3 is the first one past the end.
        currentuser = QStringLiteral("3");
        fillrunning();
        fillscores();
        (clsscore().*operations[op].second)();
        QCOMPARE(errors, QStringList{"Subscript out of range"});
        QVERIFY(!QFileInfo::exists(t.path("uscore")));
        QCOMPARE(accuracylist, QStringLiteral("90"));
        // The user is checked before the arrays are emptied, so they keep their values here,
        // unlike with a missing file.
        QCOMPARE(accuracyscores, (QStringList{"old", ""}));
    }

    // No score file ever lies anywhere but directly inside "uscore".
    void unsafeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("op");
        // Joined into a path, these names would lead upwards, through a folder back to Ann's own
        // file, across a backslash (a separator on Windows) or to the root.
        for (const char* name : {"../user", "../../outside", "sub/../Ann", "a\\b", "/tmp/x"})
            for (int i = 0; i < 4; ++i)
                QTest::addRow("%s %s", name, operations[i].first) << QString::fromLatin1(name) << i;
    }
    void unsafeNames()
    {
        QFETCH(QString, name);
        QFETCH(int, op);
        TestFolder t;
        users({name});
        // This is what ../user would reach from uscore, so a write that got out would change it.
        t.write("user.bxt", "Ann\r\n");
        t.write("uscore/Ann.bxt", "A-1\r\n");
        fillrunning();
        AlertLog log;
        (clsscore().*operations[op].second)();
        QCOMPARE(errors, QStringList{"Path/File access error"});
        QVERIFY(log.alerts.isEmpty());
        QCOMPARE(t.read("user.bxt"), QByteArray("Ann\r\n"));
        QCOMPARE(t.read("uscore/Ann.bxt"), QByteArray("A-1\r\n"));
        QCOMPARE(QDir(t.path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"uscore", "user.bxt"}));
        QCOMPARE(QDir(t.path("uscore")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Ann.bxt"});
        QCOMPARE(accuracylist, QStringLiteral("90"));
    }

    // A record without a name (a deleted user) has no score file: nothing is made, written or kept for it.
    void emptyName()
    {
        TestFolder t;
        // Record 1 has an empty name, which counts as no error: the operations pass it over
        // without an error box.
        users({"Ann", ""});
        currentuser = QStringLiteral("1");
        fillrunning();
        AlertLog log;
        clsscore().createscorefile();
        clsscore().writescores();
        clsscore().writelast20();
        QVERIFY(!QFileInfo::exists(t.path("uscore")));
        // Unlike after a failed write, the running lists are emptied, as there is no file to keep
        // the results in.
        QVERIFY(accuracylist.isEmpty() && speedlist.isEmpty() && errorlist.isEmpty());
        QVERIFY(log.alerts.isEmpty());
        fillscores();
        clsscore().readscores();
        QCOMPARE(log.alerts, (QList<Alert>{{"No Data available for this", 0, 0}}));
        QVERIFY(accuracyscores.isEmpty());
        QVERIFY(errors.isEmpty());
        QVERIFY(!QFileInfo::exists(t.path("uscore")));
    }

    void missedKeysList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("plain") << "a,shift, " << QStringList{"a", "shift", " "};
        // A comma by itself is one missed comma, not two empty entries.
        QTest::newRow("comma alone") << "," << QStringList{","};
        QTest::newRow("two commas") << ",,," << QStringList{",", ","};
        // Read from the left: missed comma, separator, space, separator, missed comma.
        QTest::newRow("comma, space, comma") << ",, ,," << QStringList{",", " ", ","};
        // An empty list gives one empty entry, not an empty result.
        QTest::newRow("empty") << "" << QStringList{""};
    }
    void missedKeysList()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, entries);
        QCOMPARE(scorefile::missedkeys(list), entries);
    }
};

QTEST_MAIN(tst_clsscore)
#include "tst_clsscore.moc"

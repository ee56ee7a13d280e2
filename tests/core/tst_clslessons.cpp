/*
 * Checks how the six lesson readers of clslessons turn a drill number into a file under "texts"
 * and load its lines into a shared list. The table of readers and the enum beside it let one test
 * body run a reader by index and know its list and its missing-file message. A good read replaces
 * the list with the file's lines plus one empty spare; a file that is missing or cannot be read
 * leaves it alone and shows an alert or an error box. Alerts are caught by an AlertLog made in the
 * test, error boxes by the log the class holds.
 */
#include "core/clslessons.h"
#include "core/shared.h"
#include "data/boxes.h"
#include "platform/textfile.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace shared;

namespace {

struct Reader {
    const char* name;
    void (clslessons::*read)(int);
    QStringList* list;
    const char* missing;
};

// The rows stand in the order of the enum below, since its values index this array; a new reader
// needs a place in both.
const Reader readers[] = {
    {"readbasiclessons", &clslessons::readbasiclessons, &basiclessonlines, "This lesson is not exists"},
    {"readbasic", &clslessons::readbasic, &basiclines, "This lesson is not exists"},
    {"readadvance", &clslessons::readadvance, &advancelines, "This test is not exists"},
    {"readbaby", &clslessons::readbaby, &babylines, "This kids text is not exists"},
    {"readnumeric", &clslessons::readnumeric, &numericlines, "This numeric text is not exists"},
    {"readgame", &clslessons::readgame, &gamelines, "This Game text is not exists"},
};
enum { basiclessons, basic, advance, baby, numeric, game };

// Two tests write these files together, so a wrong pick loads another file's text instead of
// passing as a missing file.
const char* const allfiles[] = {
    "qwerty", "home", "lower", "upper", "number", "caps", "dvorak", "basic", "basic1", "basic2", "basic3",
    "test1", "test2", "test3", "test4", "capitals", "numbers", "small", "colours", "words",
    "numeric", "numeric1", "numeric2", "numeric3", "numeric4", "game"};

// The parentheses are needed, as a call binds tighter than .* in C++.
void read(int reader, int course)
{
    (clslessons().*readers[reader].read)(course);
}

Alert missingalert(int reader)
{
    return {QLatin1String(readers[reader].missing) + "\r\nmay be some one deleted this file from your disk", 0, 1};
}

QByteArray manylines(int n)
{
    QByteArray b;
    b.reserve(n * 4);
    for (int i = 0; i < n; ++i)
        b += "ab\r\n";
    return b;
}

} // namespace

class tst_clslessons : public QObject {
    Q_OBJECT
    ErrorLog boxes;
    // Refers into boxes, so boxes has to be declared first; one log serves the whole class.
    QStringList& errors = boxes.errors;

private slots:
    // QtTest runs this before each data row, so no row sees the errors of another.
    void init() { errors.clear(); }

    // Each reader picks its file by the drill number, with its own fallback.
    void picksFile_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<int>("course");
        QTest::addColumn<QString>("file");
        const char* const drills[] = {"qwerty", "home", "lower", "upper", "number", "caps", "dvorak"};
        for (int c = 0; c < 7; ++c)
            QTest::addRow("basiclessons %d", c) << int(basiclessons) << c << drills[c];
        // Drill 0 is the bare name and 1 to 3 append the number, while advance and numeric count
        // from 1: their drill 0 is "test1" and "numeric1".
        for (int c = 0; c < 4; ++c)
            QTest::addRow("basic %d", c) << int(basic) << c << (c ? QStringLiteral("basic%1").arg(c) : "basic");
        for (int c = 0; c < 4; ++c)
            QTest::addRow("advance %d", c) << int(advance) << c << QStringLiteral("test%1").arg(c + 1);
        // Out of range, advance falls back to the file of drill 0, but numeric to "numeric", which
        // drills 0 to 3 never pick.
        QTest::newRow("advance 7 falls back") << int(advance) << 7 << "test1";
        QTest::newRow("advance -1 falls back") << int(advance) << -1 << "test1";
        const char* const kids[] = {"capitals", "numbers", "small", "colours", "words"};
        for (int c = 0; c < 5; ++c)
            QTest::addRow("baby %d", c) << int(baby) << c << kids[c];
        for (int c = 0; c < 4; ++c)
            QTest::addRow("numeric %d", c) << int(numeric) << c << QStringLiteral("numeric%1").arg(c + 1);
        QTest::newRow("numeric 9 falls back") << int(numeric) << 9 << "numeric";
        QTest::newRow("numeric -2 falls back") << int(numeric) << -2 << "numeric";
        // The game reader ignores the number.
        for (int c : {0, 3, 32767, -1})
            QTest::addRow("game %d", c) << int(game) << c << "game";
    }
    void picksFile()
    {
        QFETCH(int, reader);
        QFETCH(int, course);
        QFETCH(QString, file);
        TestFolder t;
        // Each file's first line is its own name, which tells afterwards which file was read.
        for (const char* f : allfiles)
            t.write(QStringLiteral("texts/%1.bxt").arg(f), QByteArray(f) + "\r\nsecond\r\n");
        AlertLog log;
        read(reader, course);
        QCOMPARE(*readers[reader].list, (QStringList{file, "second", ""}));
        QVERIFY(log.alerts.isEmpty());
        QVERIFY(errors.isEmpty());
    }

    // No file for the number, or the file is gone: one message, and the list keeps what it had.
    void missingKeepsList_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<int>("course");
        QTest::addColumn<QString>("removed");
        // An empty last column removes nothing: here the number itself has no file, as these
        // readers have no fallback.
        QTest::newRow("basiclessons 7") << int(basiclessons) << 7 << "";
        QTest::newRow("basiclessons -1") << int(basiclessons) << -1 << "";
        QTest::newRow("basic 4") << int(basic) << 4 << "";
        QTest::newRow("baby 5") << int(baby) << 5 << "";
        QTest::newRow("caps gone") << int(basiclessons) << 5 << "caps";
        QTest::newRow("basic2 gone") << int(basic) << 2 << "basic2";
        // Drill 7 falls back to test1, so it is the loss of that file that makes it fail.
        QTest::newRow("test1 gone, 7") << int(advance) << 7 << "test1";
        QTest::newRow("words gone") << int(baby) << 4 << "words";
        QTest::newRow("numeric gone, 9") << int(numeric) << 9 << "numeric";
        QTest::newRow("game gone") << int(game) << 1 << "game";
    }
    void missingKeepsList()
    {
        QFETCH(int, reader);
        QFETCH(int, course);
        QFETCH(QString, removed);
        TestFolder t;
        // The files left hold other text, so a reader that turned to one of them would replace the
        // old list.
        for (const char* f : allfiles)
            if (removed != QLatin1String(f))
                t.write(QStringLiteral("texts/%1.bxt").arg(f), "new\r\n");
        const QStringList before{"lesson of the drill I had", ""};
        *readers[reader].list = before;
        AlertLog log;
        read(reader, course);
        QCOMPARE(log.alerts, QList<Alert>{missingalert(reader)});
        QCOMPARE(*readers[reader].list, before);
        QVERIFY(errors.isEmpty());
    }

    // Lines are kept exactly as they stand, followed by one empty spare element.
    void keepsLinesVerbatim_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("blanks and blank line") << QByteArray("  a  \r\n\r\nb\r\n") << QStringList{"  a  ", "", "b", ""};
        // A last line without a break counts like one with it, so both files give the same list.
        QTest::newRow("no final line break") << QByteArray("  a  \r\n\r\nb") << QStringList{"  a  ", "", "b", ""};
        // No bytes still make one empty line, the same as a lone CR LF: that line plus the spare.
        QTest::newRow("empty file") << QByteArray() << QStringList{"", ""};
        QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{"", ""};
        QTest::newRow("one line") << QByteArray("only") << QStringList{"only", ""};
        // The file is read as one byte per character: 0xA3 alone is not valid UTF-8 but is the
        // pound sign in Latin-1. The literal is split because the 5 would otherwise join the hex
        // escape.
        QTest::newRow("pound sign and tab") << QByteArray("\xA3" "5\t.\r\n") << QStringList{QStringLiteral("\u00A3" "5\t."), ""};
        QTest::newRow("trailing blank lines") << QByteArray("a\r\n\r\n\r\n") << QStringList{"a", "", "", ""};
    }
    void keepsLinesVerbatim()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TestFolder t;
        t.write("texts/test2.bxt", bytes);
        // Longer than any expected result, so elements left over from the old list would be
        // noticed.
        advancelines = QStringList{"old", "old", "old", "old", "old", "old"};
        clslessons().readadvance(1);
        QCOMPARE(advancelines, lines);
        QVERIFY(errors.isEmpty());
    }

    // At most 32767 lines: the 32768th is an overflow, the lines before it are kept.
    void lineLimit_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("32767") << 32767 << 32767 << QStringList{};
        QTest::newRow("32768") << 32768 << 32767 << QStringList{"Overflow"};
        QTest::newRow("40000") << 40000 << 32767 << QStringList{"Overflow"};
    }
    void lineLimit()
    {
        QFETCH(int, lines);
        QFETCH(int, kept);
        QFETCH(QStringList, errors);
        TestFolder t;
        t.write("texts/numeric2.bxt", manylines(lines));
        clslessons().readnumeric(1);
        // One more than the lines kept, for the spare: 32767 lines give 32768 elements.
        QCOMPARE(numericlines.size(), kept + 1);
        QCOMPARE(numericlines[kept - 1], QStringLiteral("ab"));
        QCOMPARE(numericlines.last(), QString());
        QCOMPARE(this->errors, errors);
    }

    // A file that is there but cannot be read shows the error box, not the missing-file message.
    void unreadableFile_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder with the file's name") << true;
        QTest::newRow("a file too large to read") << false;
    }
    void unreadableFile()
    {
        QFETCH(bool, folder);
        TestFolder t;
        if (folder) {
            // A folder under the file's name counts as no file, so it gets the missing-file
            // message and no error box; the oversized file gets the reverse.
            QDir().mkpath(t.path("texts/words.bxt"));
        } else {
            t.write("texts/words.bxt", "");
            QFile f(t.path("texts/words.bxt"));
            QVERIFY(f.resize(textfile::maxbytes + 1));
        }
        babylines = QStringList{"cat", ""};
        AlertLog log;
        clslessons().readbaby(4);
        QCOMPARE(babylines, (QStringList{"cat", ""}));
        if (folder) {
            QCOMPARE(log.alerts, QList<Alert>{missingalert(baby)});
            QVERIFY(errors.isEmpty());
        } else {
            QVERIFY(log.alerts.isEmpty());
            QCOMPARE(errors.size(), 1);
        }
    }

    // The readers fill only their own list; before a first successful read a list has no elements.
    void listsAreSeparate()
    {
        TestFolder t;
        t.write("texts/home.bxt", "asdf\r\n");
        clslessons().readbasiclessons(1);
        QCOMPARE(basiclessonlines, (QStringList{"asdf", ""}));
        for (QStringList* other : {&basiclines, &advancelines, &babylines, &numericlines, &gamelines})
            QVERIFY(other->isEmpty());
    }
};

QTEST_MAIN(tst_clslessons)
#include "tst_clslessons.moc"

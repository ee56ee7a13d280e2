// Checks the lesson texts the program ships: what the readers, the typing windows and the games rely on.
#include "core/clslessons.h"
#include "core/shared.h"
#include "data/boxes.h"
#include "platform/cp1252.h"
#include "platform/progfolder.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// The macro must be a string literal, since it is joined to the text beside it at compile time.
// This path does not depend on setprogramfolder.
QString textsfolder() { return QStringLiteral(VV_PROGRAM_DIR "/texts/"); }

// A missing file and an empty one both give an empty array; files() reports either as "missing or
// empty".
QByteArray bytesof(const QString& name)
{
    QFile f(textsfolder() + name + QLatin1String(".bxt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList lessonsof(const QString& name)
{
    // "a\r\nb\r\n" splits into "a", "b" and an empty piece, and just that last piece is dropped. A
    // blank line in the middle stays as an empty lesson and fails the length check in lessons().
    // An empty file gives an empty list.
    QStringList lines = cp1252::decode(bytesof(name)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

const QString home = QStringLiteral("asdfghjkl; ");
// The characters from blank (0x20) to tilde (0x7E). Like home and keypad it must stay above
// drills, which copies it: these objects are initialised from the top down.
const QString printable = [] {
    QString s;
    for (char c = ' '; c <= '~'; ++c)
        s += QLatin1Char(c);
    return s;
}();
// Holds no blank, so a lesson checked against it is one unbroken run of keys.
const QString keypad = QStringLiteral("0123456789.+-*/");

// What each shipped file is for: the keys its lessons may use and how many and how long its lessons are.
struct Drill {
    // The file name without folder and ending, also used as the name of the test row.
    const char* name;
    QString keys;
    // A lower limit; more lessons are fine. The two lengths below are inclusive and count
    // characters.
    int minlessons;
    int minlength;
    int maxlength;
};

// files() and lessons() both run over this whole table, so a new row is tested without further
// changes.
const Drill drills[] = {
    {"qwerty", printable, 20, 20, 130},
    {"home", home, 20, 20, 130},
    {"lower", QStringLiteral("zxcvbnm,./") + home, 20, 20, 130},
    {"upper", QStringLiteral("qwertyuiop "), 20, 20, 130},
    {"number", QStringLiteral("0123456789 -=!$%^&*()_+"), 20, 20, 130},
    {"caps", printable, 20, 20, 130},
    {"dvorak", printable, 20, 20, 130},
    {"basic", printable, 15, 20, 130},
    {"basic1", printable, 15, 20, 130},
    {"basic2", printable, 15, 20, 130},
    {"basic3", printable, 15, 20, 130},
    {"test1", printable, 20, 30, 200},
    {"test2", printable, 10, 300, 1000},
    {"test3", printable, 15, 30, 200},
    {"test4", printable, 20, 10, 120},
    {"capitals", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 26, 1, 1},
    {"small", QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 26, 1, 1},
    {"numbers", QStringLiteral("0123456789"), 10, 1, 2},
    {"colours", QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 8, 3, 12},
    {"words", QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 20, 2, 8},
    {"numeric", keypad, 20, 15, 80},
    {"numeric1", QStringLiteral("0456.+"), 20, 15, 80},
    {"numeric2", keypad, 20, 15, 80},
    {"numeric3", keypad, 20, 15, 80},
    {"numeric4", keypad, 20, 15, 80},
    {"game", QStringLiteral("abcdefghijklmnopqrstuvwxyz "), 10, 20, 200},
};

// These files may hold one-character lessons, such as the single letters in "capitals".
bool iskids(const QString& name)
{
    return QStringList{"capitals", "small", "numbers", "colours", "words"}.contains(name);
}

// The basic lessons teach new keys page by page (pages 7 to 19; page 20 brings capitals, page 21 reviews all):
// each practice line uses only keys already taught and practises the new ones.
const char* const qwertyorder[] = {"asdf", "jkl;", "gh", "ei", "ru", "ty", "wo", "qp", "vm", "bn", "c,", "x.", "z/"};
// Runs parallel to qwertyorder: both need 13 entries, because basicPages() indexes either with the
// same page number.
const char* const dvorakorder[] = {"aoeu", "htns", "id", "c.", "pg", "yf", "r,", "l'", "km", "xb", "jw", "qv", ";z"};

} // namespace

class tst_texts : public QObject {
    Q_OBJECT

private slots:
    void files_data()
    {
        // The row carries the index into drills, and the test looks up the rest there.
        QTest::addColumn<int>("drill");
        for (int i = 0; i < int(std::size(drills)); ++i)
            QTest::newRow(drills[i].name) << i;
    }

    // Windows-1252 text with CR LF line ends, no control characters.
    void files()
    {
        QFETCH(int, drill);
        const QByteArray bytes = bytesof(QLatin1String(drills[drill].name));
        QVERIFY2(!bytes.isEmpty(), "missing or empty");
        QVERIFY(bytes.endsWith("\r\n"));
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // char may be signed, in which case 0xA3 would be negative and match neither range.
            // That byte is the pound sign in Windows-1252; no key set in drills contains it, so
            // lessons() still refuses it.
            const auto c = uchar(bytes[i]);
            if (c == '\r')
                QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', "lone CR");
            else if (c == '\n')
                QVERIFY2(i > 0 && bytes[i - 1] == '\r', "lone LF");
            else
                QVERIFY2((c >= 0x20 && c < 0x7F) || c == 0xA3, qPrintable(QStringLiteral("byte %1 at %2").arg(c).arg(i)));
        }
    }

    // Qt Test finds a data function by its name, so lessons() needs this one to share the rows of
    // files().
    void lessons_data() { files_data(); }
    void lessons()
    {
        QFETCH(int, drill);
        const Drill& d = drills[drill];
        const QString name = QLatin1String(d.name);
        const QStringList lessons = lessonsof(name);
        QVERIFY2(lessons.size() >= d.minlessons, qPrintable(QString::number(lessons.size())));
        for (const QString& lesson : lessons) {
            const QString what = name + QLatin1String(": \"") + lesson + QLatin1Char('"');
            // A game line ends with a blank on purpose, so it is left out of the blank and length
            // checks: "cat dog " is judged as "cat dog", 7 characters. The key check below still
            // sees the whole line.
            const QString typed = name == QLatin1String("game") ? lesson.chopped(1) : lesson;
            QVERIFY2(vb::trim(typed) == typed, qPrintable(what + " has blanks at an end"));
            QVERIFY2(!typed.contains(QLatin1String("  ")), qPrintable(what + " has two blanks in a row"));
            QVERIFY2(typed.size() >= d.minlength && typed.size() <= d.maxlength, qPrintable(what + " is too short or too long"));
            // Typing windows other than the kids' one cannot judge a lesson shorter than two characters.
            if (!iskids(name))
                QVERIFY2(typed.size() >= 2, qPrintable(what));
            for (QChar c : lesson)
                QVERIFY2(d.keys.contains(c), qPrintable(what + " uses " + c));
        }
    }

    // Every reader finds its files in the program folder; each file holds at least two lessons.
    void readersFindEveryFile()
    {
        setprogramfolder(QStringLiteral(VV_PROGRAM_DIR));
        // Both logs must exist before the first read, so that a box raised by a reader is recorded
        // and can be checked after the loops.
        ErrorLog boxes;
        AlertLog log;
        const struct {
            void (clslessons::*read)(int);
            QStringList* list;
            // The reader is called with 0 up to courses - 1.
            int courses;
        } readers[] = {
            {&clslessons::readbasiclessons, &shared::basiclessonlines, 7}, {&clslessons::readbasic, &shared::basiclines, 4},
            {&clslessons::readadvance, &shared::advancelines, 5},          {&clslessons::readbaby, &shared::babylines, 5},
            {&clslessons::readnumeric, &shared::numericlines, 5},          {&clslessons::readgame, &shared::gamelines, 1},
        };
        for (const auto& r : readers)
            for (int c = 0; c < r.courses; ++c) {
                // Emptied first, so lines left by the previous course cannot make a reader that
                // adds nothing pass.
                r.list->clear();
                (clslessons().*r.read)(c);
                // The reader leaves an empty entry at the end, so two lessons make a list of
                // three.
                QVERIFY(r.list->size() >= 3);
                QCOMPARE(r.list->last(), QString());
            }
        QVERIFY(log.alerts.isEmpty());
        QVERIFY(boxes.errors.isEmpty());
    }

    // "basic" and "basic2" follow qwertyorder; "basic1" and "basic3" follow dvorakorder.
    void basicPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dvorak");
        QTest::newRow("basic") << "basic" << false;
        QTest::newRow("basic1") << "basic1" << true;
        QTest::newRow("basic2") << "basic2" << false;
        QTest::newRow("basic3") << "basic3" << true;
    }
    void basicPages()
    {
        QFETCH(QString, name);
        QFETCH(bool, dvorak);
        const QStringList lines = lessonsof(name);
        // 13 lines for new keys, one for capitals and one for review. The fixed count also keeps
        // the indexes up to 14 below in range.
        QCOMPARE(lines.size(), 15);
        // The blank counts as known from the start.
        QString taught = QStringLiteral(" ");
        for (int page = 0; page < 13; ++page) {
            const QString fresh = QLatin1String((dvorak ? dvorakorder : qwertyorder)[page]);
            taught += fresh;
            for (QChar c : fresh)
                QVERIFY2(lines[page].contains(c), qPrintable(QStringLiteral("line %1 does not practise %2").arg(page).arg(c)));
            for (QChar c : lines[page])
                QVERIFY2(taught.contains(c), qPrintable(QStringLiteral("line %1 uses %2 before it is taught").arg(page).arg(c)));
        }
        // Three capitals anywhere in the line are enough; they need not stand together.
        QVERIFY(lines[13].contains(QRegularExpression(QStringLiteral("[A-Z].*[A-Z].*[A-Z]"))));
        QSet<QChar> letters;
        // Lower-cased first, so a capital counts for its letter. A set of 26 then means the whole
        // alphabet occurs.
        for (QChar c : lines[14].toLower())
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                letters << c;
        QCOMPARE(letters.size(), 26);
    }

    // The first Dvorak lessons stay on the Dvorak home row; the capitals drill has capitals in every lesson.
    void drillFocus()
    {
        const QStringList dvorak = lessonsof(QStringLiteral("dvorak"));
        // Covers the first 11 lessons; later ones may leave the home row. The file must hold at
        // least 11 for this indexing, and its row in drills asks for 20.
        for (int i = 0; i < 11; ++i)
            for (QChar c : dvorak[i])
                QVERIFY2(QStringLiteral("aoeuidhtns ").contains(c), qPrintable(dvorak[i]));
        for (const QString& l : lessonsof(QStringLiteral("caps")))
            QVERIFY2(l.contains(QRegularExpression(QStringLiteral("[A-Z]"))), qPrintable(l));
        for (const QString& l : lessonsof(QStringLiteral("number")))
            QVERIFY2(l.contains(QRegularExpression(QStringLiteral("[0-9]"))), qPrintable(l));
    }

    // Accounts hold figures, amounts and dates; coding holds code.
    void tests()
    {
        const QStringList accounts = lessonsof(QStringLiteral("test3"));
        int dates = 0, amounts = 0;
        for (const QString& l : accounts) {
            QVERIFY2(l.contains(QRegularExpression(QStringLiteral("[0-9]"))), qPrintable(l));
            // The match adds 0 or 1, so a lesson with several dates counts once. "12/05/2003"
            // matches, while "1/5/2003" does not.
            dates += l.contains(QRegularExpression(QStringLiteral("\\b\\d\\d/\\d\\d/\\d{4}\\b")));
            // Exactly two decimals: "12.50" counts, "12.5" and "12.505" do not.
            amounts += l.contains(QRegularExpression(QStringLiteral("\\d\\.\\d\\d\\b")));
        }
        // Whole-number division rounds down: 20 lessons need 6 with a date and 10 with an amount.
        QVERIFY(dates >= accounts.size() / 3);
        QVERIFY(amounts >= accounts.size() / 2);
        // One bracket, operator or other mark from this set is enough to count as code.
        for (const QString& l : lessonsof(QStringLiteral("test4")))
            QVERIFY2(l.contains(QRegularExpression(QStringLiteral("[(){}\\[\\];=<>\"#|&]"))), qPrintable(l));
        for (const QString& l : lessonsof(QStringLiteral("test1")))
            QVERIFY2(l.endsWith(QLatin1Char('.')) || l.endsWith(QLatin1Char('?')) || l.endsWith(QLatin1Char('!')), qPrintable(l));
    }

    // Each kids' item names its picture and its spoken form, so it must be a plain file name, and unique.
    void kidsItems_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"capitals", "small", "numbers", "colours", "words"})
            QTest::newRow(n) << n;
    }
    void kidsItems()
    {
        QFETCH(QString, name);
        const QStringList items = lessonsof(name);
        // A repeated item makes the set smaller than the list. The comparison respects case.
        QCOMPARE(QSet<QString>(items.begin(), items.end()).size(), items.size());
        // Letters and digits alone, at least one, so no blank, dot or slash can get into a file
        // name.
        for (const QString& item : items)
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9]+$")).match(item).hasMatch(), qPrintable(item));
    }

    // Game words are separated by single blanks, and every line ends with a blank so that its last word counts
    // however the game cuts the line.
    void gameWords()
    {
        int words = 0;
        for (const QString& l : lessonsof(QStringLiteral("game"))) {
            // Each word is 2 to 12 small letters followed by one blank. "cat dog " passes; "cat
            // dog" and "cat  dog " fail.
            QVERIFY2(QRegularExpression(QStringLiteral("^([a-z]{2,12} )+$")).match(l).hasMatch(), qPrintable(l));
            // Since a blank closes each word, the blanks give the word count: "cat dog " counts 2.
            words += int(l.count(QLatin1Char(' ')));
        }
        QVERIFY(words >= 100);
    }
};

QTEST_MAIN(tst_texts)
#include "tst_texts.moc"

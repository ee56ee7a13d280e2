// The arithmetic of a lesson result: positions examined, rounding, minutes, words, missed keys.
#include "modules/lessonresult.h"
#include "platform/vberror.h"

#include <QtTest>

using namespace lessonresult;

// Checks the pure functions behind a lesson's result with plain values, so no window or user file
// is needed. Each _data slot fills a table, and Qt Test runs the slot of the same name once per
// row. Positions count from 1 and the last one is included.
class tst_lessonresult : public QObject {
    Q_OBJECT
private slots:
    void accuracyRounding_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("accuracy");
        QTest::newRow("no error") << 10 << 0 << 100;
        QTest::newRow("87.5 to even 88") << 8 << 1 << 88;
        QTest::newRow("62.5 to even 62") << 8 << 3 << 62;
        QTest::newRow("two of ten") << 10 << 2 << 80;
        // One error more than the 39 positions gives (39 - 40) / 39 = -2.56 %, rounded to -3: the
        // result is not held at 0.
        QTest::newRow("all wrong, 40 characters") << 39 << 40 << -3;
        QTest::newRow("66.67 up") << 3 << 1 << 67;
    }
    void accuracyRounding()
    {
        QFETCH(int, n);
        QFETCH(int, e);
        QFETCH(int, accuracy);
        // The qualifier is needed because QFETCH has declared a local int of the same name, which
        // hides the function.
        QCOMPARE(lessonresult::accuracy(n, e), accuracy);
    }

    void accuracyFailures()
    {
        // Returns 0 when nothing is thrown, so a call that wrongly succeeds fails the comparison.
        auto number = [](auto f) {
            try {
                f();
            } catch (const VbError& e) {
                return e.number;
            }
            return 0;
        };
        QCOMPARE(number([] { lessonresult::accuracy(0, 0); }), int(vberr::Overflow));      // 0 / 0
        QCOMPARE(number([] { lessonresult::accuracy(0, 1); }), int(vberr::DivisionByZero));
        // The range end 40000 lies above 32767, the signed 16-bit maximum, though both texts hold
        // one character.
        QCOMPARE(number([] { counterrors("a", "a", 1, 40000); }), int(vberr::Overflow));
    }

    void positions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QStringList>("missed");
        QTest::newRow("exact") << "abc" << "abc" << 1 << 3 << 0 << QStringList();
        // Positions 2 and 3 differ in case only; each is an error, listed as "shift" instead of
        // the letter.
        QTest::newRow("case only") << "aBc" << "abC" << 1 << 3 << 2 << QStringList{"shift", "shift"};
        QTest::newRow("wrong blank") << "abxd" << "ab d" << 1 << 4 << 1 << QStringList{" "};
        QTest::newRow("missed comma") << "a.b" << "a,b" << 1 << 3 << 1 << QStringList{","};
        QTest::newRow("lower case entry") << "xbc" << "Abc" << 1 << 3 << 1 << QStringList{"a"};
        // Positions 3 and 4 have no typed character and count as errors against "c" and "d".
        QTest::newRow("short typing differs") << "ab" << "abcd" << 1 << 4 << 2 << QStringList{"c", "d"};
        QTest::newRow("last two not examined") << "abxy" << "abcd" << 1 << 2 << 0 << QStringList();
        QTest::newRow("line breaks never errors") << "ab" << "a\r\n" << 1 << 3 << 0 << QStringList();
        QTest::newRow("past both ends") << "ab" << "ab" << 1 << 5 << 0 << QStringList();
    }
    void positions()
    {
        QFETCH(QString, typed);
        QFETCH(QString, lesson);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, errors);
        QFETCH(QStringList, missed);
        // Both functions get the same range, and in each row the missed keys number as many as the
        // errors.
        QCOMPARE(counterrors(typed, lesson, first, last), errors);
        QCOMPARE(missedkeys(typed, lesson, first, last), missed);
    }

    void minutesWordsAndLists()
    {
        QCOMPARE(minutes(90), 1.5);
        QCOMPARE(minutes(3600 + 300), 65.0); // whole hours count
        QCOMPARE(elapsedtext(3725), QStringLiteral("01:02:05"));
        QCOMPARE(words(""), 0);
        QCOMPARE(words("one"), 1);
        // Splitting at each blank gives "a", "", "b" and "".
        QCOMPARE(words("a  b "), 4); // empty pieces count
        QString list;
        append(list, "100");
        append(list, "80");
        QCOMPARE(list, QStringLiteral("100,80"));
    }
};

QTEST_MAIN(tst_lessonresult)
#include "tst_lessonresult.moc"

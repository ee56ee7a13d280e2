// The rich-text box: key events in the order the windows rely on, the maximum length, locking, pasting,
// the colour of typed characters, hide-selection and printing the selection.
#include "platform/appsetup.h"
#include "platform/printer.h"
#include "platform/richtextbox.h"
#include "platform/vbfunc.h"
#include "platform/vberror.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QtTest>

class tst_richtextbox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    void keyEventOrder()
    {
        richtextbox b;
        QStringList log;
        b.KeyDown = [&](int& k, int& s) { log << QStringLiteral("down %1 %2").arg(k).arg(s); };
        b.KeyPress = [&](int& a) { log << QStringLiteral("press %1 [%2]").arg(a).arg(b.Text()); };
        b.KeyUp = [&](int& k, int& s) { log << QStringLiteral("up %1 %2 [%3]").arg(k).arg(s).arg(b.Text()); };
        QTest::keyClick(&b, 'A', Qt::ShiftModifier);
        QTest::keyClick(&b, Qt::Key_F1);
        QCOMPARE(log, (QStringList{"down 16 1", "down 65 1", "press 65 []", "up 65 1 [A]", "up 16 0 [A]", "down 112 0",
                                   "up 112 0 [A]"}));
        // A release of the auto-repeat is not reported; its presses are.
        log.clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b", true);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, "b", true);
        QApplication::sendEvent(&b, &press);
        QApplication::sendEvent(&b, &release);
        QCOMPARE(log, (QStringList{"down 66 0", "press 98 [A]"}));
    }

    void handlersCancel()
    {
        richtextbox b;
        b.KeyPress = [](int& a) {
            if (a == 'x')
                a = 0;
            else if (a == 'y')
                a = 'Y';
        };
        b.KeyDown = [](int& k, int&) {
            if (k == 'Z')
                k = 0;
        };
        QTest::keyClicks(&b, "axyz");
        QCOMPARE(b.Text(), QStringLiteral("aY"));
    }

    void maxLengthAndLocked_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("no limit") << 0 << false << "abcdef" << "abcdef";
        QTest::newRow("limit 3") << 3 << false << "abcdef" << "abc";
        QTest::newRow("backspace at the limit") << 2 << false << "ab\bc" << "ac";
        QTest::newRow("locked") << 0 << true << "ab\b" << "";
    }
    void maxLengthAndLocked()
    {
        QFETCH(int, max);
        QFETCH(bool, locked);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        richtextbox b;
        b.setMaxLength(max);
        b.setLocked(locked);
        for (QChar c : keys)
            c == '\b' ? QTest::keyClick(&b, Qt::Key_Backspace) : QTest::keyClick(&b, c.toLatin1());
        QCOMPARE(b.Text(), text);
    }

    void pasteKeepsTheLimit()
    {
        richtextbox b;
        b.setMaxLength(4);
        b.setText("ab");
        b.setSelStart(2);
        QApplication::clipboard()->setText("cdefg");
        b.paste();
        QCOMPARE(b.Text(), QStringLiteral("abcd"));
        b.setLocked(true);
        b.setSelStart(0);
        b.setSelLength(4);
        b.paste();
        QCOMPARE(b.Text(), QStringLiteral("abcd"));
    }

    void selectionAndColour()
    {
        richtextbox b;
        b.setText("hello world");
        b.setSelStart(99);
        QCOMPARE(b.SelStart(), 11);
        b.setSelStart(6);
        b.setSelLength(20);
        QCOMPARE(b.SelLength(), 5);
        QCOMPARE(b.SelText(), QStringLiteral("world"));
        b.setSelText("there");
        QCOMPARE(b.Text(), QStringLiteral("hello there"));
        // The next typed character takes the colour and underline set now.
        b.setSelStart(11);
        b.setSelColor(QColor(255, 0, 0));
        b.setSelUnderline(true);
        QTest::keyClick(&b, '!');
        QTextCursor c(b.document());
        c.setPosition(12);
        QCOMPARE(c.charFormat().foreground().color(), QColor(255, 0, 0));
        QVERIFY(c.charFormat().fontUnderline());
        b.setSelColor(Qt::black);
        b.setSelUnderline(false);
        QTest::keyClick(&b, '?');
        c.setPosition(13);
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::black));
        QVERIFY(!c.charFormat().fontUnderline());
    }

    void trimmedLength()
    {
        // The length of the text without its blanks at both ends, as the finish test counts it.
        richtextbox b;
        const QList<QPair<QString, int>> cases = {{"", 0}, {"   ", 0}, {"  ab c ", 4}, {"ab\ncd", 5},
                                                  {u"\u00A0x\u00A0"_qs, 1}, {"\tx ", 2}};
        for (const auto& [text, trimmed] : cases) {
            b.setText(text);
            QCOMPARE(b.trimmedlength(), trimmed);
            QCOMPARE(b.trimmedlength(), int(vb::trim(b.Text()).size()));
        }
    }

    void hideSelection()
    {
        richtextbox b;
        b.setHideSelection(false);
        QCOMPARE(b.palette().color(QPalette::Inactive, QPalette::Highlight), b.palette().color(QPalette::Active, QPalette::Highlight));
        b.setHideSelection(true);
        QCOMPARE(b.palette().color(QPalette::Inactive, QPalette::Highlight), b.palette().color(QPalette::Inactive, QPalette::Base));
    }

    void loadFileKeepsTheBoxOnFailure()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath("p.btf");
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 Hello\\par World}");
        f.close();
        richtextbox b;
        b.LoadFile(page);
        QCOMPARE(b.Text(), QStringLiteral("Hello\nWorld"));
        QVERIFY_THROWS_EXCEPTION(VbError, b.LoadFile(dir.filePath("missing.btf")));
        QCOMPARE(b.Text(), QStringLiteral("Hello\nWorld"));
    }

    void printCancelPrintsNothing()
    {
        richtextbox b;
        b.setText("print me");
        int asked = 0;
        printer::setchooser([&](QPrinter&) { ++asked; return false; });
        QVERIFY(!b.SelPrint());
        QCOMPARE(asked, 1);
        const QString pdf = QDir::temp().filePath("vv-selprint.pdf");
        QFile::remove(pdf);
        printer::setchooser([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        });
        b.setSelStart(0);
        b.setSelLength(5);
        QVERIFY(b.SelPrint());
        QVERIFY(QFileInfo(pdf).size() > 0);
        printer::setchooser({});
        QFile::remove(pdf);
    }
};

QTEST_MAIN(tst_richtextbox)
#include "tst_richtextbox.moc"

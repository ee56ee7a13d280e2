// The rich-text box: key events in the order the windows rely on, the maximum length, locking, pasting,
// the colour of typed characters, hide-selection, printing the selection, and the window it shows of a long
// text.
#include "platform/appsetup.h"
#include "platform/printdialog.h"
#include "platform/richtextbox.h"
#include "platform/vbfunc.h"
#include "platform/vberror.h"
#include "support/learnertext.h"
#include "support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <set>

namespace {

// A box as the module windows show theirs: 596 x 256 pixels, 18 point, Courier New unless the learner chose
// another font; the lesson box is read-only.
void showlike(richtextbox& b, bool lesson, const QString& family = QStringLiteral("Courier New"))
{
    QFont f(family);
    f.setPointSize(18);
    b.setFont(f);
    b.document()->setDefaultFont(f);
    b.setFrameShape(QFrame::NoFrame);
    b.resize(596, 256);
    b.setReadOnly(lesson);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
}

// The character format at whole-text position `i` of a box.
QTextCharFormat formatat(const richtextbox& b, int i)
{
    QTextCursor c(b.document());
    c.setPosition(i - b.windowstart() + 1);
    return c.charFormat();
}

} // namespace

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

    // A release whose press went to another window is not reported: one that comes alone, or one whose
    // press another window took (a box the press closed). A press in another control of the box's own
    // window counts: the focus may move with the press.
    void releaseOfAKeyPressedElsewhere()
    {
        QWidget window;
        auto* b = new richtextbox(&window);
        auto* other = new QPushButton(&window);
        QWidget box;
        QStringList log;
        b->KeyUp = [&](int& k, int&) { log << QString::number(k); };
        QTest::keyRelease(b, Qt::Key_F7);
        QTest::keyPress(b, Qt::Key_Return);
        QTest::keyRelease(b, Qt::Key_Return);
        QTest::keyPress(&box, Qt::Key_Return);
        QTest::keyRelease(b, Qt::Key_Return);
        QTest::keyPress(other, Qt::Key_PageDown);
        QTest::keyRelease(b, Qt::Key_PageDown);
        QCOMPARE(log, (QStringList{"13", "34"}));
    }

    // The keyboard focus around a window's boxes and a button: a box typed into takes Tab and Shift+Tab as
    // typed characters, though the button would take the focus; a click or drag on the scroll bar of
    // another box leaves the focus where it was, a click in that box's text takes it, and from that
    // read-only box Tab moves the focus on.
    void focusWithTabAndScrollBars()
    {
        QWidget window;
        window.resize(320, 250);
        auto* lesson = new richtextbox(&window);
        auto* typing = new richtextbox(&window);
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        lesson->setGeometry(0, 0, 300, 100);
        lesson->setReadOnly(true);
        lesson->setFocusPolicy(Qt::ClickFocus);
        lesson->setText(joinedlines(3000));
        typing->setGeometry(0, 110, 300, 100);
        button->setGeometry(0, 215, 80, 30);
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        showactive(&window, typing);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(typing->Text(), QStringLiteral("\t\t"));
        QVERIFY(typing->hasFocus());

        QScrollBar* bar = lesson->verticalScrollBar();
        QVERIFY(bar->isVisible());
        const QPoint handle(bar->width() / 2, 20);
        QTest::mouseMove(bar, handle);
        QTest::mousePress(bar, Qt::LeftButton, {}, handle);
        QTest::mouseMove(bar, handle + QPoint(0, 40));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, handle + QPoint(0, 40));
        QVERIFY(bar->value() > 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
        QVERIFY(typing->hasFocus());

        QTest::mouseMove(lesson->viewport(), QPoint(20, 20));
        QTest::mouseClick(lesson->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(lesson->hasFocus());
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QVERIFY(typing->hasFocus());
        QCOMPARE(lesson->Text(), joinedlines(3000));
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

    // A key repaints the line it changed (and the one before, where a word may move back), not the whole
    // box; whatever the edit, what is on the screen afterwards is what a full repaint would show. Edits on
    // the first line, and on the second, where the line before is another: a word of the second line
    // wrapped to the third, the first word of the second line pulled back to the first, and the last word
    // of the first pushed down to the second. `caretline`, where given, is how the caret's line starts
    // afterwards: the row does move a word.
    void editsRepaintWhatTheyChange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("oneline");
        QTest::addColumn<QString>("caretline");
        const QString text = "one two three four five six seven eight nine ten eleven twelve thirteen";
        QTest::newRow("a letter at the end") << text << int(text.size()) << "s" << true << "";
        QTest::newRow("a letter inside the first line") << text << 3 << "x" << false << "";
        QTest::newRow("a long word that wraps") << text << 4 << "abcdefghijklmnopq " << false << "";
        QTest::newRow("backspaces that pull a word back") << text << 8 << "\b\b\b\b" << false << "";
        QTest::newRow("a new paragraph") << text << 8 << "\r" << false << "";
        // Lines of a box 35 to 45 characters wide: "one two three four five six ", "abcdefghijklmnopqrst seven ",
        // "ABCDEFGHIJKLMNOPQRST eight nine ten".
        const QString lines = "one two three four five six abcdefghijklmnopqrst seven ABCDEFGHIJKLMNOPQRST eight nine ten";
        QTest::newRow("letters at the end of line 2 wrap its last word")
            << lines << 54 << QString(20, 'x') << false << "seven" + QString(20, 'x');
        QTest::newRow("backspaces pull the first word of line 2 back")
            << lines << 48 << QString(18, '\b') << false << "one two three four five six ab";
        QTest::newRow("a backspace at the start of line 2 pushes a word down")
            << lines << 28 << "\b" << false << "sixabcdefghijklmnopqrst seven";
    }

    void editsRepaintWhatTheyChange()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, keys);
        QFETCH(bool, oneline);
        QFETCH(QString, caretline);
        richtextbox b;
        showlike(b, false);
        b.setCursorWidth(0); // no caret blinking between the two pictures
        b.setText(text);
        b.setSelStart(at);
        QTest::qWait(50);
        struct Spy : QObject {
            QRegion painted;
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) {
                    painted += static_cast<QPaintEvent*>(e)->region();
                    ++paints;
                }
                return false;
            }
        } spy;
        b.viewport()->installEventFilter(&spy);
        // Each key painted before the next, as keys come when a learner types.
        for (const QChar c : keys) {
            const int paints = spy.paints;
            if (c == '\b' || c == '\r')
                QTest::keyClick(&b, c == '\b' ? Qt::Key_Backspace : Qt::Key_Return);
            else
                QTest::keyClicks(&b, QString(c));
            QTRY_VERIFY(spy.paints > paints);
        }
        if (!caretline.isEmpty()) {
            const QTextBlock k = b.textCursor().block();
            const QTextLine l = k.layout()->lineForTextPosition(b.textCursor().positionInBlock());
            const QString shown = k.text().mid(l.textStart(), l.textLength());
            QVERIFY2(shown.startsWith(caretline), qPrintable(shown));
        }
        QTest::qWait(50);
        const int line = QFontMetrics(b.document()->defaultFont()).lineSpacing();
        if (oneline)
            QVERIFY2(spy.painted.boundingRect().height() <= 2 * line + 4,
                     qPrintable(QString::number(spy.painted.boundingRect().height())));
        QVERIFY(spy.painted.boundingRect().height() < b.viewport()->height());
        const QImage shown = b.screen()->grabWindow(b.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, fresh);
    }

    // A key that moves the caret to another line leaves nothing of it where it stood: Backspace that joins
    // a paragraph emptied by Backspace to the long one above it, and Enter. The caret is shown steadily.
    void caretLeavesNothingBehind()
    {
        const int flash = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        const auto restore = qScopeGuard([flash] { QApplication::setCursorFlashTime(flash); });
        richtextbox b;
        showlike(b, false);
        showactive(&b, &b);
        const QString text = joinedlines(440);
        typekeys(&b, text);
        QTest::keyClick(&b, Qt::Key_Return);
        typekeys(&b, text.left(40));
        const auto same = [&](const char* when) {
            QTest::qWait(50);
            const QImage shown = b.screen()->grabWindow(b.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage fresh = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(shown == fresh, when);
        };
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(&b, Qt::Key_Backspace);
        same("after the second paragraph is rubbed out");
        QTest::keyClick(&b, Qt::Key_Backspace);
        QCOMPARE(b.Text(), text);
        same("after the empty paragraph is joined to the one above");
        QTest::keyClick(&b, Qt::Key_Return);
        same("after Enter");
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

    // A long lesson in a read-only box: the box holds a window of it, moved along as the selection goes
    // on; every position and the text speak of the whole, the lines break where the whole text's do, and
    // the selected character stays where it was on the screen while the window moves. The lesson is a
    // text file's lines run together, in a proportional font: a paragraph of 200,000 characters whose
    // lines start nowhere in particular (two line breaks typed into it far apart).
    void longTextShownAWindowAtATime()
    {
        richtextbox b;
        showlike(b, true, QStringLiteral("Book Antiqua"));
        QString text = joinedlines(200000);
        text.insert(140000, "\r\n");
        text.insert(60000, "\r\n");
        b.setText(text);
        QVERIFY(b.windowed());
        QCOMPARE(b.length(), int(text.size()) - text.count("\r\n"));
        QString plain = text;
        plain.replace("\r\n", "\n");
        QCOMPARE(b.Text(), plain);
        QVERIFY(b.document()->characterCount() < 20000);
        const std::set<int> starts = linestarts(*b.document(), plain);
        int moves = 0;
        int lasty = -1;
        for (int pos = 0; pos < plain.size() - 1; ++pos) {
            const int was = b.windowstart();
            b.select(pos, 1);
            QCOMPARE(b.SelStart(), pos);
            const int y = b.cursorRect().top();
            if (b.windowstart() != was) {
                ++moves;
                QVERIFY2(starts.count(b.windowstart()), qPrintable(QString::number(b.windowstart())));
                QVERIFY2(y >= lasty && y <= lasty + b.fontMetrics().lineSpacing() + 1,
                         qPrintable(QStringLiteral("%1 -> %2").arg(lasty).arg(y)));
                // The lines of the window break where those of the whole text do.
                const QTextBlock k = b.document()->findBlock(pos - b.windowstart());
                for (int i = 0; i < k.layout()->lineCount(); ++i)
                    QVERIFY(starts.count(b.windowstart() + k.position() + k.layout()->lineAt(i).textStart()));
            }
            lasty = y;
            if (pos % 4999 == 0)
                QCOMPARE(b.SelText(), QString(plain.at(pos)));
        }
        QVERIFY(moves >= 10);
        // A jump back, and one past the window.
        b.select(1000, 3);
        QCOMPARE(b.SelText(), plain.mid(1000, 3));
        b.select(150000, 2);
        QCOMPARE(b.SelText(), plain.mid(150000, 2));
        QCOMPARE(b.trimmedlength(), int(vb::trim(plain).size()));
        // Pasted in, the text is part of the whole.
        b.setSelText("XYZ");
        QCOMPARE(b.Text(), plain.left(150000) + "XYZ" + plain.mid(150002));
        b.setText("short");
        QVERIFY(!b.windowed());
        QCOMPARE(b.Text(), QStringLiteral("short"));
    }

    // The user scrolls a long lesson: the window follows to the end of the text and back, the top line
    // staying in place, and the selection is kept while the window is away from it. On the way down the
    // window starts at a line of the whole text, as it is laid out from its first line.
    void scrollingMovesTheWindow()
    {
        richtextbox b;
        showlike(b, true, QStringLiteral("Book Antiqua"));
        const QString text = joinedlines(150000);
        b.setText(text);
        const std::set<int> starts = linestarts(*b.document(), text);
        b.select(10, 1);
        QScrollBar* bar = b.verticalScrollBar();
        const auto top = [&] { return b.windowstart() + b.cursorForPosition(QPoint(0, 0)).position(); };
        int moves = 0;
        while (b.windowstart() + b.document()->characterCount() - 1 < b.length()) {
            const int was = b.windowstart();
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            const int before = top();
            QCoreApplication::processEvents();
            if (b.windowstart() != was) {
                ++moves;
                QCOMPARE(top(), before);
                QVERIFY2(starts.count(b.windowstart()), qPrintable(QString::number(b.windowstart())));
            }
            QVERIFY(moves < 1000);
        }
        QVERIFY(moves > 5);
        QCOMPARE(b.SelStart(), 10);
        QCOMPARE(b.SelText(), QString(text.at(10)));
        while (b.windowstart() > 0) {
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            QCoreApplication::processEvents();
        }
        QCOMPARE(b.SelStart(), 10);
        QCOMPARE(b.textCursor().selectionStart(), 10);
    }

    // A long text typed into a box: the box becomes windowed, the typed characters keep their colour and
    // underline outside the window, rubbing out goes back through the window's start, and a key typed
    // after scrolling away goes in at the caret.
    void longTypingKeepsItsLooks()
    {
        richtextbox b;
        showlike(b, false);
        const QColor red(255, 0, 0);
        QString typed;
        for (int i = 0; i < 1600; ++i) {
            const bool wrong = i % 37 == 5;
            b.setSelColor(wrong ? red : QColor(Qt::black));
            b.setSelUnderline(wrong);
            const char c = "abcdefgh "[i % 9];
            QTest::keyClick(&b, c);
            typed += QLatin1Char(c);
        }
        QVERIFY(b.windowed());
        QVERIFY(b.windowstart() > 0);
        QVERIFY(b.document()->characterCount() < 1200);
        QCOMPARE(b.Text(), typed);
        QCOMPARE(b.SelStart(), 1600);
        const auto looksright = [&] {
            const int from = b.windowstart();
            const int to = from + b.document()->characterCount() - 1;
            for (int i = from; i < to; ++i) {
                const bool wrong = i % 37 == 5;
                QCOMPARE(formatat(b, i).foreground().color(), wrong ? red : QColor(Qt::black));
                QCOMPARE(formatat(b, i).fontUnderline(), wrong);
            }
        };
        looksright();
        for (int i = 0; i < 1200; ++i)
            QTest::keyClick(&b, Qt::Key_Backspace);
        QCOMPARE(b.Text(), typed.left(400));
        QCOMPARE(b.SelStart(), 400);
        looksright();
        b.setSelStart(0);
        QCOMPARE(b.windowstart(), 0);
        looksright();
        b.setSelStart(400);
        for (int i = 0; i < 1000; ++i) {
            b.setSelColor(i % 37 == 5 ? red : QColor(Qt::black));
            b.setSelUnderline(i % 37 == 5);
            QTest::keyClick(&b, 'q');
        }
        QCOMPARE(b.length(), 1400);
        while (b.windowstart() > 0) {
            b.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
            QCoreApplication::processEvents();
        }
        QCOMPARE(b.SelStart(), 1400);
        QTest::keyClick(&b, 'z');
        QCOMPARE(b.Text(), typed.left(400) + QString(1000, 'q') + "z");
        b.clear();
        QVERIFY(!b.windowed());
        QCOMPARE(b.length(), 0);
    }

    // One long paragraph typed past two window moves, then rubbed out back across them: after every key
    // the box's lines break where those of the whole typed text do, and the caret's line stands where it
    // does in a box that holds the whole text, the scroll bar shown as there.
    void rubbingOutKeepsTheLinesOfTheWholeText()
    {
        richtextbox b;
        showlike(b, false);
        QTextEdit whole;
        whole.setFont(b.font());
        whole.document()->setDefaultFont(b.document()->defaultFont());
        whole.setFrameShape(QFrame::NoFrame);
        whole.resize(b.size());
        whole.show();
        QVERIFY(QTest::qWaitForWindowExposed(&whole));
        const QString text = joinedlines(950);
        for (QChar c : text) {
            QTest::keyClick(&b, c.toLatin1());
            QTest::keyClick(&whole, c.toLatin1());
        }
        QVERIFY(b.windowstart() > 0);
        for (int n = 0; n < 500; ++n) {
            const int was = b.windowstart();
            QTest::keyClick(&b, Qt::Key_Backspace);
            QTest::keyClick(&whole, Qt::Key_Backspace);
            const QString typed = text.left(949 - n);
            QCOMPARE(b.Text(), typed);
            const std::set<int> starts = linestarts(*b.document(), typed);
            const QTextBlock k = b.document()->firstBlock();
            b.document()->documentLayout()->blockBoundingRect(k);
            for (int i = 0; i < k.layout()->lineCount(); ++i) {
                const int at = b.windowstart() + k.layout()->lineAt(i).textStart();
                QVERIFY2(starts.count(at), qPrintable(QStringLiteral("%1 keys rubbed out, window %2 -> %3: a line starts at %4")
                                                          .arg(n + 1).arg(was).arg(b.windowstart()).arg(at)));
            }
            QCOMPARE(b.cursorRect().top(), whole.cursorRect().top());
            QCOMPARE(b.verticalScrollBar()->isVisible(), whole.verticalScrollBar()->isVisible());
        }
    }
};

QTEST_MAIN(tst_richtextbox)
#include "tst_richtextbox.moc"

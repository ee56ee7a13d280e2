// The tests window typed into as a learner would: whole texts with right and wrong keys, the tests and
// texts moved through, the learner's own text and a text file, and what closing the window saves.
#include "app/windows.h"
#include "core/clssettings.h"
#include "core/frmalert.h"
#include "core/frminput.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "modules/frmadvanced.h"
#include "platform/appsetup.h"
#include "platform/graphbutton.h"
#include "platform/modal.h"
#include "platform/optionpicture.h"
#include "platform/richtextbox.h"
#include "platform/roundedbar.h"
#include "platform/soundplayer.h"
#include "platform/vberror.h"
#include "support/learnertext.h"
#include "support/testenv.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <map>
#include <memory>
#include <set>

using namespace shared;

namespace {

// A tests window on a temporary program folder: one user, the message and input boxes answered, the
// error box, sounds and the lesson clock recorded.
struct Fixture {
    TestFolder t;
    QStringList errors;
    QStringList alerts;
    int answer = 0; // 0 "OK", 1 "Cancel"
    QString input;  // typed into the input box
    QDateTime now{QDate(2026, 1, 5), QTime(10, 0, 0)};
    soundplayer::ScopedRecorder sounds;
    modal::ScopedResponder responder{[this](QDialog& d) {
        if (auto* box = dynamic_cast<frmalert*>(&d)) {
            alerts << alerttext;
            box->cmb_Click(answer);
        } else if (auto* in = dynamic_cast<frminput*>(&d)) {
            in->Text1->setText(input);
            in->cmb_Click(answer);
        }
    }};
    QPointer<frmadvanced> w;

    explicit Fixture(const std::map<int, QString>& fields = {})
    {
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
        lessonclock::setnow([this] { return now; });
        QStringList record;
        for (int f = 0; f < userfieldcount; ++f)
            record << (fields.count(f) ? fields.at(f) : userdefault(f));
        record[0] = QStringLiteral("Ann");
        t.write("user.bxt", record.join(',').toLatin1() + "\r\n");
        clssettings().readsettings();
        currentuser = QStringLiteral("0");
        t.copyfromprogram(QStringLiteral("art"));
        t.write("uscore/Ann.bxt", "");
    }
    ~Fixture()
    {
        delete w.data();
        seterrorboxhandler({});
        lessonclock::setnow({});
        modulehooks::choosefile = nullptr;
    }

    // "texts/test<n>.bxt" with these lines.
    void test(int n, const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& l : lines)
            bytes += l.toLatin1() + "\r\n";
        t.write(QStringLiteral("texts/test%1.bxt").arg(n), bytes);
    }

    frmadvanced* open()
    {
        w = new frmadvanced;
        showactive(w, w->rttype);
        return w;
    }

    void type(const QString& text)
    {
        typekeys(w->rttype, text);
    }
    void key(Qt::Key k) { QTest::keyClick(w->rttype, k); }
    int played(const char* file) const { return int(sounds.played.filter(QLatin1String(file)).size()); }
    // The colour of typed character `i` (0-based, in the whole typed text).
    QColor colourAt(int i) const
    {
        QTextCursor c(w->rttype->document());
        c.setPosition(i + 1 - w->rttype->windowstart());
        return c.charFormat().foreground().color();
    }
};

} // namespace

class tst_frmadvanced : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    void opensAtStoredTextWithLayoutLast()
    {
        Fixture f({{f_usercourse, "2"}, {f_userlesson, "1"}, {f_highlight, "0"}, {f_fontname, "Courier New"}});
        f.test(3, {"Pay 12.50 to J. Smith", "  Invoice 4411: 3 x 7.99 = 23.97  ", "Total due 310.00"});
        auto* w = f.open();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(w->comname->currentText(), QStringLiteral("Accounts"));
        QCOMPARE(w->lessontext, QStringLiteral("Invoice 4411: 3 x 7.99 = 23.97"));
        QCOMPARE(w->rtlesson->Text(), w->lessontext);
        QCOMPARE(w->lbllesson->text(), QStringLiteral("1 / 2"));
        QCOMPARE(w->lbllessonno->text(), QStringLiteral("1"));
        QCOMPARE(w->lbllswt->property("twips").toInt(), 950);
        QCOMPARE(w->rtlesson->HideSelection(), true);
        QCOMPARE(w->rttype->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(w->rtlesson->font().pointSize(), 18);
        QCOMPARE(w->rtlesson->size(), QSize(596, 256));
        QCOMPARE(w->rttype->size(), QSize(596, 256));
        QCOMPARE(w->picopt.size(), size_t(6));
        QCOMPARE(w->picopt[4]->toolTip(), QStringLiteral("To input text for test (F5)"));
        QCOMPARE(w->picopt[5]->toolTip(), QStringLiteral("Open Text File for test (F6)"));
        QVERIFY(!w->background.isNull());
        QVERIFY(!w->picopt[5]->imgopt.isNull() && !w->picopt[5]->imgopt1.isNull());
        // The window is the one the main window opens for this stage.
        std::unique_ptr<QWidget> other(createmodulewindow(QStringLiteral("frmadvanced")));
        QVERIFY(qobject_cast<frmadvanced*>(other.get()));
    }

    void wholeTextTypedRight()
    {
        Fixture f({{f_minspeed, "0"}, {f_highlight, "1"}});
        f.test(1, {"We go to sea.", "Next one here."});
        auto* w = f.open();
        f.type("We go to se");
        QCOMPARE(w->rtlesson->SelStart(), 11); // the next character stays highlighted
        QCOMPARE(w->rtlesson->SelLength(), 1);
        QCOMPARE(w->rtlesson->HideSelection(), false);
        f.now = f.now.addSecs(30);
        f.type("a.");
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(f.played("type.wav"), 13);
        QCOMPARE(w->lbltime->text(), QStringLiteral("00:00:30"));
        QCOMPARE(w->lblkeypm->text(), QStringLiteral("26.00"));
        QCOMPARE(w->lblwpm->text(), QStringLiteral("8.00"));
        QCOMPARE(w->lblaccu->text(), QStringLiteral("100 %"));
        QCOMPARE(w->lblerror->text(), QStringLiteral("0"));
        QCOMPARE(accuracylist, QStringLiteral("100"));
        QCOMPARE(speedlist, QStringLiteral("8"));
        QCOMPARE(errorlist, QString());
        QCOMPARE(current(userlesson), QStringLiteral("1"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("Next one here."));
        QCOMPARE(w->rttype->Text(), QString());
    }

    // A text file whose lines start with tabs, with "Move on error" off: Tab is typed and judged like any
    // other key (a wrong one too), the focus stays in the typing box, and the text finishes scored as any
    // other: the wrong Tab refused and not counted, then all right.
    void tabbedTextFileTypedToItsEnd()
    {
        Fixture f({{f_moveonerror, "0"}, {f_minspeed, "0"}});
        f.test(1, {"abcdefghij", "next"});
        f.t.write("tabbed.txt", "\tif x:\r\n\t\treturn\r\n");
        modulehooks::choosefile = [&](QWidget*, const QString&) { return f.t.path("tabbed.txt"); };
        auto* w = f.open();
        w->openfiles();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        const QString lesson = w->lessontext;
        QCOMPARE(lesson, QStringLiteral("\tif x:\t\treturn"));
        f.type("\ti\t");   // the second Tab is wrong: refused
        QCOMPARE(w->rttype->Text(), QStringLiteral("\ti"));
        QCOMPARE(f.played("wrong.wav"), 1);
        f.type(lesson.mid(2, lesson.size() - 3));
        QVERIFY(w->rttype->hasFocus());
        QCOMPARE(w->rttype->Text(), lesson.left(lesson.size() - 1));
        QCOMPARE(f.colourAt(6), QColor(Qt::black));
        f.now = f.now.addSecs(60);
        f.type(lesson.right(1));
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(f.played("wrong.wav"), 1);
        QCOMPARE(w->lblerror->text(), QStringLiteral("0"));
        QCOMPARE(w->lblaccu->text(), QStringLiteral("100 %"));
        QCOMPARE(accuracylist, QStringLiteral("100"));
        QCOMPARE(w->lblkeypm->text(), QStringLiteral("14.00"));
        QVERIFY(w->rttype->hasFocus());
    }

    void wrongKeys_data()
    {
        QTest::addColumn<QString>("moveonerror");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("errors");     // lblerror
        QTest::addColumn<QString>("accuracy");   // lblaccu
        QTest::addColumn<QString>("missed");     // errorlist
        QTest::addColumn<int>("wrongs");         // wrong-key sounds
        // "abcdefghij": positions 1 to 8 are examined, the last two never.
        QTest::newRow("move on: wrong keys go in") << "1" << "abXdEfghYZ" << "abXdEfghYZ" << "2" << "78 %" << "c,shift" << 4;
        QTest::newRow("move on: last two not examined") << "1" << "abcdefghYZ" << "abcdefghYZ" << "0" << "100 %" << "" << 2;
        QTest::newRow("move on: wrong blank") << "1" << "abcd fghij" << "abcd fghij" << "1" << "89 %" << "e" << 1;
        QTest::newRow("move off: wrong keys refused") << "0" << "abXcdefgYhij" << "abcdefghij" << "0" << "100 %" << "" << 2;
    }
    void wrongKeys()
    {
        QFETCH(QString, moveonerror);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, errors);
        QFETCH(QString, accuracy);
        QFETCH(QString, missed);
        QFETCH(int, wrongs);
        Fixture f({{f_moveonerror, moveonerror}, {f_minaccuracy, "0"}, {f_minspeed, "0"}});
        f.test(1, {"abcdefghij", "next"});
        auto* w = f.open();
        f.type(keys.left(keys.size() - 1));
        QCOMPARE(w->rttype->Text(), typed.left(typed.size() - 1));
        for (int i = 0; i < typed.size() - 1; ++i)
            QCOMPARE(f.colourAt(i), typed.at(i) == QChar(u"abcdefghij"[i]) ? QColor(Qt::black) : QColor(255, 0, 0));
        f.now = f.now.addSecs(60);
        f.type(keys.right(1));
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(f.played("wrong.wav"), wrongs);
        QCOMPARE(w->lblerror->text(), errors);
        QCOMPARE(w->lblaccu->text(), accuracy);
        QCOMPARE(w->errorcount, errors.toInt());
        QCOMPARE(errorlist, missed);
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("next")); // passed
    }

    // A text file run together into one long paragraph is typed like a short text: right keys black,
    // wrong keys red and underlined, the next character highlighted and the typing box no longer than the
    // lesson.
    void longTextTypedLikeShort_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << 1;
        QTest::newRow("400 lines, 31 K characters") << 400;
        QTest::newRow("6,000 lines, 500 K characters") << 6000;
    }
    void longTextTypedLikeShort()
    {
        QFETCH(int, lines);
        Fixture f({{f_highlight, "1"}, {f_moveonerror, "1"}, {f_minspeed, "0"}});
        f.test(1, {"abcdefghij", "next"});
        const QByteArray line = "The quick brown fox jumps over the lazy dog; pack my box with five dozen jugs.";
        QByteArray text;
        for (int i = 0; i < lines; ++i)
            text += line + "\r\n";
        f.t.write("long.txt", text);
        modulehooks::choosefile = [&](QWidget*, const QString&) { return f.t.path("long.txt"); };
        auto* w = f.open();
        w->openfiles();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        const QString lesson = w->lessontext;
        QVERIFY(lesson.size() >= lines * (line.size() - 1));
        QCOMPARE(w->rtlesson->length(), lesson.size());
        QCOMPARE(w->rtlesson->document()->blockCount(), 1);
        // A long text shows the lesson box's scroll bar, which still comes and goes with the text.
        QCOMPARE(w->rtlesson->verticalScrollBar()->isVisible(), lines > 1);
        QCOMPARE(w->rtlesson->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        f.type("The qx");
        QCOMPARE(w->rttype->Text(), QStringLiteral("The qx"));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.colourAt(i), QColor(Qt::black));
        QCOMPARE(f.colourAt(5), QColor(255, 0, 0));
        QTextCursor c(w->rttype->document());
        c.setPosition(6);
        QVERIFY(c.charFormat().fontUnderline());
        c.setPosition(5);
        QVERIFY(!c.charFormat().fontUnderline());
        QCOMPARE(w->rtlesson->SelStart(), 6);
        QCOMPARE(w->rtlesson->SelLength(), 1);
        QCOMPARE(w->rtlesson->SelText(), QString(lesson.at(6)));
        QCOMPARE(w->rttype->MaxLength(), lesson.size());
        QCOMPARE(f.played("wrong.wav"), 1);
        // Rubbed out and typed right, the typing goes on with the lesson.
        f.key(Qt::Key_Backspace);
        f.type("uick b");
        QCOMPARE(w->rttype->Text(), QStringLiteral("The quick b"));
        QCOMPARE(f.colourAt(5), QColor(Qt::black));
        QCOMPARE(w->rtlesson->SelStart(), 11);
        QCOMPARE(w->rtlesson->SelText(), QStringLiteral("r"));
        QCOMPARE(w->rtlesson->Text(), lesson);
        QCOMPARE(current(userlesson), QStringLiteral("0")); // not finished
        if (lines > 1) {
            // Deep into the text, where the typing box holds a window of it and the lesson box moves its
            // window on: a key is judged, coloured and highlighted as at the start.
            const int deep = 12280;
            w->rttype->setText(lesson.left(deep));
            w->rttype->setSelStart(deep);
            QVERIFY(w->rttype->windowed());
            f.type(lesson.mid(deep, 5) + "%");
            f.key(Qt::Key_Backspace);
            f.type(lesson.mid(deep + 5, 15));
            QCOMPARE(w->rttype->Text(), lesson.left(deep + 20));
            QVERIFY(w->rtlesson->windowstart() > 0);
            QCOMPARE(w->rtlesson->SelStart(), deep + 20);
            QCOMPARE(w->rtlesson->SelText(), QString(lesson.at(deep + 20)));
            QCOMPARE(f.colourAt(deep + 4), QColor(Qt::black));
            QCOMPARE(f.colourAt(deep + 5), QColor(Qt::black));
            QCOMPARE(f.played("wrong.wav"), 2);
            // The last key of the text finishes it, judged on the whole text: all right, or, for a text
            // longer than 32,767 characters, the overflow of the examination (reported by the result and
            // by the key release).
            w->rttype->setText(lesson.left(lesson.size() - 1));
            w->rttype->setSelStart(lesson.size());
            f.now = f.now.addSecs(600);
            f.type(lesson.right(1));
            if (lesson.size() <= 32767) {
                QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
                QCOMPARE(accuracylist, QStringLiteral("100"));
                QCOMPARE(w->lblerror->text(), QStringLiteral("0"));
                QCOMPARE(w->rttype->Text(), QString());
            } else {
                QCOMPARE(f.errors, (QStringList{"Overflow", "Overflow"}));
                QCOMPARE(accuracylist, QString());
            }
        }
        w->loadlesson(0);
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("abcdefghij"));
        QVERIFY(!w->rtlesson->verticalScrollBar()->isVisible());
    }

    // A text file of long tab-led lines, in Courier New and in a proportional font: from the first key on,
    // the typing box breaks the typed lines where the lesson box breaks the lesson's, although only the
    // lesson overflows its box (and shows its scroll bar), and still when the typing box overflows too.
    void typedLinesBreakWithTheLesson_data()
    {
        QTest::addColumn<QString>("font");
        QTest::newRow("Courier New") << "Courier New";
        QTest::newRow("Book Antiqua") << "Book Antiqua";
    }
    void typedLinesBreakWithTheLesson()
    {
        QFETCH(QString, font);
        Fixture f({{f_fontname, font}, {f_minspeed, "0"}});
        f.test(1, {"abcdefghij", "next"});
        QByteArray file;
        for (const QString& l : filelines(6000))
            file += "\t" + l.toLatin1() + "\r\n";
        f.t.write("licence.txt", file);
        modulehooks::choosefile = [&](QWidget*, const QString&) { return f.t.path("licence.txt"); };
        auto* w = f.open();
        w->openfiles();
        const QString lesson = w->lessontext;
        QVERIFY(w->rtlesson->verticalScrollBar()->isVisible());
        // Whole-text positions where a box's lines start, from `begin` up to `end`.
        const auto starts = [](richtextbox* b, int begin, int end) {
            QList<int> at;
            QTextDocument* d = b->document();
            for (QTextBlock k = d->begin(); k.isValid() && b->windowstart() + k.position() < end; k = k.next()) {
                d->documentLayout()->blockBoundingRect(k);
                for (int i = 0; i < k.layout()->lineCount(); ++i) {
                    const int s = b->windowstart() + k.position() + k.layout()->lineAt(i).textStart();
                    if (s >= begin && s < end)
                        at << s;
                }
            }
            return at;
        };
        int typed = 0;
        for (const int upto : {1, 200, 400, 700}) {
            f.type(lesson.mid(typed, upto - typed));
            typed = upto;
            QCOMPARE(w->rttype->Text(), lesson.left(typed));
            // The typed text's last line may end in part of a word that the lesson carries to the next
            // line: the lines are compared up to the start of that last line, from the first the typing
            // box holds.
            const int first = w->rttype->windowstart();
            const QList<int> typedstarts = starts(w->rttype, first, typed);
            QCOMPARE(typedstarts, starts(w->rtlesson, first, typedstarts.last() + 1));
            if (typed == 200)
                QVERIFY(!w->rttype->verticalScrollBar()->isVisible());
        }
        // Beside the shown scroll bar the lines fill the text area, no wider.
        QVERIFY(w->rttype->verticalScrollBar()->isVisible());
        QCOMPARE(w->rttype->document()->textWidth(), qreal(w->rttype->viewport()->width()));
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
    }

    // A text file typed on and on in the learner's font: the typing box holds a part of what is typed and
    // moves it on about once a screenful, each time to the start of a line of the typed text as the box
    // lays the whole of it out, so the typed lines keep their breaks.
    void typingBoxMovesOnOnceAScreen()
    {
        Fixture f({{f_fontname, "Book Antiqua"}, {f_minspeed, "0"}});
        f.test(1, {"abcdefghij", "next"});
        QByteArray file;
        for (const QString& l : filelines(20000))
            file += l.toLatin1() + "\r\n";
        f.t.write("long.txt", file);
        modulehooks::choosefile = [&](QWidget*, const QString&) { return f.t.path("long.txt"); };
        auto* w = f.open();
        w->openfiles();
        richtextbox* box = w->rttype;
        const QFont font = box->document()->defaultFont();
        QVERIFY(!QFontInfo(font).fixedPitch());
        const QString lesson = w->lessontext;
        const int keys = 6000;
        int moves = 0;
        for (int i = 0; i < keys; ++i) {
            const int was = box->windowstart();
            QTest::keyClick(box, lesson.at(i).toLatin1());
            if (box->windowstart() != was) {
                ++moves;
                const std::set<int> starts = linestarts(*box->document(), box->Text());
                QVERIFY2(starts.count(box->windowstart()), qPrintable(QStringLiteral("%1 keys: window at %2").arg(i + 1).arg(box->windowstart())));
            }
        }
        QCOMPARE(box->Text(), lesson.left(keys));
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        // A screenful: as many lines as the box shows, of the typed text's average line.
        const double lines = double(linestarts(*box->document(), box->Text()).size());
        const double screenful = keys / lines * (box->viewport()->height() / QFontMetrics(font).lineSpacing());
        qInfo("%d window moves over %d keys, a screenful of %.0f characters", moves, keys, screenful);
        QVERIFY(moves >= 2);
        QVERIFY2(moves <= 1.5 * keys / screenful, qPrintable(QString::number(moves)));
    }

    void belowMinimumRepeatsTheText()
    {
        Fixture f({{f_minaccuracy, "95"}, {f_minspeed, "0"}, {f_moveonerror, "1"}});
        f.test(1, {"one two three", "next"});
        auto* w = f.open();
        f.type("one twx thre");
        f.now = f.now.addSecs(60);
        f.type("e");
        QCOMPARE(f.alerts, QStringList{"Your Acurcy is less than your minimum accuracy setting"});
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("one two three"));
        QCOMPARE(w->rttype->Text(), QString());
        QCOMPARE(current(userlesson), QStringLiteral("0"));
        QCOMPARE(w->lblerror->text(), QStringLiteral("1"));
        QCOMPARE(accuracylist, QStringLiteral("92")); // (12 - 1) / 12
        QCOMPARE(speedlist, QStringLiteral("3"));
        QCOMPARE(errorlist, QStringLiteral("o"));
    }

    void movingThroughTextsAndTests()
    {
        Fixture f;
        f.test(1, {"s0", "s1", "s2"});
        f.test(4, {"int main() { return 0; }", "c1"});
        auto* w = f.open();
        // "<" at the first text and ">" at the last show nothing new; the typing box keeps the focus.
        f.type("s");
        w->cmbnav[0]->click();
        QCOMPARE(w->rttype->Text(), QStringLiteral("s"));
        QVERIFY(w->rttype->hasFocus());
        // Another test starts at its first text, without a question; the same test again does nothing.
        w->comname->setCurrentIndex(3);
        emit w->comname->activated(3);
        QCOMPARE(current(usercourse), QStringLiteral("3"));
        QCOMPARE(current(userlesson), QStringLiteral("0"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("int main() { return 0; }"));
        QCOMPARE(w->lbllesson->text(), QStringLiteral("0 / 1"));
        f.key(Qt::Key_PageDown);
        emit w->comname->activated(3);
        QCOMPARE(current(userlesson), QStringLiteral("1"));
        // A test whose file is missing: the message, the position moved, the old lines still shown.
        w->comname->setCurrentIndex(1);
        emit w->comname->activated(1);
        QCOMPARE(f.alerts, QStringList{"This test is not exists\r\nmay be some one deleted this file from your disk"});
        QCOMPARE(current(usercourse), QStringLiteral("1"));
        QCOMPARE(current(userlesson), QStringLiteral("0"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("int main() { return 0; }"));
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
    }

    void storedPositionBeyondTheTest()
    {
        Fixture f({{f_usercourse, "7"}, {f_userlesson, "40"}, {f_highlight, "0"}});
        f.test(1, {"first", "second"});
        auto* w = f.open();
        QCOMPARE(f.errors, QStringList{"Invalid property value"});
        QCOMPARE(w->comname->currentIndex(), 0);
        QCOMPARE(current(usercourse), QStringLiteral("0"));
        QCOMPARE(current(userlesson), QStringLiteral("0"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("first"));
        QVERIFY(w->rtlesson->HideSelection()); // the layout still applied
    }

    void grabWindow()
    {
        // The window as a learner sees it in the middle of a text (saved when VV_GRAB names a file).
        Fixture f({{f_minspeed, "0"}, {f_moveonerror, "1"}});
        f.t.copyfromprogram(QStringLiteral("texts"));
        auto* w = f.open();
        QString first = w->lessontext;
        first[6] = QLatin1Char('x');
        f.type(first.left(first.size() - 1));
        f.now = f.now.addSecs(48);
        f.type(first.right(1));
        QCOMPARE(w->lblerror->text(), QStringLiteral("1"));
        f.type(w->lessontext.left(9));
        f.type("q");
        const QImage shot = w->grab().toImage();
        if (qEnvironmentVariableIsSet("VV_GRAB"))
            shot.save(qEnvironmentVariable("VV_GRAB"));
        QCOMPARE(shot.size(), QSize(900, 600));
        QVERIFY(f.errors.isEmpty());
    }
};

QTEST_MAIN(tst_frmadvanced)
#include "tst_frmadvanced.moc"

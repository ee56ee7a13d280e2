// The numeric keypad window typed into as a learner would, on the keypad: whole lessons, Enter for the
// next lesson, wrong keys, the keypad picture and the finger guide.
#include "practicefixture.h"

#include "app/windows.h"
#include "keyboard/keyboardpicture.h"
#include "modules/frmnumeric.h"
#include "platform/appsetup.h"
#include "platform/art.h"
#include "platform/vbfunc.h"

#include <QComboBox>

using namespace shared;

namespace {

// The practice fixture's program folder and answered boxes, with a numeric window in place of the
// practice window.
struct NumericFixture : PracticeFixture {
    QPointer<frmnumeric> n;
    using PracticeFixture::PracticeFixture;
    ~NumericFixture() { delete n.data(); }

    frmnumeric* open()
    {
        n = new frmnumeric;
        n->show();
        QApplication::setActiveWindow(n);
        n->rttype->setFocus();
        (void)QTest::qWaitForWindowActive(n);
        return n;
    }
    // Types text on the keypad (Num Lock on): digits and signs with the keypad modifier.
    void pad(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(n->rttype, c.toLatin1(), Qt::KeypadModifier);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(n->rttype, k, m); }
    void enter() { key(Qt::Key_Enter, Qt::KeypadModifier); }

    KeyboardPicture::Printed printed() const
    {
        return n->pickey->printed().isEmpty() ? KeyboardPicture::Printed{} : n->pickey->printed().last();
    }
    QPoint marker() const { return n->imglt->pos(); }
    QColor colourAt(int i) const
    {
        QTextCursor c(n->rttype->document());
        c.setPosition(i + 1);
        return c.charFormat().foreground().color();
    }
};

QPoint twipsat(int x, int y)
{
    return {twips(x), twips(y)};
}

} // namespace

class tst_frmnumeric : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    void opensAtItsOwnDrillAndLesson()
    {
        NumericFixture f({{f_numericcourse, "2"}, {f_numericlesson, "1"}, {f_usercourse, "5"}, {f_userlesson, "7"}}, false);
        f.drill("numeric3", {"1+2", " 3.5*6 ", "9-8"});
        accuracylist = QStringLiteral("90");
        auto* w = qobject_cast<frmnumeric*>(createmodulewindow(QStringLiteral("frmnumeric")));
        QVERIFY(w);
        f.n = w;
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(w->comname->currentText(), QStringLiteral("Numeric 3"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("3.5*6"));
        QCOMPARE(w->lbllesson->text(), QStringLiteral("1 / 2"));
        QCOMPARE(w->lbllessonno->text(), QStringLiteral("1"));
        QCOMPARE(w->lbllswt->property("twips").toInt(), 950);
        QCOMPARE(w->rttype->MaxLength(), 6);
        QVERIFY(!w->lblenter->isVisibleTo(w));
        QCOMPARE(accuracylist, QString());
        // The first key and its finger: "3" with the ring finger.
        QCOMPARE(f.printed(), (KeyboardPicture::Printed{{95, 130}, "3"}));
        QCOMPARE(f.marker(), twipsat(1080, 380));
        // The stage's fields are not this window's.
        QCOMPARE(current(usercourse), QStringLiteral("5"));
        QCOMPARE(current(userlesson), QStringLiteral("7"));
        QCOMPARE(w->pickey->geometry(), QRect(688, 168, 158, 199));
        QCOMPARE(w->Picture2->geometry(), QRect(704, 376, 124, 124));
    }

    void wholeLessonOnTheKeypadWaitsForEnter()
    {
        NumericFixture f({{f_minspeed, "0"}}, false);
        f.drill("numeric1", {"12+3", "45", "6"});
        auto* w = f.open();
        // Key down shows the pressed key, key up the next key and its finger.
        QTest::keyPress(w->rttype, '1', Qt::KeypadModifier);
        QCOMPARE(f.printed(), (KeyboardPicture::Printed{{15, 130}, "1"}));
        QTest::keyRelease(w->rttype, '1', Qt::KeypadModifier);
        QCOMPARE(f.printed(), (KeyboardPicture::Printed{{55, 130}, "2"}));
        QCOMPARE(f.marker(), twipsat(840, 300));
        f.pad("2+");
        QCOMPARE(f.marker(), twipsat(1080, 380));
        QCOMPARE(w->lblkywt->property("twips").toInt(), 1267);
        f.now = f.now.addSecs(30);
        f.pad("3");
        QCOMPARE(w->lblkywt->property("twips").toInt(), 1900);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(f.played("type.wav"), 4);
        QCOMPARE(w->rttype->Text(), QStringLiteral("12+3"));
        QCOMPARE(w->lbltime->text(), QStringLiteral("00:00:30"));
        QCOMPARE(w->lblkeypm->text(), QStringLiteral("8.00"));
        QCOMPARE(w->lblwpm->text(), QStringLiteral("2.00"));
        QCOMPARE(w->lblaccu->text(), QStringLiteral("100 %"));
        // The lesson stays, with the keypad's Enter lit, until Enter.
        QVERIFY(w->lblenter->isVisibleTo(w));
        QCOMPARE(f.printed(), (KeyboardPicture::Printed{{128, 150}, "Rtn"}));
        QCOMPARE(current(numericlesson), QStringLiteral("0"));
        // More releases record nothing more, and Enter stays lit.
        f.key(Qt::Key_Shift);
        f.pad("9");
        QCOMPARE(accuracylist, QStringLiteral("100"));
        QCOMPARE(speedlist, QStringLiteral("2"));
        QCOMPARE(f.printed(), (KeyboardPicture::Printed{{128, 150}, "Rtn"}));
        QVERIFY(f.alerts.isEmpty());
        // Enter sounds as a wrong key and shows the next lesson.
        const int wrongs = f.played("wrong.wav");
        f.enter();
        QCOMPARE(f.played("wrong.wav"), wrongs + 1);
        QCOMPARE(current(numericlesson), QStringLiteral("1"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("45"));
        QCOMPARE(w->rttype->Text(), QString());
        QVERIFY(!w->lblenter->isVisibleTo(w));
        QCOMPARE(f.printed(), (KeyboardPicture::Printed{{15, 90}, "4"}));
    }

    void enterMovesOnAtAnyTime()
    {
        NumericFixture f({{f_moveonerror, "1"}, {f_minspeed, "0"}}, false);
        f.drill("numeric1", {"123", "456", "789"});
        auto* w = f.open();
        // Mid-lesson: the next lesson, no result.
        f.pad("12");
        f.enter();
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("456"));
        QCOMPARE(accuracylist, QString());
        QCOMPARE(f.played("wrong.wav"), 1);
        f.key(Qt::Key_Return); // the main keyboard's Enter alike
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("789"));
        // At the last lesson nothing moves, and Enter never puts a line break in the typing box.
        f.enter();
        f.pad("7");
        f.enter();
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("789"));
        QCOMPARE(w->rttype->Text(), QStringLiteral("7"));
        QCOMPARE(current(numericlesson), QStringLiteral("2"));
        // The last lesson finished: Enter keeps it and records it no second time.
        f.now = f.now.addSecs(10);
        f.pad("89");
        QCOMPARE(accuracylist, QStringLiteral("100"));
        f.enter();
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("789"));
        QVERIFY(w->lblenter->isVisibleTo(w));
        QCOMPARE(accuracylist, QStringLiteral("100"));
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
    }

    void wrongKeys_data()
    {
        QTest::addColumn<QString>("moveonerror");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("red");
        QTest::newRow("move on: wrong key goes in") << "1" << "1x3" << ".r.";
        QTest::newRow("move off: wrong key refused") << "0" << "13" << "..";
    }
    void wrongKeys()
    {
        QFETCH(QString, moveonerror);
        QFETCH(QString, typed);
        QFETCH(QString, red);
        NumericFixture f({{f_moveonerror, moveonerror}}, false);
        f.drill("numeric1", {"1234", "next"});
        auto* w = f.open();
        f.pad("1");
        QTest::keyClick(w->rttype, Qt::Key_X); // a letter, expected "2"
        if (moveonerror == "0")
            f.pad("2"); // the refused key's place is asked again
        f.pad("3");
        QCOMPARE(w->rttype->Text(), moveonerror == "0" ? QStringLiteral("123") : typed);
        for (int i = 0; i < red.size(); ++i)
            QCOMPARE(f.colourAt(i), red.at(i) == 'r' ? QColor(255, 0, 0) : QColor(Qt::black));
        QCOMPARE(f.played("wrong.wav"), 1);
    }

    void belowMinimumRepeatsTheLesson()
    {
        NumericFixture f({{f_minaccuracy, "90"}, {f_minspeed, "0"}, {f_numericlesson, "1"}}, false);
        f.drill("numeric1", {"0", "1234567890", "next"});
        auto* w = f.open();
        // One error among the eight examined characters, one in the last two that is not examined.
        f.pad("1234+678");
        f.now = f.now.addSecs(60);
        f.pad("*0");
        QCOMPARE(f.alerts, QStringList{"Your Acurcy is less than your minimum accuracy setting"});
        QCOMPARE(w->lblaccu->text(), QStringLiteral("89 %")); // (9 - 1) / 9
        QCOMPARE(accuracylist, QStringLiteral("89"));
        QCOMPARE(speedlist, QStringLiteral("1"));
        QCOMPARE(errorlist, QStringLiteral("5"));
        // The same lesson again, not waiting for Enter.
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("1234567890"));
        QCOMPARE(w->rttype->Text(), QString());
        QVERIFY(!w->lblenter->isVisibleTo(w));
        QCOMPARE(current(numericlesson), QStringLiteral("1"));
    }

    // The failed lesson's box closed by the keypad's Enter, as the window has taught: the box answers at the
    // press, and the release that follows in the typing box is not this window's Enter for the next lesson.
    void enterClosesTheFailedLessonsBoxOnce()
    {
        NumericFixture f({{f_minaccuracy, "90"}, {f_minspeed, "0"}, {f_numericlesson, "1"}}, false);
        f.drill("numeric1", {"0", "1234567890", "next"});
        bool closed = false;
        modal::ScopedResponder byenter([&](QDialog& d) {
            auto* box = qobject_cast<frmalert*>(&d);
            QVERIFY(box);
            f.alerts << alerttext;
            QApplication::setActiveWindow(box);
            QTRY_VERIFY(box->cmb[0]->hasFocus());
            QTest::keyPress(box->cmb[0], Qt::Key_Enter, Qt::KeypadModifier);
            closed = !box->isVisible();
        });
        auto* w = f.open();
        f.pad("1234+678");
        f.now = f.now.addSecs(60);
        f.pad("*0");
        QCOMPARE(f.alerts, QStringList{"Your Acurcy is less than your minimum accuracy setting"});
        QVERIFY2(closed, "the box stayed open after Enter on its focused button");
        QTest::keyRelease(w->rttype, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(current(numericlesson), QStringLiteral("1"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("1234567890"));
        QCOMPARE(f.played("wrong.wav"), 2);   // the two wrong keys; the release sounds nothing
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
    }

    void keypadKeysLightTheirCells_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("label"); // empty: nothing lit
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QString>("picture");
        QTest::newRow("keypad 1") << int(Qt::Key_1) << true << "1" << QPoint(0, 120) << "keypad-k38";
        QTest::newRow("keypad 0, wide") << int(Qt::Key_0) << true << "0" << QPoint(0, 160) << "keypad-k78";
        QTest::newRow("keypad +, tall") << int(Qt::Key_Plus) << true << "+" << QPoint(120, 40) << "keypad-k86";
        QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << true << "*" << QPoint(80, 0) << "keypad-k38";
        QTest::newRow("keypad /") << int(Qt::Key_Slash) << true << "/" << QPoint(40, 0) << "keypad-k38";
        QTest::newRow("keypad .") << int(Qt::Key_Period) << true << "." << QPoint(80, 160) << "keypad-k38";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << "Rtn" << QPoint(120, 120) << "keypad-k86";
        QTest::newRow("Num Lock") << int(Qt::Key_NumLock) << false << "Num" << QPoint(0, 0) << "keypad-k38";
        // Num Lock off: the keypad's 0 sends Insert, its point Delete.
        QTest::newRow("Num Lock off: Insert") << int(Qt::Key_Insert) << true << "-" << QPoint(120, 0) << "keypad-k38";
        QTest::newRow("Num Lock off: Delete") << int(Qt::Key_Delete) << true << "." << QPoint(80, 160) << "keypad-k38";
        QTest::newRow("Num Lock off: Home") << int(Qt::Key_Home) << true << "" << QPoint() << "";
        QTest::newRow("main keyboard 7") << int(Qt::Key_7) << false << "7" << QPoint(0, 40) << "keypad-k38";
        QTest::newRow("main keyboard minus") << int(Qt::Key_Minus) << false << "" << QPoint() << "";
    }
    void keypadKeysLightTheirCells()
    {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(QString, label);
        QFETCH(QPoint, cell);
        QFETCH(QString, picture);
        NumericFixture f({}, false);
        f.drill("numeric1", {"12", "34"});
        auto* w = f.open();
        QTest::keyPress(w->rttype, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        const QImage canvas = w->pickey->canvas();
        if (label.isEmpty()) {
            QVERIFY(w->pickey->printed().isEmpty());
            QCOMPARE(canvas, w->pickey->picture());
            return;
        }
        QCOMPARE(w->pickey->printed().size(), 1);
        QCOMPARE(f.printed().text, label);
        // The pressed-key picture is copied whole onto the cell (away from the label).
        const QImage pressed = artimage(picture);
        QVERIFY(!pressed.isNull());
        for (const QPoint p : {QPoint(2, 30), QPoint(pressed.width() - 4, pressed.height() / 2), QPoint(30, 3)})
            QCOMPARE(QColor(canvas.pixel(cell + p)), QColor(pressed.pixel(p)));
    }

    void fingerMarkerForKeypadKeys()
    {
        NumericFixture f({}, false);
        f.drill("numeric1", {"7x", "5x", "3x", ".x", "-x", "0x", "ax"});
        auto* w = f.open();
        const QPoint places[] = {twipsat(570, 370), twipsat(840, 300), twipsat(1080, 380), twipsat(1080, 380),
                                 twipsat(1230, 620), twipsat(570, 370)};
        for (const QPoint& place : places) {
            QCOMPARE(f.marker(), place);
            f.key(Qt::Key_PageDown);
        }
        // A character outside the keypad leaves the dot where it stood, shown.
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("ax"));
        QCOMPARE(f.marker(), twipsat(570, 370));
        QVERIFY(w->imglt->isVisibleTo(w));
        // The next key for the wide 0 and the tall +: the green pictures, the character printed.
        f.key(Qt::Key_PageUp);
        QCOMPARE(f.printed(), (KeyboardPicture::Printed{{30, 170}, "0"}));
        QCOMPARE(QColor(w->pickey->canvas().pixel(60, 195)), QColor(artimage("keypad-k781").pixel(60, 35)));
    }

    void layoutAfterTheOptionsWindow()
    {
        NumericFixture f({{f_fingerpreview, "1"}}, false);
        f.drill("numeric1", {"123", "456"});
        auto* w = f.open();
        QVERIFY(w->imglt->isVisibleTo(w));
        modulehooks::options = [] {
            current(fingerpreview) = "0";
            current(highlight) = "0";
            current(fontname) = "Courier New";
            current(keyboardcourse) = "1";
        };
        w->picopt_Click(1);
        modulehooks::options = nullptr;
        QVERIFY(!w->imglt->isVisibleTo(w));
        QVERIFY(w->rtlesson->HideSelection());
        QCOMPARE(w->rttype->font().family(), QStringLiteral("Courier New"));
        QVERIFY(w->rttype->hasFocus());
        // Typing does not bring the marker back; the next lesson shown does.
        f.pad("1");
        QVERIFY(!w->imglt->isVisibleTo(w));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("123"));
        f.key(Qt::Key_PageDown);
        QVERIFY(w->imglt->isVisibleTo(w));
        QCOMPARE(f.marker(), twipsat(570, 370));
        QVERIFY(f.errors.isEmpty());
    }

    void drillsAndNavigation()
    {
        NumericFixture f({{f_numericlesson, "1"}}, false);
        f.drill("numeric1", {"a0", "a1", "a2"});
        f.drill("numeric2", {"b0", "b1"});
        auto* w = f.open();
        // Choosing the current drill does nothing.
        w->comname_Click();
        QCOMPARE(current(numericlesson), QStringLiteral("1"));
        // Another drill starts at its lesson 0, without a question.
        w->comname->setCurrentIndex(1);
        w->comname_Click();
        QVERIFY(f.alerts.isEmpty());
        QCOMPARE(current(numericcourse), QStringLiteral("1"));
        QCOMPARE(current(numericlesson), QStringLiteral("0"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("b0"));
        // "<" at the first lesson and ">" at the last change nothing; the focus goes back to typing.
        QTest::mouseClick(w->cmbnav[0], Qt::LeftButton);
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("b0"));
        QVERIFY(w->rttype->hasFocus());
        QTest::mouseClick(w->cmbnav[1], Qt::LeftButton);
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("b1"));
        QTest::mouseClick(w->cmbnav[1], Qt::LeftButton);
        QCOMPARE(current(numericlesson), QStringLiteral("1"));
        QVERIFY(w->rttype->hasFocus());
        // A missing drill file: its message; the list held stays.
        w->comname->setCurrentIndex(3);
        w->comname_Click();
        QCOMPARE(f.alerts, QStringList{"This numeric text is not exists\r\nmay be some one deleted this file from your disk"});
        QCOMPARE(current(numericcourse), QStringLiteral("3"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("b0"));
    }

    void ownTextEndsTheWaitForEnter()
    {
        // A finished lesson waits for Enter; an own text or a text file in its place waits no more, and
        // once typed it waits for Enter in turn.
        NumericFixture f({{f_minspeed, "0"}}, false);
        f.drill("numeric1", {"11", "22"});
        auto* w = f.open();
        f.pad("1");
        f.now = f.now.addSecs(5);
        f.pad("1");
        QVERIFY(w->lblenter->isVisibleTo(w));
        f.input = "4";
        w->inputs();
        QCOMPARE(w->lessontext, QStringLiteral("4 4 4 4 4 4"));
        QVERIFY(!w->lblenter->isVisibleTo(w));
        f.t.write("sums.bxt", "1+2\r\n3\r\n");
        modulehooks::choosefile = [&](QWidget*, const QString&) { return f.t.path("sums.bxt"); };
        w->openfiles();
        modulehooks::choosefile = nullptr;
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("1+23"));
        QCOMPARE(w->lbllesson->text(), QStringLiteral("0 / 1"));
        f.pad("1+2");
        f.now = f.now.addSecs(6);
        f.pad("3");
        QCOMPARE(accuracylist, QStringLiteral("100,100"));
        QVERIFY(w->lblenter->isVisibleTo(w));
        f.enter();
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("22"));
    }

    void badStoredPositions_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("error");
        QTest::newRow("drill beyond the list") << "9" << "0" << "Invalid property value";
        QTest::newRow("lesson beyond the drill") << "0" << "7" << "Subscript out of range";
        QTest::newRow("lesson no number") << "0" << "x" << "Type mismatch";
    }
    void badStoredPositions()
    {
        QFETCH(QString, course);
        QFETCH(QString, lesson);
        QFETCH(QString, error);
        NumericFixture f({{f_numericcourse, course}, {f_numericlesson, lesson}}, false);
        f.drill("numeric1", {"12", "34"});
        f.drill("numeric", {"99", "88"});
        auto* w = f.open();
        QCOMPARE(f.errors, QStringList{error});
        QCOMPARE(w->comname->currentIndex(), 0);
        QCOMPARE(current(numericcourse), QStringLiteral("0"));
        QCOMPARE(current(numericlesson), QStringLiteral("0"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("12"));
    }

    void windowLooksFinished()
    {
        NumericFixture f({{f_minspeed, "0"}}, false);
        f.t.copyfromprogram(QStringLiteral("texts"));
        auto* w = f.open();
        QVERIFY(!w->background.isNull());
        QVERIFY(!w->picopt[0]->imgopt1.isNull());
        QVERIFY(!w->pickey->picture().isNull());
        const QString text = w->rtlesson->Text();
        f.pad(text.left(text.size() - 1));
        f.now = f.now.addSecs(20);
        f.pad(text.right(1));
        QVERIFY(w->lblenter->isVisibleTo(w));
        if (qEnvironmentVariableIsSet("VV_GRAB"))
            w->grab().save(qEnvironmentVariable("VV_GRAB"));
    }
};

QTEST_MAIN(tst_frmnumeric)
#include "tst_frmnumeric.moc"

// The practice window typed into as a learner would: whole lessons with right and wrong keys.
#include "practicefixture.h"

#include "platform/appsetup.h"

#include "keyboard/clslayout.h"
#include "keyboard/keyboardpicture.h"
#include "platform/vbfunc.h"

#include "core/clshelp.h"

#include <QComboBox>

using namespace shared;

// Drives the practice window through key presses, key releases, mouse clicks and direct handler
// calls, then compares its boxes, bars, sounds and recorded results with expected values. A test
// builds a PracticeFixture from stored settings, writes drill files where it needs them, and opens
// the window last, because opening reads both. The fixture also collects errors, message boxes and
// played sounds, and its clock moves only when a test changes f.now, so times and speeds come out
// exact. A key press shows the pressed key; its release moves the keyboard picture to the next key
// and, at the end of a lesson, brings the result. The settings, the result lists and the
// modulehooks are shared state outside the window, so hooks set by a test are cleared again in
// that test.
class tst_frmtype : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the test slots, so the application is set up before the
    // first window is built.
    void initTestCase() { appsetup::setup(*qApp); }

    // Drill and lesson are stored as indices from 0, so course 1 is the second drill and lesson 2
    // the third line of its file. The spaces around that line are dropped before it is shown.
    void opensAtStoredLesson()
    {
        PracticeFixture f({{f_usercourse, "1"}, {f_userlesson, "2"}});
        f.drill("home", {"asdf", "jkl;", " fdsa jkl ", "last"});
        auto* w = f.open();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(w->comname->currentIndex(), 1);
        QCOMPARE(w->comname->currentText(), QStringLiteral("HomeKeys-Qwerty"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("fdsa jkl"));
        QCOMPARE(w->lessontext, QStringLiteral("fdsa jkl"));
        // The second figure is the last index, not the count: four lines give "2 / 3".
        QCOMPARE(w->lbllesson->text(), QStringLiteral("2 / 3"));
        QCOMPARE(w->lbllessonno->text(), QStringLiteral("2"));
        // The lesson bar is 1900 twips wide when full. Lesson 2 of last index 3 gives 1900 * 2 / 3
        // = 1266.67, rounded to 1267.
        QCOMPARE(w->lbllswt->property("twips").toInt(), 1267);
        // The typing box takes one character more than the lesson holds: 8 + 1 = 9.
        QCOMPARE(w->rttype->MaxLength(), 9);
        QCOMPARE(activeform.data(), static_cast<QWidget*>(w));
    }

    // The minimum speed of 0 lets the lesson pass at any speed, so the window goes on to the next
    // one by itself. The clock is moved before the last key because the result is worked out when
    // that key completes the text.
    void rightKeysPassTheLesson()
    {
        PracticeFixture f({{f_minspeed, "0"}});
        f.drill("qwerty", {"ab cd", "next one"});
        auto* w = f.open();
        f.type("ab c");
        // The typing bar counts steps between characters: four of five typed gives three of four
        // steps, so it is full only at the last character.
        QCOMPARE(w->lblkywt->property("twips").toInt(), 1425); // 1900 / 4 * 3
        f.now = f.now.addSecs(30);
        f.type("d");
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(f.played("type.wav"), 5);
        QCOMPARE(f.played("wrong.wav"), 0);
        // The result of the finished lesson, then the next lesson.
        QCOMPARE(w->lbltime->text(), QStringLiteral("00:00:30"));
        // Five keys in half a minute make 10 keys a minute. Words are counted by the spaces
        // between them, so "ab cd" is two words and gives 4 words a minute.
        QCOMPARE(w->lblkeypm->text(), QStringLiteral("10.00"));
        QCOMPARE(w->lblwpm->text(), QStringLiteral("4.00"));
        QCOMPARE(w->lblaccu->text(), QStringLiteral("100 %"));
        QCOMPARE(accuracylist, QStringLiteral("100"));
        QCOMPARE(speedlist, QStringLiteral("4"));
        // With no wrong key, nothing is added to the error list, while accuracy and speed each get
        // one entry.
        QCOMPARE(errorlist, QString());
        QVERIFY(f.alerts.isEmpty());
        QCOMPARE(current(userlesson), QStringLiteral("1"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("next one"));
        QCOMPARE(w->rttype->Text(), QString());
        // Loading the next lesson empties the typing bar along with the typing box.
        QCOMPARE(w->lblkywt->property("twips").toInt(), 0);
    }

    // Each row gives the keys pressed, the text that should remain, one colour mark for each
    // remaining character, and the number of wrong-key sounds. A refused key leaves no character
    // and so no mark, but it still counts as a wrong sound.
    void typedColoursAndRefusal_data()
    {
        QTest::addColumn<QString>("moveonerror");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("red");   // 'r' red and underlined, '.' black
        QTest::addColumn<int>("wrongs");
        QTest::newRow("move on: wrong key goes in") << "1" << "axc" << "axc" << ".r." << 1;
        QTest::newRow("move off: wrong key refused") << "0" << "axbc" << "abc" << "..." << 1;
        // Refusal does not apply to the first character: the wrong "x" stays in red even with
        // move-on switched off, and "b" is then right in second place.
        QTest::newRow("move off: first key accepted") << "0" << "xb" << "xb" << "r." << 1;
        QTest::newRow("case error") << "1" << "aBc" << "aBc" << ".r." << 1;
        // The wrong "x" is removed by Backspace, so no red remains. Four keys give one wrong sound
        // and three right ones, Backspace being one of the three.
        QTest::newRow("backspace is right") << "1" << "ax\bb" << "ab" << ".." << 1;
    }
    void typedColoursAndRefusal()
    {
        // QFETCH finds a column by the variable's name, so name and type must match those given to
        // addColumn in the data slot.
        QFETCH(QString, moveonerror);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, red);
        QFETCH(int, wrongs);
        PracticeFixture f({{f_moveonerror, moveonerror}});
        // The lesson is longer than any row types, so no row finishes it and the typed text stays
        // in the box for checking.
        f.drill("qwerty", {"abcdef", "next"});
        auto* w = f.open();
        for (QChar c : keys) {
            if (c == '\b')
                f.key(Qt::Key_Backspace);
            else
                f.type(QString(c));
        }
        QCOMPARE(w->rttype->Text(), typed);
        for (int i = 0; i < typed.size(); ++i) {
            const bool r = red.at(i) == 'r';
            QCOMPARE(f.colourAt(i), r ? QColor(255, 0, 0) : QColor(Qt::black));
            QCOMPARE(f.underlineAt(i), r);
        }
        QCOMPARE(f.played("wrong.wav"), wrongs);
        // Each key sounds once, as right or as wrong, so the two counts add up to the number of
        // keys.
        QCOMPARE(f.played("type.wav"), keys.size() - wrongs);
        // The next character is highlighted in the lesson box.
        QCOMPARE(w->rtlesson->SelStart(), w->rttype->SelStart());
        QCOMPARE(w->rtlesson->SelLength(), 1);
    }

    // A capital typed small and a small letter typed as a capital both count as errors. The result
    // is still shown and recorded, but the same lesson comes back with an empty typing box.
    void caseErrorsBelowMinimumRepeatTheLesson()
    {
        PracticeFixture f({{f_minaccuracy, "90"}, {f_minspeed, "0"}});
        f.drill("qwerty", {"Abcdefghijk", "next"});
        auto* w = f.open();
        // The wrong places are the first character, "a" for "A", and the fifth, "E" for "e".
        f.type("abcdEfghij");
        f.now = f.now.addSecs(60);
        f.type("k");
        QCOMPARE(f.alerts, QStringList{"Your Acurcy is less than your minimum accuracy setting"});
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("Abcdefghijk"));
        QCOMPARE(w->rttype->Text(), QString());
        QCOMPARE(current(userlesson), QStringLiteral("0"));
        // Two case errors of eleven: (10 - 2) / 10.
        QCOMPARE(w->lblaccu->text(), QStringLiteral("80 %"));
        QCOMPARE(accuracylist, QStringLiteral("80"));
        // The text has no space, so it is one word in 60 seconds.
        QCOMPARE(speedlist, QStringLiteral("1"));
        // A case error is listed as "shift", once for each occurrence, and not as the letter.
        QCOMPARE(errorlist, QStringLiteral("shift,shift"));
    }

    // Drill 0 is the Qwerty drill and 6 the Dvorak one; keyboard "0" is Qwerty and "1" Dvorak.
    // Answer 0 is OK and 1 is Cancel. Where no question is expected the answer goes unused, so the
    // last row moves to drill 2 even with Cancel prepared.
    void drillQuestions_data()
    {
        QTest::addColumn<QString>("keyboard");
        QTest::addColumn<int>("course");
        QTest::addColumn<int>("choose");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("after");
        const QString qwerty = "Your selected keyboard is QWERTY\r\nDo you want to select Dvorak lesson for Qwerty keyboard?";
        const QString dvorak = "Your selected keyboard is DVORAK\r\nDo you want to select Qwerty lesson for Dvorak keyboard?";
        QTest::newRow("qwerty, dvorak drill, ok") << "0" << 0 << 6 << 0 << qwerty << 6;
        QTest::newRow("qwerty, dvorak drill, cancel") << "0" << 0 << 6 << 1 << qwerty << 0;
        QTest::newRow("qwerty, other drill") << "0" << 0 << 3 << 0 << QString() << 3;
        QTest::newRow("dvorak, qwerty drill, cancel") << "1" << 6 << 2 << 1 << dvorak << 6;
        QTest::newRow("dvorak, qwerty drill, ok") << "1" << 6 << 2 << 0 << dvorak << 2;
        QTest::newRow("keyboard 2 asks nothing") << "2" << 6 << 2 << 1 << QString() << 2;
    }
    void drillQuestions()
    {
        QFETCH(QString, keyboard);
        QFETCH(int, course);
        QFETCH(int, choose);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(int, after);
        // Starting at lesson 1 makes a change of drill visible, since a new drill begins at lesson
        // 0 while a cancelled one must keep lesson 1.
        PracticeFixture f({{f_keyboardcourse, keyboard}, {f_usercourse, QString::number(course)}, {f_userlesson, "1"}});
        // The files are written in the order of the drill list, and each lesson ends in its own
        // number as a word, so the text shown tells which lesson was loaded.
        for (const char* d : {"qwerty", "home", "lower", "upper", "number", "caps", "dvorak"})
            f.drill(d, {QString(d) + " zero", QString(d) + " one"});
        auto* w = f.open();
        f.answer = answer;
        w->comname->setCurrentIndex(choose);
        w->comname_Click();
        QCOMPARE(f.alerts, question.isEmpty() ? QStringList() : QStringList{question});
        // After Cancel the list must return to the old drill, or it would name a drill that is not
        // the one being typed.
        QCOMPARE(w->comname->currentIndex(), after);
        QCOMPARE(current(usercourse), QString::number(after));
        const bool changed = after != course;
        QCOMPARE(current(userlesson), changed ? QStringLiteral("0") : QStringLiteral("1"));
        QVERIFY(w->rtlesson->Text().endsWith(changed ? "zero" : "one"));
    }

    // Loading the drill again would put the lesson back to 0, so the unchanged 1 shows that
    // nothing was loaded.
    void sameDrillDoesNothing()
    {
        PracticeFixture f({{f_userlesson, "1"}});
        f.drill("qwerty", {"a0", "a1"});
        auto* w = f.open();
        w->comname_Click();
        QVERIFY(f.alerts.isEmpty());
        QCOMPARE(current(userlesson), QStringLiteral("1"));
    }

    // With the Dvorak keyboard, the stored drill 2 is replaced by drill 6 at lesson 0 while the
    // window opens. No question is asked here, unlike when the learner picks a drill from the
    // list.
    void layoutKeepsDrillInLineWithKeyboard()
    {
        PracticeFixture f({{f_keyboardcourse, "1"}, {f_usercourse, "2"}, {f_userlesson, "1"}});
        f.drill("lower", {"l0", "l1"});
        f.drill("dvorak", {"d0", "d1"});
        auto* w = f.open();
        QVERIFY(f.alerts.isEmpty());
        QCOMPARE(w->comname->currentIndex(), 6);
        QCOMPARE(current(usercourse), QStringLiteral("6"));
        QCOMPARE(current(userlesson), QStringLiteral("0"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("d0"));
        // Back to Qwerty in the options window: the Qwerty drill at lesson 0 when it closes.
        modulehooks::options = [] { current(keyboardcourse) = "0"; current(highlight) = "0"; };
        // Option picture 1 runs the options hook and then applies the layout again, which is when
        // the changed keyboard and highlight settings take effect.
        w->picopt_Click(1);
        modulehooks::options = nullptr;
        QCOMPARE(current(usercourse), QStringLiteral("0"));
        // No Qwerty drill file here: its message, and lesson 0 of the list still held.
        QCOMPARE(f.alerts, QStringList{"This lesson is not exists\r\nmay be some one deleted this file from your disk"});
        // The stored drill is already 0, but the text still comes from the Dvorak list, because a
        // failed load does not replace the list in memory.
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("d0"));
        QVERIFY(w->rtlesson->HideSelection());
        QVERIFY(w->rttype->hasFocus());
    }

    // Follows one lesson key by key. With move-on off, a wrong key after the first must not
    // advance the picture, and Backspace must take it one step back.
    void keyboardAndFingerFollowTheLesson()
    {
        PracticeFixture f({{f_moveonerror, "0"}});
        f.drill("qwerty", {"ak l", "next"});
        auto* w = f.open();
        const QPoint a = keyboard::slot(46), k = keyboard::slot(56), l = keyboard::slot(57);
        QCOMPARE(a, QPoint(70, 80)); // the UK Qwerty table
        auto printed = [w] { return w->pickey->printed().isEmpty() ? KeyboardPicture::Printed{} : w->pickey->printed().last(); };
        QCOMPARE(printed(), (KeyboardPicture::Printed{a + QPoint(15, 10), "a"}));
        QVERIFY(w->imglt->isVisibleTo(w) && !w->imgrt->isVisibleTo(w));
        // Key down shows the pressed key, key up the next one and its finger.
        QTest::keyPress(w->rttype, 'a');
        // The pressed key is printed as a capital and the key to be typed next as the lesson's own
        // character, so "A" and "a" at one place tell the two states apart.
        QCOMPARE(printed(), (KeyboardPicture::Printed{a + QPoint(15, 10), "A"}));
        QTest::keyRelease(w->rttype, 'a');
        QCOMPARE(printed(), (KeyboardPicture::Printed{k + QPoint(15, 10), "k"}));
        QVERIFY(!w->imglt->isVisibleTo(w) && w->imgrt->isVisibleTo(w));
        QCOMPARE(w->imgrt->pos(), QPoint(twips(840), twips(300)));
        // A refused wrong key leaves the next key where it was.
        f.type("x");
        QCOMPARE(w->rttype->Text(), QStringLiteral("a"));
        QCOMPARE(printed(), (KeyboardPicture::Printed{k + QPoint(15, 10), "k"}));
        f.type("k");
        QCOMPARE(w->imglt->pos(), QPoint(twips(1440), twips(900))); // the space: left thumb
        f.key(Qt::Key_Backspace);
        QCOMPARE(printed(), (KeyboardPicture::Printed{k + QPoint(15, 10), "k"}));
        Q_UNUSED(l);
    }

    // The preview settings govern what happens while typing, not the loading of a lesson.
    void previewsOff()
    {
        PracticeFixture f({{f_keypreview, "0"}, {f_fingerpreview, "0"}, {f_highlight, "0"}, {f_showpressedkey, "0"}});
        f.drill("qwerty", {"ab", "next"});
        auto* w = f.open();
        // A lesson load shows its first key and a finger whatever the previews say.
        QCOMPARE(w->pickey->printed().size(), 1);
        QVERIFY(w->rtlesson->HideSelection());
        f.type("a");
        QCOMPARE(w->pickey->printed().size(), 1);
        // The print is still the small "a" from loading: neither the pressed "A" nor the next key
        // "b" has replaced it.
        QCOMPARE(w->pickey->printed().first().text, QStringLiteral("a"));
        // The layout step after the options window takes them away again.
        w->picopt_Click(1);
        QVERIFY(w->pickey->printed().isEmpty());
        QVERIFY(!w->imglt->isVisibleTo(w) && !w->imgrt->isVisibleTo(w));
    }

    void windowCarriesItsPictures()
    {
        PracticeFixture f;
        f.drill("qwerty", {"asdf jkl; asdf jkl;", "next"});
        auto* w = f.open();
        // The last key is wrong, since "k" is expected, so the picture taken shows right and wrong
        // typing together.
        f.type("asdf jx");
        const QImage shot = w->grab().toImage();
        if (qEnvironmentVariableIsSet("VV_GRAB"))
            shot.save(qEnvironmentVariable("VV_GRAB"));
        QVERIFY(!w->background.isNull());
        QVERIFY(!w->picopt[0]->imgopt1.isNull() && !w->picopt[0]->imgopt.isNull());
        QCOMPARE(w->pickey->size(), QSize(588, 198));
    }

    // The hooks stand in for the windows and menus and write their names to one list, so a single
    // comparison checks both what opened and in what order.
    void windowKeysAndOptionPictures()
    {
        PracticeFixture f({{f_focussound, "1"}});
        f.drill("qwerty", {"ab", "cd"});
        auto* w = f.open();
        QStringList opened;
        // Only the part of the help target after the last slash is kept, so the result does not
        // depend on the folder the program runs from.
        ScopedHelpBackend help([&](const QString& target, int, qint32) { opened << "help " + target.section('/', -1); });
        modulehooks::options = [&] { opened << "options"; current(highlight) = "0"; };
        modulehooks::progress = [&] { opened << "progress"; };
        modulehooks::basicoptionsmenu = [&](moduleframe&) { opened << "basic options menu"; };
        modulehooks::insertmenu = [&](moduleframe&) { opened << "insert menu"; };
        f.key(Qt::Key_F1);
        f.key(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(w->rtlesson->HideSelection()); // the layout applied again after the options window
        QVERIFY(w->rttype->hasFocus());
        f.key(Qt::Key_F3);
        f.key(Qt::Key_F12);
        // Four keys were pressed but three entries are expected, so one of the keys must reach
        // none of the recorders.
        QCOMPARE(opened, (QStringList{"help RodidiRuro.chm>MyWindow", "options", "progress"}));
        // An option picture acts on the Space key's release, not on Enter; taking the focus sounds.
        opened.clear();
        // Earlier sounds are cleared so that the count below belongs to the focus change alone.
        f.sounds.played.clear();
        w->picopt[2]->setFocus();
        QCOMPARE(f.played("ting.wav"), 1);
        QTest::keyPress(w->picopt[2], Qt::Key_Space);
        QVERIFY(opened.isEmpty());
        QTest::keyRelease(w->picopt[2], Qt::Key_Space);
        QTest::keyClick(w->picopt[2], Qt::Key_Return);
        // One entry after Space and Return together shows that Return added none.
        QCOMPARE(opened, QStringList{"progress"});
        // Right clicks: the Basic Options menu on the window, the Insert menu on the lesson box.
        opened.clear();
        QTest::mouseClick(w, Qt::RightButton, {}, QPoint(450, 590));
        QTest::mouseClick(w->rtlesson->viewport(), Qt::RightButton);
        QCOMPARE(opened, (QStringList{"basic options menu", "insert menu"}));
        // The hooks hold references to the local list, so they must be cleared before it goes out
        // of scope; a later call would write to a destroyed object.
        modulehooks::options = nullptr;
        modulehooks::progress = nullptr;
        modulehooks::basicoptionsmenu = nullptr;
        modulehooks::insertmenu = nullptr;
        QVERIFY(f.errors.isEmpty());
    }

    // 3900 seconds are 65 minutes, so the hour must be carried into both the time and the speed.
    // Two words in 65 minutes are 0.0308 a minute, shown as ".03" without a leading zero and
    // recorded as the whole number 0.
    void wholeHoursCount()
    {
        PracticeFixture f({{f_minspeed, "0"}});
        f.drill("qwerty", {"ab cd", "next"});
        auto* w = f.open();
        f.type("ab c");
        f.now = f.now.addSecs(3900);
        f.type("d");
        QCOMPARE(w->lbltime->text(), QStringLiteral("01:05:00"));
        QCOMPARE(w->lblwpm->text(), QStringLiteral(".03"));
        QCOMPARE(speedlist, QStringLiteral("0"));
    }

    // Whatever is wrong with the stored position, the window reports it and falls back to lesson 0
    // of the first drill.
    void badInputKeepsTheWindowUsable_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("course beyond the drills") << "9" << "0" << "Invalid property value" << "q0";
        QTest::newRow("lesson beyond the drill") << "0" << "7" << "Subscript out of range" << "q0";
        QTest::newRow("lesson no number") << "0" << "x" << "Type mismatch" << "q0";
        QTest::newRow("course no number") << "" << "0" << "Type mismatch" << "q0";
    }
    void badInputKeepsTheWindowUsable()
    {
        QFETCH(QString, course);
        QFETCH(QString, lesson);
        QFETCH(QString, error);
        QFETCH(QString, shown);
        PracticeFixture f({{f_usercourse, course}, {f_userlesson, lesson}, {f_minspeed, "0"}});
        if (course.isEmpty())
            current(usercourse) = "";
        f.drill("qwerty", {"q0", "q1"});
        auto* w = f.open();
        // Only the presence of the expected message is checked, so further errors during opening
        // are allowed here.
        QVERIFY(f.errors.contains(error));
        QCOMPARE(w->rtlesson->Text(), shown);
        QCOMPARE(current(userlesson), QStringLiteral("0"));
        f.errors.clear();
        // Typing the short lesson to its end shows that the window really works after the error:
        // it must report nothing new and move on to "q1".
        f.type("q");
        f.now = f.now.addSecs(3);
        f.type("0");
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("q1"));
    }

    // The drill file missing: the window opens over its error box, which the learner closes with Return.
    // The release of that Return reaches the typing box, which does nothing with it: no result of the
    // empty lesson, no speed message.
    void releaseOfTheKeyThatClosedTheErrorBox()
    {
        // No drill file is written, so opening has to report a problem. The minimum of 10 matters
        // because an empty lesson judged by mistake would fall below it and bring up the speed
        // message.
        PracticeFixture f({{f_minspeed, "10"}});
        auto* w = f.open();
        QVERIFY(!f.errors.isEmpty() || !f.alerts.isEmpty());
        // Messages from opening are cleared so that anything found below comes from the key
        // release.
        f.errors.clear();
        f.alerts.clear();
        QTest::keyRelease(w->rttype, Qt::Key_Return);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(f.alerts, QStringList());
        QCOMPARE(accuracylist, QString());
    }

    void shortFilesAndLessons()
    {
        // A one-line drill: its lesson is shown with a full bar, and neither button moves.
        PracticeFixture f({{f_minspeed, "0"}});
        f.drill("qwerty", {"only"});
        auto* w = f.open();
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(w->lbllesson->text(), QStringLiteral("0 / 0"));
        // With a single line the last index is 0, so the bar cannot be a share of it and is shown
        // full.
        QCOMPARE(w->lbllswt->property("twips").toInt(), 1900);
        f.key(Qt::Key_PageDown);
        f.key(Qt::Key_PageUp);
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("only"));

        // A lesson of one character: the accuracy cannot be worked out; the error box, once.
        f.drill("home", {"a", "b"});
        w->comname->setCurrentIndex(1);
        w->comname_Click();
        // Press and release are sent apart so that the clock can move between them; with one
        // character, the same key both starts and ends the lesson.
        QTest::keyPress(w->rttype, 'a');
        f.now = f.now.addSecs(2);
        QTest::keyRelease(w->rttype, 'a');
        f.key(Qt::Key_Shift);
        QCOMPARE(f.errors, (QStringList{"Overflow", "Overflow"}));
        // The accuracy divides by the length less one, which is 0 here, so the calculation fails
        // before a result is recorded.
        QCOMPARE(accuracylist, QString());
        f.key(Qt::Key_PageDown);
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("b"));

        // A missing drill file: its message; the list held before stays.
        f.errors.clear();
        w->comname->setCurrentIndex(2);
        w->comname_Click();
        QCOMPARE(f.alerts, QStringList{"This lesson is not exists\r\nmay be some one deleted this file from your disk"});
        // The held list is shown from its lesson 0 again, so "a" replaces the "b" reached before,
        // although the stored drill is already the missing one.
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("a"));
        QCOMPARE(current(usercourse), QStringLiteral("2"));
    }

    // The Dvorak keyboard with drill 2 would normally be changed to drill 6. Here the layout step
    // fails on the missing picture before it gets that far, so the stored drill and its text
    // remain.
    void missingKeyboardPicture()
    {
        PracticeFixture f({{f_keyboardcourse, "1"}, {f_usercourse, "2"}}, false);
        f.drill("lower", {"l0", "l1"});
        auto* w = f.open();
        QCOMPARE(f.errors, QStringList{"File not found"});
        // The drill is not forced on that call; the window still works.
        QCOMPARE(current(usercourse), QStringLiteral("2"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("l0"));
    }

    // Two bad settings fail at different moments: the keyboard while the window opens, the key
    // sound when a key is typed. The list is cleared between them so that each comparison sees one
    // error.
    void settingsThatAreNoNumber()
    {
        PracticeFixture f({{f_keysound, "x"}, {f_keyboardcourse, "?"}});
        f.drill("qwerty", {"ab", "cd"});
        auto* w = f.open();
        QCOMPARE(f.errors, QStringList{"Type mismatch"}); // the layout step
        f.errors.clear();
        f.type("a");
        QCOMPARE(f.errors, QStringList{"Type mismatch"}); // the key sound, the key still typed
        QCOMPARE(w->rttype->Text(), QStringLiteral("a"));
    }
};

// QTEST_MAIN creates the application object before the slots run, which initTestCase relies on
// through qApp. The moc file is included because the class with Q_OBJECT is defined in a source
// file, and Qt Test finds the slots through that generated code.
QTEST_MAIN(tst_frmtype)
#include "tst_frmtype.moc"

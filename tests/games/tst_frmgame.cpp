// The game window used as a player would: choosing game and level, the option pictures (pause and resume
// on the real timers), typing at the targets, the "play again?" box, and closing.
#include "core/clshelp.h"
#include "core/clssettings.h"
#include "core/frmalert.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "games/frmgame.h"
#include "modules/typingengine.h"
#include "platform/appsetup.h"
#include "platform/modal.h"
#include "platform/optionpicture.h"
#include "platform/richtextbox.h"
#include "platform/soundplayer.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTextBlock>
#include <QtTest>
#include <map>

using namespace shared;

// A real game window for one user, Ann, on a temporary folder. The constructor prepares files and
// settings, open() shows the window, and message boxes are answered without a person. A test can
// still change files between the two steps.
struct GameWindow {
    TestFolder t;
    QStringList errors, alerts;
    // The button index pressed on each alert; "Cancel" unless a test sets another before the box
    // appears.
    int answer = 1; // 0 "OK", 1 "Cancel"
    soundplayer::ScopedRecorder sounds;
    // Runs in place of a person at a modal dialog. The text is noted before the click, and a
    // dialog that is not a frmalert is left unanswered here.
    modal::ScopedResponder responder{[this](QDialog& d) {
        if (auto* box = dynamic_cast<frmalert*>(&d)) {
            alerts << alerttext;
            box->cmb_Click(answer);
        }
    }};
    // Closing lets the window delete itself; the pointer then turns null, and the destructor's
    // delete does nothing.
    QPointer<frmgame> w;
    QWidget main;

    // The fields map a field's index to its value, and the rest take their defaults:
    // {{f_gamecourse, "2"}} changes the chosen game alone.
    explicit GameWindow(const std::map<int, QString>& fields = {})
    {
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
        QStringList record;
        // The record is joined with commas in index order, so a value holding a comma would shift
        // the fields after it.
        for (int f = 0; f < userfieldcount; ++f)
            record << (fields.count(f) ? fields.at(f) : userdefault(f));
        // Set after the loop, so the name is Ann whatever the test passed for field 0, and it
        // matches the score file written below.
        record[0] = QStringLiteral("Ann");
        t.write("user.bxt", record.join(',').toLatin1() + "\r\n");
        // Must follow the writing of user.bxt, which holds the fields the test chose.
        clssettings().readsettings();
        currentuser = QStringLiteral("0");
        t.copyfromprogram(QStringLiteral("art"));
        t.copyfromprogram(QStringLiteral("game"));
        // A single word, so a test knows what to type. The space after it yields a second, empty
        // entry in gamewords.
        t.write("texts/game.bxt", "cat \r\n");
        t.write("uscore/Ann.bxt", "");
        mainform = &main;
    }
    ~GameWindow()
    {
        // The window goes first, while the main window, the responder and the error handler are
        // still there for anything it does on its way out.
        delete w.data();
        seterrorboxhandler({});
        // Tests set these hooks to lambdas over their own local variables, so none may remain for
        // the next test.
        modulehooks::options = nullptr;
        modulehooks::progress = nullptr;
    }
    // Apart from the constructor so that a test can prepare more first, as
    // missingWordFileSaysSoOnce does by removing the word file. The window is made active because
    // the focus checks need an active window.
    frmgame* open()
    {
        w = new frmgame;
        w->show();
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitForWindowActive(w);
        return w;
    }
    // Compares all three timers exactly, so a timer that runs when it should not fails the check
    // just as a stopped one does.
    bool running(bool t1, bool t2, bool t3) const
    {
        return w->Timer1.isActive() == t1 && w->Timer2.isActive() == t2 && w->Timer3.isActive() == t3;
    }
    // A cursor's charFormat() is that of the character before it, hence the + 1: for character 0
    // the cursor stands at position 1.
    QTextCharFormat charAt(int i) const
    {
        QTextCursor c(w->rttype->document());
        c.setPosition(i + 1);
        return c.charFormat();
    }
};

class tst_frmgame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    // The stored game is selected and its words are loaded, yet no timer runs, the labels are
    // empty and the field is black until the player starts.
    void opensWithNoGameRunning()
    {
        GameWindow g({{f_gamecourse, "2"}});
        auto* w = g.open();
        QVERIFY2(g.errors.isEmpty(), qPrintable(g.errors.join('|')));
        QCOMPARE(w->comname->currentText(), QStringLiteral("Bombers"));
        QCOMPARE(current(gamecourse), QStringLiteral("2"));
        QVERIFY(g.running(false, false, false));
        QCOMPARE(w->lbllesson->text(), QString());
        QCOMPARE(w->lblaccu->text(), QString());
        QCOMPARE(w->logic.pic.image.pixel(300, 200), qRgb(0, 0, 0));
        QCOMPARE(w->logic.gamewords, (QStringList{"cat", ""}));
        QCOMPARE(activeform.data(), static_cast<QWidget*>(w));
        // The tests below press them by index: 0 progress, 1 help, 2 close, 3 options, 4 start, 5
        // pause and resume, 6 stop.
        QCOMPARE(w->picopt.size(), size_t(7));
        QCOMPARE(w->size(), QSize(900, 600));
    }

    // A missing word file is reported once, by its own message, when the window opens.
    void missingWordFileSaysSoOnce()
    {
        GameWindow g;
        // This list is global and may still hold words read by an earlier test, so it is emptied
        // along with the file before the window opens.
        gamelines.clear();
        QFile::remove(g.t.path(QStringLiteral("texts/game.bxt")));
        g.open();
        QCOMPARE(g.alerts, QStringList{QStringLiteral("This Game text is not exists\r\nmay be some one deleted this file from your disk")});
        QVERIFY2(g.errors.isEmpty(), qPrintable(g.errors.join('|')));
        QVERIFY(g.w->logic.gamewords.isEmpty());
    }

    // Button 0 lowers the level and button 1 raises it, within 0 to 2. A press that changes the
    // level also starts the game, and only then does Timer1 get that level's interval: from 1 up
    // to 2 gives 10 ms, from 2 down to 1 gives 75 ms. At either end nothing starts and the
    // interval stays at 50, even at level 2.
    void levelButtons_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("t1");
        QTest::newRow("< at 0") << "0" << 0 << "0" << false << 50;
        QTest::newRow("> at 0") << "0" << 1 << "1" << true << 75;
        QTest::newRow("> at 1") << "1" << 1 << "2" << true << 10;
        QTest::newRow("> at 2") << "2" << 1 << "2" << false << 50;
        QTest::newRow("< at 2") << "2" << 0 << "1" << true << 75;
    }
    void levelButtons()
    {
        QFETCH(QString, level);
        QFETCH(int, button);
        QFETCH(QString, stored);
        QFETCH(bool, started);
        QFETCH(int, t1);
        GameWindow g({{f_gamelevel, level}});
        auto* w = g.open();
        QTest::mouseClick(w->cmbnav[button], Qt::LeftButton);
        QCOMPARE(current(gamelevel), stored);
        QCOMPARE(w->Timer1.isActive(), started);
        QCOMPARE(w->Timer1.interval(), t1);
        // Both labels show the level even when the press could not change it.
        QCOMPARE(w->lbllesson->text(), stored);
        QCOMPARE(w->lbllessonno->text(), stored);
        // The click must not keep the focus on the button, or the player's next letters would miss
        // the typing box.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->rttype));
    }

    void choosingAGame()
    {
        GameWindow g;
        auto* w = g.open();
        w->picopt_Click(4);
        QVERIFY(g.running(true, false, false));
        // The game shown: nothing happens.
        w->comname->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it itself.
        emit w->comname->activated(0);
        QCOMPARE(current(gamecourse), QStringLiteral("0"));
        // Another game: stored and started at once.
        w->comname->setCurrentIndex(3);
        emit w->comname->activated(3);
        QCOMPARE(current(gamecourse), QStringLiteral("3"));
        // Game 0 ran on Timer1 alone; game 3 needs Timer2 as well, so this also shows that the
        // timers were set anew for the game chosen.
        QVERIFY(g.running(true, true, false));
        QCOMPARE(w->Timer2.interval(), 5000);
        QCOMPARE(w->logic.balloonalive[0], 1);
        QVERIFY(g.errors.isEmpty());
    }

    // With "Move on error" off, each wrong key adds one wrong.wav and leaves the text alone: after
    // c, x, A and Enter the count is 3 and the box still holds "c". The right letters then go on
    // from there to the hit.
    void typingAtTheDuck()
    {
        GameWindow g({{f_moveonerror, "0"}});
        auto* w = g.open();
        QTest::mouseClick(w->picopt[4], Qt::LeftButton);
        QCOMPARE(w->logic.gameword, QStringLiteral("cat"));
        QTest::keyClick(w->rttype, 'c');
        QTest::keyClick(w->rttype, 'x');   // wrong: refused with "Move on error" off
        QCOMPARE(w->rttype->Text(), QStringLiteral("c"));
        QCOMPARE(g.sounds.played.filter("wrong.wav").size(), 1);
        QTest::keyClick(w->rttype, 'A', Qt::ShiftModifier); // case counts
        QCOMPARE(g.sounds.played.filter("wrong.wav").size(), 2);
        QTest::keyClick(w->rttype, Qt::Key_Return);         // Enter is judged like any key
        QCOMPARE(g.sounds.played.filter("wrong.wav").size(), 3);
        QCOMPARE(w->rttype->Text(), QStringLiteral("c"));
        QTest::keyClick(w->rttype, 'a');
        // Character 1 is the a typed after three refused keys; their error colour must not carry
        // over to it.
        QCOMPARE(g.charAt(1).foreground().color(), QColor(Qt::black));
        QTest::keyClick(w->rttype, 't');
        // The hit: score, sound, the box emptied, the next duck after Timer2.
        QCOMPARE(w->lblaccu->text(), QStringLiteral("100"));
        QCOMPARE(g.sounds.played.filter("bomb1.wav").size(), 1);
        QCOMPARE(w->rttype->Text(), QString());
        QVERIFY(g.running(false, true, false));
        // Timer2 is still waiting, so there is no duck to hit: the same word typed again must not
        // score a second time.
        for (char c : {'c', 'a', 't'})
            QTest::keyClick(w->rttype, c);
        QCOMPARE(w->lblaccu->text(), QStringLiteral("100"));
    }

    // No field is passed, so this relies on the default record having "Move on error" on.
    void wrongKeyGoesInWithMoveOnError()
    {
        GameWindow g;
        auto* w = g.open();
        w->picopt_Click(4);
        QTest::keyClick(w->rttype, 'x');
        QCOMPARE(w->rttype->Text(), QStringLiteral("x"));
        QCOMPARE(g.charAt(0).foreground().color(), QColor(255, 0, 0));
        QVERIFY(g.charAt(0).fontUnderline());
        QTest::keyClick(w->rttype, Qt::Key_Return);   // a wrong key as well: red, underlined, sounded
        QCOMPARE(g.sounds.played.filter("wrong.wav").size(), 2);
        QCOMPARE(w->rttype->Text(), QStringLiteral("x\n"));
        // The line break shows no glyph of its own, so its format is read at the caret through the
        // box's selection properties.
        QCOMPARE(w->rttype->SelColor(), QColor(255, 0, 0));
        QVERIFY(w->rttype->SelUnderline());
    }

    // Pause holds every timer, on the real clock too (nothing on the field moves), and the second press
    // lets go of exactly the timers that ran: for Bombers the planes' two; after a duck is shot only the
    // wait for the next one. Stop ends the game, its score left shown.
    void pauseResumesTheRunningTimers_data()
    {
        // The columns t1 and t2 are the timers expected both before the pause and after the
        // resume; Timer3 is off in both rows.
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("shootduck");
        QTest::addColumn<bool>("t1");
        QTest::addColumn<bool>("t2");
        QTest::newRow("Bombers") << "3" << false << true << true;
        QTest::newRow("Duckling, a duck shot") << "0" << true << false << true;
    }
    void pauseResumesTheRunningTimers()
    {
        QFETCH(QString, game);
        QFETCH(bool, shootduck);
        QFETCH(bool, t1);
        QFETCH(bool, t2);
        GameWindow g({{f_gamecourse, game}});
        auto* w = g.open();
        w->picopt_Click(4);
        // Typing the whole word hits the duck, which stops Timer1 and leaves Timer2 counting down
        // to the next one.
        if (shootduck)
            for (char c : {'c', 'a', 't'})
                QTest::keyClick(w->rttype, c);
        QVERIFY(g.running(t1, t2, false));
        w->picopt_Click(5);
        QVERIFY(g.running(false, false, false));
        // A copy of its own, so that later painting on the field cannot change what it is compared
        // with.
        const QImage still = w->logic.pic.image.copy();
        // qWait keeps the event loop going, so a timer that had stayed active could fire and
        // repaint the field.
        QTest::qWait(250);
        QCOMPARE(w->logic.pic.image, still);
        w->picopt_Click(5);
        QVERIFY(g.running(t1, t2, false));
        // A score put in by hand and carried to the label by sync(): as it is not empty, a Stop
        // that cleared the label would be noticed.
        w->logic.lblaccu = QStringLiteral("70");
        w->sync();
        w->picopt_Click(6);
        QVERIFY(g.running(false, false, false));
        QCOMPARE(w->lblaccu->text(), QStringLiteral("70"));
        // Stop wipes the field to black although the score stays.
        QCOMPARE(w->logic.pic.image.pixel(300, 100), qRgb(0, 0, 0));
        QVERIFY2(g.errors.isEmpty(), qPrintable(g.errors.join('|')));
    }

    // Started by its picture as the learner starts it, each game runs on the window's own timers: its first
    // target keeps moving, step after step, with nothing but the clock driving it.
    void realTimersMoveTheTargets_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<int>("step");   // how far the target moves at a tick
        QTest::newRow("Duckling: the duck rises") << "0" << 5;
        QTest::newRow("Invaders: the first invader goes right") << "1" << 3;
        QTest::newRow("Bombers: the plane flies in") << "2" << 3;
        QTest::newRow("Baloones: the balloon sinks") << "3" << 3;
    }
    // Waits until the target has moved three steps from its start: 15 for the duck, which moves 5
    // a tick, and 9 for the others, which move 3. The two axes are added up without sign, so the
    // same check serves a target that rises, sinks or flies sideways.
    void realTimersMoveTheTargets()
    {
        QFETCH(QString, game);
        QFETCH(int, step);
        GameWindow g({{f_gamecourse, game}});
        auto* w = g.open();
        const gamelogic& l = w->logic;
        // Where the target is now, read afresh from the game at each call; games 1 to 3 keep
        // several targets, and the first one stands for them.
        auto place = [&] {
            switch (game.toInt()) {
            case 0: return QPoint(l.duckx, l.ducky);
            case 1: return QPoint(l.invx.at(0), l.invy.at(0));
            case 2: return QPoint(l.planex.at(0), l.planey.at(0));
            default: return QPoint(l.balloonx.at(0), l.balloony.at(0));
            }
        };
        QTest::mouseClick(w->picopt[4], Qt::LeftButton);
        // Taken after the click, so that putting the target in its first place does not count as
        // movement.
        const QPoint start = place();
        // Three steps at least, however busy the machine: the timer ticks on, not once.
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(place().x() - start.x()) + qAbs(place().y() - start.y()) >= 3 * step,
                                  qPrintable(QStringLiteral("the first target stays near (%1, %2): now (%3, %4)")
                                                 .arg(start.x()).arg(start.y()).arg(place().x()).arg(place().y())),
                                  10000);
        QVERIFY2(g.errors.isEmpty(), qPrintable(g.errors.join('|')));
        QVERIFY(g.alerts.isEmpty());
    }

    void lostGameAsksToPlayAgain_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << 0;
        QTest::newRow("Cancel") << 1;
    }
    // The loss is forced rather than played: the score is set far down and one tick is called by
    // hand. The responder answers the box within that call, so the outcome can be checked as soon
    // as it returns.
    void lostGameAsksToPlayAgain()
    {
        QFETCH(int, answer);
        GameWindow g({{f_gamecourse, "3"}});
        g.answer = answer;
        auto* w = g.open();
        w->picopt_Click(4);
        w->logic.score = -100;
        w->Timer1_Timer();
        QCOMPARE(g.alerts, QStringList{"Game is Finished\r\nDo you want to play again?"});
        QCOMPARE(alerticon, 1);
        QCOMPARE(alertbuttons, 1);
        // "OK" starts a new game, so Timer1 runs again; after "Cancel" it stays stopped.
        QCOMPARE(w->Timer1.isActive(), answer == 0);
    }

    // The progress, help and options pictures stop a game before they open their window.
    void optionPicturesStopTheGame_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("opened");
        QTest::newRow("progress") << 0 << "progress";
        QTest::newRow("help") << 1 << "help";
        QTest::newRow("options") << 3 << "options";
    }
    // Looks at the timers at the very moment the other window would open, since checking only
    // afterwards could not tell a game stopped before from one stopped too late.
    void optionPicturesStopTheGame()
    {
        QFETCH(int, picture);
        QFETCH(QString, opened);
        GameWindow g({{f_gamecourse, "3"}});
        QStringList seen;
        // Starts as true so that the test cannot pass on a hook that was never called.
        bool runningthen = true;
        auto note = [&](const QString& what) {
            seen << what;
            runningthen = g.w->Timer1.isActive() || g.w->Timer2.isActive() || g.w->Timer3.isActive();
        };
        modulehooks::options = [&] { note("options"); };
        modulehooks::progress = [&] { note("progress"); };
        // Takes the help request in place of a real help viewer, for as long as this object lives.
        ScopedHelpBackend help([&](const QString&, int, qint32) { note("help"); });
        auto* w = g.open();
        w->picopt_Click(4);
        QVERIFY(g.running(true, true, false));
        w->picopt_Click(picture);
        QCOMPARE(seen, QStringList{opened});
        QVERIFY(!runningthen);
        // The game is not taken up again when the other window is done; it stays stopped.
        QVERIFY(g.running(false, false, false));
        QVERIFY2(g.errors.isEmpty(), qPrintable(g.errors.join('|')));
    }

    // F2 and F11 must neither open the options nor close the window while the player types.
    void noShortcutKeys()
    {
        GameWindow g;
        QStringList opened;
        modulehooks::options = [&] { opened << "options"; };
        auto* w = g.open();
        QTest::keyClick(w->rttype, Qt::Key_F2);
        QTest::keyClick(w->rttype, Qt::Key_F11);
        QVERIFY(opened.isEmpty());
        QVERIFY(w->isVisible());
    }

    void closingSavesAndShowsTheMainWindow_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("close picture") << true;
        QTest::newRow("close button") << false;
    }
    // Both ways of closing must save the settings, bring back the main window and get rid of the
    // game window.
    void closingSavesAndShowsTheMainWindow()
    {
        QFETCH(bool, picture);
        GameWindow g;
        auto* w = g.open();
        // Raises the level from its default to 1, which gives closing a changed setting to save
        // and a running game to end.
        QTest::mouseClick(w->cmbnav[1], Qt::LeftButton);
        QVERIFY(w->Timer1.isActive());
        if (picture)
            w->picopt_Click(2);
        else
            w->cmbcontrol_Click(2);
        // The fixture never shows this widget itself, so it is visible only if closing showed it.
        QVERIFY(g.main.isVisible());
        QVERIFY(g.t.read("user.bxt").split(',').at(f_gamelevel) == "1");
        QVERIFY(g.errors.isEmpty());
        // The window is not deleted within the click but later, from the event loop, which
        // QTRY_VERIFY keeps running until the pointer is null.
        QTRY_VERIFY(g.w.isNull());
    }
};

// Creates the application object before any test runs; initTestCase hands it to appsetup.
QTEST_MAIN(tst_frmgame)
#include "tst_frmgame.moc"

// The four games driven tick by tick, with scripted random numbers and a fixed clock.
#include "gamefixture.h"

#include "platform/vbfunc.h"

using namespace shared;

namespace {
const QString finished = QStringLiteral("Game is Finished\r\nDo you want to play again?");
const QString won = QStringLiteral("You won the game\r\nDo you want to play again?");
const QString bomb = QStringLiteral("\\game\\bomb1.wav");

// Duckling: 22 bush columns of the 61-pixel fixture bush, then the duck's word and x.
void startduck(GameFixture& f, double word, double x)
{
    // The numbers queued here must match the draws in count and order. With a 61-pixel bush the
    // columns step by 30 from -50, so the 22nd stands at 580. One number too few or too many would
    // shift the word and the x that follow.
    for (int i = 0; i < 22; ++i)
        f.random({0.5});
    f.random({word, x});
    f.g.start();
}

void startinvaders(GameFixture& f)
{
    // One number for each of the nine invaders picks its word. With the four words of the fixture
    // 0.3, 0.5 and 0.99 give "dog", "sun" and "fish", and 0 gives "cat".
    f.random({0, 0.3, 0.5, 0.99, 0, 0, 0, 0, 0});
    f.g.start();
}

// Bombers: one plane, word / y / side.
void spawnplane(GameFixture& f, double word, double y, double side)
{
    // The numbers go in before the call that draws them. A side of 0.2 sends the plane in from the
    // left, 0.7 from the right, as planesEscapeAtTheEdges checks.
    f.random({word, y, side});
    f.g.newwords();
}
} // namespace

// The tests queue random numbers, call the game's timer handlers directly as ticks and then read
// its public state, so no test waits for real time. A slot whose name ends in _data fills the
// table that its partner reads with QFETCH by column name.
class tst_gamelogic : public QObject {
    Q_OBJECT
private slots:
    // Where a formula gives a half, it rounds to the even neighbour; the edges of the ranges.
    void roundingAndEdges()
    {
        // These halves tell the even rule from the usual ones. Rounding half up would give 281 and
        // -19 in the first two lines, and rounding half away from zero would give -19 in the
        // third.
        QCOMPARE(gamemath::bushy(0.0125), 280);     // 280.5 to the even 280
        QCOMPARE(gamemath::bushstep(-50, 61), -20);  // -19.5 to the even -20
        QCOMPARE(gamemath::bushstep(-50, 63), -18);  // -18.5 to the even -18
        QCOMPARE(gamemath::bushstep(7, 1), 8);       // a 1-pixel bush still moves on
        QCOMPARE(gamemath::wordindex(1.0, 5), 4);    // never the spare
    }

    void intervals_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("t1");
        QTest::addColumn<int>("t2");
        const char* games[] = {"0", "1", "2", "3"};
        // Rows are the games 0 to 3 and columns the levels 0 to 2, in milliseconds.
        const int t1[4][3] = {{100, 75, 10}, {100, 75, 10}, {150, 50, 10}, {100, 75, 50}};
        const int t2[4][3] = {{3000, 2000, 500}, {3000, 2000, 500}, {8000, 4000, 1000}, {5000, 3000, 1000}};
        // The elements of a row must match the column types. Qt Test stores a const char* as a
        // QString, so games[g] fits the "game" column.
        for (int g = 0; g < 4; ++g)
            for (int l = 0; l < 3; ++l)
                QTest::addRow("game %d level %d", g, l) << games[g] << QString::number(l) << t1[g][l] << t2[g][l];
        // A level other than 0, 1 and 2 leaves the timers as they were built. The 50 alone would
        // not show it, since game 2 has 50 at level 1 too, but there Timer2 gets 4000 and not
        // 2000.
        QTest::newRow("level 3 keeps the intervals") << "2" << "3" << 50 << 2000;
        QTest::newRow("level 0.5 keeps the intervals") << "3" << "0.5" << 50 << 2000;
    }
    void intervals()
    {
        QFETCH(QString, game);
        QFETCH(QString, level);
        QFETCH(int, t1);
        QFETCH(int, t2);
        GameFixture f(game, level);
        // Forty is more than any of the four games draws at its start: Duckling takes 24, Invaders
        // 9, Bombers 3 and Baloones 4. The rest stays unused, so this test does not look at the
        // queue.
        for (int i = 0; i < 40; ++i)
            f.random({0.5});
        f.g.start();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(f.g.Timer1.interval, t1);
        QCOMPARE(f.g.Timer2.interval, t2);
        QCOMPARE(f.g.Timer3.interval, 5);
        QCOMPARE(f.g.lbllesson, level);
        QCOMPARE(f.g.lblaccu, QStringLiteral("0"));
        // Duckling: motion only; Invaders: the wave switched Timer1 on; Bombers, Baloones: both.
        const bool spawns = game == "2" || game == "3";
        // The arguments are the expected enabled states of Timer1, Timer2 and Timer3, in that
        // order.
        QVERIFY(f.timers(true, spawns, false));
        QCOMPARE(f.maxlength, game == "0" ? -1 : 40);
    }

    void getwords_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("words");
        // The expected lists end in an empty spare entry, which getwords adds after the words. A
        // run of blanks separates words like a single one and gives no empty word in between.
        QTest::newRow("double blanks") << QByteArray("a  b \r\n") << QStringList{"a", "b", ""};
        QTest::newRow("leading blanks") << QByteArray("  x y \r\n") << QStringList{"x", "y", ""};
        QTest::newRow("last word without a blank") << QByteArray("one two\r\nthree") << QStringList{"one", "two", "three", ""};
        QTest::newRow("duplicates and case") << QByteArray("Cat cat cat \r\n") << QStringList{"Cat", "cat", "cat", ""};
        QTest::newRow("blank lines: untouched") << QByteArray("\r\n   \r\n") << QStringList{"old", ""};
        QTest::newRow("empty file: untouched") << QByteArray("") << QStringList{"old", ""};
    }
    void getwords()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, words);
        GameFixture f("0");
        // The old list makes the two untouched cases visible: a file without a word must leave it
        // as it is rather than replace it with a lone spare.
        f.g.gamewords = QStringList{"old", ""};
        f.words(file);
        f.g.getwords();
        QCOMPARE(f.g.gamewords, words);
        QVERIFY(f.errors.isEmpty());
    }

    void noWordListFailsEveryStepInTheErrorBox()
    {
        GameFixture f("1");
        shared::gamelines.clear();   // the word file was never read
        f.g.getwords();
        QCOMPARE(f.errors, QStringList{"Subscript out of range"});
        // The second error comes from newwords. The first slot is already marked alive when its
        // word turns out to be missing, which is why invalive[0] is 1 although the wave fails.
        f.random({0.5});
        f.g.newwords();
        // The wave stops at its first invader, and Timer1 stays off.
        QCOMPARE(f.errors.size(), 2);
        QCOMPARE(f.g.invalive[0], 1);
        QCOMPARE(f.g.invalive[1], 0);
        QVERIFY(!f.g.Timer1.enabled);
    }

    void missingPictureSkipsTheRestButNotTheTargets()
    {
        GameFixture f("2", "1");
        // The picture has to go before start, which loads it. The plane's three numbers are still
        // needed, because newwords runs after the error.
        QFile::remove(f.t.path("game/flightl2.jpg"));
        f.random({0, 0.5, 0.2});
        f.g.start();
        QCOMPARE(f.errors, QStringList{"File not found"});
        QVERIFY(f.timers(false, false, false));
        QCOMPARE(f.g.Timer1.interval, 50); // the design value: nothing set
        QCOMPARE(f.g.planealive[0], 1);                     // newwords still ran
    }

    void bushRow()
    {
        GameFixture f("0");
        startduck(f, 0.5, 0.5);
        // An empty queue proves that start drew exactly 24 numbers: 22 for the bushes, then the
        // word and the x.
        QVERIFY(f.randoms.empty());
        QCOMPARE(f.g.gameword, QStringLiteral("sun"));
        QCOMPARE(f.g.duckx, 235);
        QCOMPARE(f.g.ducky, 545);
        QCOMPARE(f.g.ducktop, 210);
        // Bushes (red fixture) at y 300 (the back row) and 376, columns 30 apart from -50.
        const QImage& bg = f.g.pic.background;
        // The probes sit just above and just below the top edge at 300. Column x 0 is covered by
        // the bushes at -50 and -20, and x 590 by those at 550 and 580, so the row fills the field
        // from side to side.
        QCOMPARE(QColor(bg.pixel(0, 299)).red() < 80, true);
        QVERIFY(QColor(bg.pixel(0, 301)).red() > 200);
        QVERIFY(QColor(bg.pixel(590, 380)).red() > 200);
    }

    void duckEscapes()
    {
        GameFixture f("0");
        startduck(f, 0.5, 0.5); // "sun": escape line 210
        // The duck starts at 545 and rises 5 a tick, so the loop sees 540 down to 215 in 66 ticks.
        // It stops one step short of the escape line, because the tick that reaches 210 takes the
        // duck away.
        for (int y = 540; y > 210; y -= 5) {
            f.g.Timer1_Timer();
            QCOMPARE(f.g.ducky, y);
        }
        QVERIFY(f.sounds.isEmpty());
        // QImage copies on write, so this keeps the last frame while the game goes on. The
        // comparison below shows that the escaping tick draws nothing new.
        const QImage last = f.g.pic.image;
        f.g.Timer1_Timer(); // 210: away
        QVERIFY(f.timers(false, true, false));
        QCOMPARE(f.g.score, -10L);
        QCOMPARE(f.g.lblaccu, QStringLiteral("-10"));
        QCOMPARE(f.sounds, QStringList{"\\game\\duck.wav"});
        QCOMPARE(f.g.pic.image, last);
        // The escaped duck's word scores nothing; the next duck comes with Timer2.
        QVERIFY(!f.g.checkword("sun"));
        // Two numbers are enough for the next duck, word and x: the bushes stay and draw none.
        f.random({0, 0.5});
        f.g.Timer2_Timer();
        QCOMPARE(f.g.gameword, QStringLiteral("cat"));
        QCOMPARE(f.g.ducky, 545);
        QVERIFY(f.timers(true, false, false));
    }

    void duckHitOnce()
    {
        GameFixture f("0");
        startduck(f, 0, 0.5);
        f.g.Timer1_Timer();
        // A word must match whole. Neither a leading blank nor a beginning of the word counts.
        QVERIFY(!f.g.checkword(" cat"));
        QVERIFY(!f.g.checkword("ca"));
        QVERIFY(f.g.checkword("cat"));
        QCOMPARE(f.g.score, 100L);
        QCOMPARE(f.sounds, QStringList{bomb});
        QVERIFY(f.timers(false, true, false));
        // The duck is down until Timer2 brings another, so the same word scores no second time.
        QVERIFY(!f.g.checkword("cat"));
        QCOMPARE(f.g.score, 100L);
    }

    void invaderWaveTurnsAndLoses()
    {
        GameFixture f("1");
        startinvaders(f);
        // Slots 0 to 4 form the top row, 100 apart. Slots 5 to 8 form the row 70 below it, shifted
        // by half that distance.
        const int xs[9] = {100, 200, 300, 400, 500, 150, 250, 350, 450};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(f.g.invx[i], xs[i]);
            QCOMPARE(f.g.invy[i], i < 5 ? 0 : 70);
            QCOMPARE(f.g.invalive[i], 1);
        }
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(f.g.invwords.mid(0, 4), (QStringList{"cat", "dog", "sun", "fish"}));
        // Slot 0 flies right at the right edge and slot 5 left at the left edge. The first tick
        // still moves them 3 past it, to 513 and -2. The second finds them outside, turns them,
        // moves them 3 back and drops them by 140, from 0 to 140 and from 70 to 210.
        f.g.invx[0] = 510;
        f.g.invx[5] = 1;
        f.g.invright[5] = 0;
        f.g.Timer1_Timer();
        QCOMPARE(f.g.invx[0], 513);
        QCOMPARE(f.g.invx[5], -2);
        f.g.Timer1_Timer();
        QCOMPARE(f.g.invx[0], 510);
        QCOMPARE(f.g.invy[0], 140);
        QCOMPARE(f.g.invx[5], 1);
        QCOMPARE(f.g.invy[5], 210);
        // Two invaders on the line: one prompt, for the lowest slot; "Cancel" leaves a black, still field.
        f.g.invy[3] = 560;
        f.g.invy[4] = 630;
        f.g.Timer1_Timer();
        QCOMPARE(f.asked, QStringList{finished});
        QVERIFY(f.timers(false, false, false));
        QVERIFY(f.g.pic.background.isNull());
        QCOMPARE(f.g.pic.image.pixel(300, 300), qRgb(0, 0, 0));
        QCOMPARE(f.g.score, 0L); // invaders cost no points
    }

    void playAgainStartsAFreshGame()
    {
        GameFixture f("1");
        startinvaders(f);
        // Answer and wave are queued before the tick, because the box and the whole new game run
        // inside this one call of Timer1_Timer. The -1 means play again.
        f.answers = {-1};
        f.random({0, 0, 0, 0, 0, 0, 0, 0, 0}); // the new wave
        f.g.invy[2] = 545;
        // A score other than 0 is set so that the reset by the new game shows.
        f.g.score = 300;
        f.g.Timer1_Timer();
        QCOMPARE(f.asked.size(), 1);
        QCOMPARE(f.g.score, 0L);
        QCOMPARE(f.g.invy[2], 0);
        QVERIFY(f.timers(true, false, false));
    }

    void ninthInvaderWins()
    {
        for (const int answer : {-1, 0}) {
            GameFixture f("1");
            f.words("a b c d e f g h i \r\n");
            // Each number times nine lies just above a whole one, 0.12 giving 1.08 and 0.89 giving
            // 8.01, so the nine invaders carry the nine words in order, each once.
            f.random({0, 0.12, 0.23, 0.34, 0.45, 0.56, 0.67, 0.78, 0.89});
            f.g.start();
            f.answers = {answer};
            if (answer == -1)
                f.random({0, 0, 0, 0, 0, 0, 0, 0, 0});
            f.now = f.now.addSecs(30);
            for (const char* w : {"a", "b", "c", "d", "e", "f", "g", "h"})
                QVERIFY(f.g.checkword(QLatin1String(w)));
            QVERIFY(f.asked.isEmpty());
            QVERIFY(f.g.checkword("i"));
            QCOMPARE(f.asked, QStringList{won});
            QCOMPARE(f.sounds.size(), 9);
            // A win carries the score into the next wave, unlike a loss, after which
            // playAgainStartsAFreshGame finds 0. The hits of the wave, invhits, do start again.
            QCOMPARE(f.g.score, 900L);   // kept either way
            QCOMPARE(f.g.wordshit, 9);
            if (answer == -1) {
                QCOMPARE(f.g.invhits, 0);
                QCOMPARE(f.g.invalive[8], 1);
                QVERIFY(f.timers(true, false, false));
            } else {
                QVERIFY(f.timers(false, false, false));
                QVERIFY(!f.g.pic.background.isNull()); // the stars stay
            }
        }
    }

    void planesEscapeAtTheEdges()
    {
        GameFixture f("2");
        f.random({0, 0.5, 0.2});
        f.g.start();
        spawnplane(f, 0, 0.5, 0.7); // from the right
        QCOMPARE(f.g.planex[0], -100);
        QCOMPARE(f.g.planeright[0], 1);
        QCOMPARE(f.g.planex[1], 593);
        QCOMPARE(f.g.planeright[1], 0);
        // Both planes stand exactly on their limit. One tick moves them 3 beyond it, still alive;
        // the next finds them outside, removes them and takes 10 points for each.
        f.g.planex[0] = 593;
        f.g.planex[1] = -100;
        f.g.Timer1_Timer();
        QCOMPARE(f.g.planex[0], 596);
        QCOMPARE(f.g.planex[1], -103);
        f.g.Timer1_Timer();
        QCOMPARE(f.g.planealive[0], 0);
        QCOMPARE(f.g.planealive[1], 0);
        QCOMPARE(f.g.score, -20L);
        // Nine in the air: a spawn adds nothing.
        for (int i = 0; i < 9; ++i)
            spawnplane(f, 0, 0.5, 0.2);
        f.g.newwords();
        QVERIFY(f.randoms.empty());
    }

    void missileFliesOnceAndLands()
    {
        GameFixture f("2");
        f.random({0, 0.5, 0.2});
        f.g.start();
        // A fixed place makes the flight predictable: the missile flies at x 215, 15 right of the
        // plane, and ends at y 125, 25 below the plane's y.
        f.g.planex[0] = 200;
        f.g.planey[0] = 100;
        f.now = f.now.addSecs(40);
        QVERIFY(f.g.checkword("cat"));
        QVERIFY(f.timers(true, true, true));
        // The hit scores at once, but the bomb sounds only when the missile lands.
        QVERIFY(f.sounds.isEmpty());
        QVERIFY(!f.g.checkword("cat")); // a plane hit already is not hit again
        QCOMPARE(f.g.score, 100L);
        f.g.Timer1_Timer();
        QCOMPARE(f.g.planex[0], 200); // a hit plane stops
        int frames = 0;
        // The limit of 100 ends the loop should Timer3 stay on. On the last pass the missile is at
        // its top, 125, so the row check is left out there.
        while (f.g.Timer3.enabled && frames < 100) {
            QCOMPARE(f.g.missilex, 215);
            if (f.g.missiley > f.g.missiletop)
                QCOMPARE(f.g.missiley, 545 - 20 * frames);
            f.g.Timer3_Timer();
            ++frames;
        }
        QCOMPARE(frames, 22); // drawn at 545 .. 145, then the landing at 125
        QCOMPARE(f.g.missiletop, 125);
        QCOMPARE(f.g.planealive[0], 0);
        QCOMPARE(f.sounds, QStringList{bomb});
        QVERIFY(f.timers(true, true, false));
    }

    void secondHitDownsTheFirstPlane()
    {
        GameFixture f("2");
        f.random({0, 0.5, 0.2});
        f.g.start();
        spawnplane(f, 0.3, 0.5, 0.2);
        QVERIFY(f.g.checkword("cat"));
        QVERIFY(f.g.checkword("dog"));
        // There is one missile for the game. The second hit needs it, so the first plane comes
        // down at once instead of waiting for its landing, and hitindex passes to the second.
        QCOMPARE(f.g.planealive[0], 0);
        QCOMPARE(f.g.hitindex, 1);
        QCOMPARE(f.g.score, 200L);
    }

    void balloonsDriftBounceAndEscape_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("dx");
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("newx");
        QTest::addColumn<int>("newdx");
        QTest::newRow("drift") << 100 << 1 << 0.5 << 101 << 1;
        QTest::newRow("random turn") << 100 << 1 << 0.04 << 99 << -1;
        // At an edge the balloon turns and is set 6 pixels inward: 2 becomes 8 and 541 becomes
        // 535. The test looks at x before the move, so 3 may still drift to 2, as the last row
        // shows.
        QTest::newRow("left edge") << 2 << -1 << 0.5 << 8 << 1;
        QTest::newRow("right edge") << 541 << 1 << 0.5 << 535 << -1;
        QTest::newRow("edge at 3 is inside") << 3 << -1 << 0.5 << 2 << -1;
    }
    void balloonsDriftBounceAndEscape()
    {
        QFETCH(int, x);
        QFETCH(int, dx);
        QFETCH(double, r);
        QFETCH(int, newx);
        QFETCH(int, newdx);
        GameFixture f("3");
        f.random({0, 0, 0, 0});
        f.g.start();
        f.g.balloonx[0] = x;
        f.g.balloondx[0] = dx;
        f.g.balloony[0] = 399;
        // A tick draws one number for the balloon, which decides on a random turn.
        f.random({r});
        f.g.Timer1_Timer();
        QCOMPARE(f.g.balloonx[0], newx);
        QCOMPARE(f.g.balloondx[0], newdx);
        QCOMPARE(f.g.balloony[0], 402);
        QCOMPARE(f.g.balloonalive[0], 0); // drawn at 402, then away
        QCOMPARE(f.g.score, -10L);
    }

    void duplicateWordsHitTheLowerSlot()
    {
        GameFixture f("3");
        f.random({0.5, 0, 0, 0});
        f.g.start();
        f.random({0.5, 0.5, 0.5, 0.5});
        f.g.newwords();
        // Both balloons carry "sun". The search goes up from slot 0 and ends at the first match,
        // so one typed word brings down one balloon.
        QCOMPARE(f.g.balloonwords.mid(0, 2), (QStringList{"sun", "sun"}));
        QVERIFY(!f.g.checkword("sun "));
        QVERIFY(f.g.checkword("sun"));
        QCOMPARE(f.g.balloonalive[0], 0);
        QCOMPARE(f.g.balloonalive[1], 1);
    }

    void lowScoreLoses_data()
    {
        // QFETCH needs the very type of the column, hence long here and the L on the values. The
        // limit itself, -100, already loses.
        QTest::addColumn<long>("score");
        QTest::addColumn<bool>("lost");
        QTest::newRow("-99") << -99L << false;
        QTest::newRow("-100") << -100L << true;
    }
    void lowScoreLoses()
    {
        QFETCH(long, score);
        QFETCH(bool, lost);
        GameFixture f("2");
        f.random({0, 0.5, 0.2});
        f.g.start();
        f.g.score = score;
        f.g.Timer1_Timer();
        QCOMPARE(f.asked.size(), lost ? 1 : 0);
        QCOMPARE(f.g.Timer1.enabled, !lost);
        // With no plane in the air there is no test, however low the score.
        if (!lost) {
            f.g.planealive[0] = 0;
            f.g.score = -500;
            f.g.Timer1_Timer();
            QVERIFY(f.asked.isEmpty());
        }
    }

    void ticksWaitWhileTheBoxIsUp()
    {
        GameFixture f("2");
        f.random({0, 0.5, 0.2});
        f.g.start();
        f.g.score = -100;
        // The fixture calls this while the box is open, so the ticks below run nested inside the
        // Timer1_Timer call that asked. A spawn by Timer2 would show in planealive[1].
        f.whileasking = [&f] {
            // Timers that still fire while the box is up change nothing and ask nothing more.
            f.g.Timer1.enabled = f.g.Timer2.enabled = true;
            f.g.Timer1_Timer();
            f.g.Timer2_Timer();
            f.g.Timer3_Timer();
            // The timers go back to off, as the game had left them before it asked.
            f.g.Timer1.enabled = f.g.Timer2.enabled = false;
        };
        f.g.Timer1_Timer();
        QCOMPARE(f.asked.size(), 1);
        QVERIFY(f.randoms.empty());
        QCOMPARE(f.g.planealive[1], 0);
    }

    void pauseHoldsExactlyTheRunningTimers()
    {
        GameFixture f("2");
        f.random({0, 0.5, 0.2});
        f.g.start();
        QVERIFY(f.g.checkword("cat")); // a missile in the air
        f.g.pause();
        QVERIFY(f.timers(false, false, false));
        QVERIFY(!f.g.checkword("cat"));
        // The second press restores just the timers that the first one stopped, here all three
        // because of the missile.
        f.g.pause();
        QVERIFY(f.timers(true, true, true));
        // Stop ends the missile; a press of pause then does nothing.
        f.g.stop();
        QVERIFY(f.timers(false, false, false));
        f.g.pause();
        QVERIFY(f.timers(false, false, false));
        // Duckling between two ducks: only Timer2 is held.
        GameFixture d("0");
        startduck(d, 0, 0.5);
        QVERIFY(d.g.checkword("cat"));
        d.g.pause();
        d.g.pause();
        QVERIFY(d.timers(false, true, false));
    }

    void startEndsAMissileInFlight()
    {
        GameFixture f("2");
        f.random({0, 0.5, 0.2});
        f.g.start();
        QVERIFY(f.g.checkword("cat"));
        f.random({0.3, 0.5, 0.2});
        f.g.start();
        // A new game must not inherit the missile: Timer3 is off, and slot 0 holds a fresh plane
        // with the new word.
        QVERIFY(f.timers(true, true, false));
        QCOMPARE(f.g.planealive[0], 1);
        QCOMPARE(f.g.planewords[0], QStringLiteral("dog"));
    }

    void speed_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("words");
        // Counts are taken per minute: 20 keys in 40 seconds are 20 * 60 / 40 = 30, and 4 words
        // are 6. In the last row 3630 seconds are 60.5 minutes, so 20 / 60.5 gives .33, without a
        // leading zero.
        QTest::newRow("40 s") << 40 << "00:00:40" << "30.00" << "6.00";
        QTest::newRow("first second: one minute") << 0 << "00:00:00" << "20.00" << "4.00";
        QTest::newRow("hours count") << 3630 << "01:00:30" << ".33" << ".07";
    }
    void speed()
    {
        QFETCH(int, seconds);
        QFETCH(QString, time);
        QFETCH(QString, keys);
        QFETCH(QString, words);
        GameFixture f("3");
        f.g.starttime = f.now;
        f.g.charshit = 20;
        f.g.wordshit = 4;
        f.now = f.now.addSecs(seconds);
        f.g.showspeed();
        QCOMPARE(f.g.lbltime, time);
        QCOMPARE(f.g.lblkeypm, keys);
        QCOMPARE(f.g.lblwpm, words);
    }

    void spritesUseMaskAndSprite()
    {
        playfield p;
        QImage bg(playfield::width, playfield::height, QImage::Format_RGB32);
        bg.fill(QColor(0, 0, 200));
        p.setbackground(bg);
        QImage mask(4, 2, QImage::Format_RGB32), sprite(4, 2, QImage::Format_RGB32);
        // A white mask with a black sprite leaves the background as it is. The one pixel with a
        // black mask cuts the background out, and the sprite's red takes its place.
        mask.fill(Qt::white);
        sprite.fill(Qt::black);
        mask.setPixel(0, 0, qRgb(0, 0, 0));
        sprite.setPixel(0, 0, qRgb(255, 0, 0));
        p.drawpair(mask, sprite, 10, 10);
        QCOMPARE(p.image.pixel(10, 10), qRgb(255, 0, 0));   // the figure
        QCOMPARE(p.image.pixel(11, 10), qRgb(0, 0, 200));   // the background around it
        // cls brings the background back over what was drawn; once the background is removed the
        // field is black.
        p.cls();
        QCOMPARE(p.image.pixel(10, 10), qRgb(0, 0, 200));
        p.removebackground();
        QCOMPARE(p.image.pixel(10, 10), qRgb(0, 0, 0));
    }
};

QTEST_MAIN(tst_gamelogic)
#include "tst_gamelogic.moc"

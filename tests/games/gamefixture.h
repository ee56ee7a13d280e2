/*
 * Drives a gamelogic without its window. The constructor chooses user 0's game and level, puts
 * pictures and words in the folder, and then builds g from hooks that lead back into this object.
 * A test queues values in randoms and answers, calls g, and reads what the hooks recorded. The
 * hooks and the two global handlers hold this object's address, so it must stay where it was built
 * until the destructor has reset the handlers.
 */
#pragma once
// The games on a temporary program folder: one user with a chosen game and level, small block pictures for
// every figure, a word file, scripted random numbers, a fixed clock, and the sounds, boxes and errors recorded.
#include "core/clslessons.h"
#include "core/shared.h"
#include "games/gamelogic.h"
#include "modules/typingengine.h"
#include "platform/vberror.h"
#include "support/focususer.h"
#include "support/testenv.h"

#include <QDir>
#include <QImage>
#include <QtTest>
#include <deque>

struct GameFixture {
    TestFolder t;
    QStringList errors, sounds, asked;
    std::deque<double> randoms;   // the next random numbers; running out fails the test
    std::deque<int> answers;      // answers of the "play again?" box, -1 "OK", 0 "Cancel"
    // Runs inside the "play again?" hook, after the text is recorded and before the answer is
    // given, so a test can act while the game waits.
    std::function<void()> whileasking;
    QDateTime now{QDate(2026, 1, 5), QTime(10, 0, 0)};
    int cleared = 0;
    int maxlength = -1;
    gamelogic g;

    GameFixture(const QString& game, const QString& level = QStringLiteral("0"))
    {
        focususer(QStringLiteral("0"));
        shared::gamecourse[0] = game;
        shared::gamelevel[0] = level;
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
        // The lambda reads the member at each call, so a test moves the clock by assigning to now.
        lessonclock::setnow([this] { return now; });
        // Figures: a 20 x 10 block (mask black, sprite red); the bush 61 x 200; tiles and sky blue.
        block("game/duk1.bmp", "game/duk2.bmp", QSize(20, 10));
        block("game/bush1.jpg", "game/bush2.jpg", QSize(61, 200));
        for (const char* stem : {"alian1", "flight", "flightl", "balloon1", "balloon2"})
            block(QLatin1String("game/") + QLatin1String(stem) + QLatin1String("1.jpg"),
                  QLatin1String("game/") + QLatin1String(stem) + QLatin1String("2.jpg"), QSize(20, 10));
        for (const char* tile : {"game/stars1.jpg", "game/stars2.jpg", "game/sky.jpg"})
            picture(QLatin1String(tile), QSize(125, 125), QColor(0, 0, 200));
        words("cat dog sun \r\nfish \r\n");
        gamelogic::hooks h;
        h.random = [this] {
            if (randoms.empty()) {
                // qFail only records the failure and does not leave the game's code, hence the
                // number returned after it.
                QTest::qFail("ran out of random numbers", __FILE__, __LINE__);
                return 0.0;
            }
            const double r = randoms.front();
            randoms.pop_front();
            return r;
        };
        h.sound = [this](const QString& f) { sounds << f; };
        h.ask = [this](const QString& text) {
            asked << text;
            if (whileasking)
                whileasking();
            // A question with no queued answer counts as "Cancel".
            if (answers.empty())
                return 0;
            const int a = answers.front();
            answers.pop_front();
            return a;
        };
        h.clearbox = [this] { ++cleared; };
        h.setmaxlength = [this](int n) { maxlength = n; };
        g = gamelogic(h);
        QImage blast(8, 8, QImage::Format_RGB32);
        blast.fill(Qt::black);
        g.picblast1 = blast;
        g.picblast2 = blast;
        g.picrock1 = blast;
        g.picrock2 = blast;
    }
    ~GameFixture()
    {
        // Both handlers capture this object, so neither may outlive it.
        seterrorboxhandler({});
        lessonclock::setnow({});
    }

    void picture(const QString& file, const QSize& size, const QColor& colour)
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        QDir().mkpath(t.path("game"));
        // JPG is lossy, so colours read back from those files may be slightly off; BMP keeps them
        // exactly.
        img.save(t.path(file), file.endsWith(QLatin1String(".bmp")) ? "BMP" : "JPG");
    }
    void block(const QString& mask, const QString& sprite, const QSize& size)
    {
        picture(mask, size, Qt::black);
        picture(sprite, size, Qt::red);
    }
    void words(const QByteArray& file)
    {
        t.write("texts/game.bxt", file);
        clslessons().readgame(0);
    }
    // Appends, so the numbers of several calls are used up in the order given.
    void random(std::initializer_list<double> r) { randoms.insert(randoms.end(), r); }
    bool timers(bool t1, bool t2, bool t3) const
    {
        return g.Timer1.enabled == t1 && g.Timer2.enabled == t2 && g.Timer3.enabled == t3;
    }
};

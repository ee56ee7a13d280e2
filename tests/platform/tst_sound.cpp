// The sound channel: recording seam, missing files, and a machine without an audio device.
#include "core/clssound.h"
#include "platform/progfolder.h"
#include "platform/soundplayer.h"
#include "support/testenv.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

class tst_sound : public QObject {
    Q_OBJECT
private slots:
    void recorderSeesEveryRequest()
    {
        TestFolder t;
        soundplayer::ScopedRecorder rec;
        clssound().PlaySoundFile(apppath("\\sound\\ting.wav"));
        clssound().PlaySoundFile(t.path("nothere.wav"));
        QCOMPARE(rec.played, (QStringList{t.path("sound/ting.wav"), t.path("nothere.wav")}));
    }

    // One sound at a time: a new sound stops the one still playing, a missing file stops it and beeps.
    void newSoundStopsThePlayingOne()
    {
        TestFolder t;
        t.copyfromprogram("sound");
        soundplayer::ScopedOutput out;
        const QString ting = t.path("sound/ting.wav"), type = t.path("sound/type.wav");
        clssound().PlaySoundFile(apppath("\\sound\\ting.wav"));
        clssound().PlaySoundFile(apppath("\\sound\\type.wav"));
        clssound().PlaySoundFile(apppath("\\sound\\type.wav"));
        clssound().PlaySoundFile(apppath("\\sound\\missing.wav"));
        clssound().PlaySoundFile(apppath("\\sound\\missing.wav"));
        clssound().PlaySoundFile(apppath("\\sound\\ting.wav"));
        QCOMPARE(out.actions, (QStringList{"play " + ting, "stop " + ting, "play " + type, "stop " + type, "play " + type,
                                           "stop " + type, "beep", "beep", "play " + ting}));
    }

    // Without a recorder or an output the real player runs. Whatever the machine has (CI has no audio
    // device, which is normal for this program), the calls return at once, raise nothing and put nothing on
    // the terminal: not for a missing file, not for an empty name, not while the device is looked for.
    void realPlayerIsQuietAndQuick()
    {
        TestFolder t;
        t.copyfromprogram("sound");
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QElapsedTimer clock;
        clock.start();
        clssound().PlaySoundFile(apppath("\\sound\\ting.wav"));
        clssound().PlaySoundFile(apppath("\\sound\\type.wav"));
        clssound().PlaySoundFile(apppath("\\sound\\missing.wav"));
        clssound().PlaySoundFile(QString());
        QVERIFY(clock.elapsed() < 2000);
        QTest::qWait(200);   // what the sound layer reports afterwards counts too
    }
};

QTEST_MAIN(tst_sound)
#include "tst_sound.moc"

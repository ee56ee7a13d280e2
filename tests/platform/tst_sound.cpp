// The sound channel: recording seam, missing files, a machine without an audio device, and what the one
// audio output is fed.
#include "core/clssound.h"
#include "platform/progfolder.h"
#include "platform/soundplayer.h"
#include "support/testenv.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

namespace {

// A wave file: `tag` 1 integer PCM, 3 float; `bits` per sample; `frames` of `channels` samples, each
// given as bytes.
QByteArray wave(int tag, int channels, int rate, int bits, const QByteArray& samples, bool extra = false)
{
    auto u16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    auto u32 = [&](qint64 v) { return u16(int(v & 0xFFFF)) + u16(int((v >> 16) & 0xFFFF)); };
    QByteArray fmt = u16(tag) + u16(channels) + u32(rate) + u32(qint64(rate) * channels * bits / 8)
                     + u16(channels * bits / 8) + u16(bits);
    QByteArray body = "WAVE" + QByteArray("fmt ") + u32(fmt.size()) + fmt;
    if (extra)   // a chunk the reader skips, of odd length (padded)
        body += QByteArray("LIST") + u32(3) + QByteArray("abc") + '\0';
    body += QByteArray("data") + u32(samples.size()) + samples;
    return "RIFF" + u32(body.size()) + body;
}

QAudioFormat mono16(int rate)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

QList<qint16> samples16(const QByteArray& pcm)
{
    QList<qint16> out(pcm.size() / 2);
    if (!out.isEmpty())
        memcpy(out.data(), pcm.constData(), size_t(out.size()) * 2);
    return out;
}

} // namespace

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

    // Whatever the file's layout, the output gets its own: one channel mixed from all, at its rate.
    void decodesToTheOutputsFormat_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QList<qint16>>("expected");
        const QByteArray s16 = QByteArray::fromHex("0010" "00f0" "ff7f");   // 4096, -4096, 32767
        QTest::newRow("16-bit mono, same rate") << wave(1, 1, 8000, 16, s16) << 8000 << QList<qint16>{4096, -4096, 32766};
        QTest::newRow("a chunk before the samples") << wave(1, 1, 8000, 16, s16, true) << 8000
                                                    << QList<qint16>{4096, -4096, 32766};
        // Stereo 8-bit: (192 + 64) / 2 is the middle, 255 and 255 nearly full.
        QTest::newRow("8-bit stereo mixed") << wave(1, 2, 8000, 8, QByteArray::fromHex("c040" "ffff")) << 8000
                                            << QList<qint16>{0, 32511};
        QTest::newRow("twice the rate: a sample between each two")
            << wave(1, 1, 4000, 16, QByteArray::fromHex("0010" "0030")) << 8000 << QList<qint16>{4096, 8192, 12288, 12288};
        QTest::newRow("float") << wave(3, 1, 8000, 32, QByteArray::fromHex("0000003f" "000080bf")) << 8000
                               << QList<qint16>{16384, -32767};
        QTest::newRow("data past the file's end: what is there")
            << wave(1, 1, 8000, 16, s16).chopped(2) << 8000 << QList<qint16>{4096, -4096};
        QTest::newRow("not a wave file") << QByteArray("RIFF....AVI LIST") << 8000 << QList<qint16>{};
        QTest::newRow("compressed samples") << wave(2, 1, 8000, 4, s16) << 8000 << QList<qint16>{};
        QTest::newRow("no channels") << wave(1, 0, 8000, 16, s16) << 8000 << QList<qint16>{};
        QTest::newRow("12-bit samples") << wave(1, 1, 8000, 12, s16) << 8000 << QList<qint16>{};
        QTest::newRow("header only") << wave(1, 1, 8000, 16, s16).left(30) << 8000 << QList<qint16>{};
        QTest::newRow("empty") << QByteArray() << 8000 << QList<qint16>{};
    }

    void decodesToTheOutputsFormat()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, rate);
        QFETCH(QList<qint16>, expected);
        QCOMPARE(samples16(soundplayer::decodewave(file, mono16(rate))), expected);
    }

    // An output of two float channels gets each sample twice.
    void decodesForAStereoFloatOutput()
    {
        QAudioFormat f;
        f.setSampleRate(8000);
        f.setChannelCount(2);
        f.setSampleFormat(QAudioFormat::Float);
        const QByteArray pcm = soundplayer::decodewave(wave(1, 1, 8000, 16, QByteArray::fromHex("0040")), f);
        QCOMPARE(pcm.size(), 8);
        float out[2];
        memcpy(out, pcm.constData(), 8);
        QCOMPARE(out[0], 0.5f);
        QCOMPARE(out[1], 0.5f);
    }

    // The output reads the playing sound from its start; a new one replaces what is left of the old, and a
    // sound read out (or stopped) gives nothing more.
    void feedGivesTheLatestSound()
    {
        soundplayer::Feed feed;
        QSignalSpy ready(&feed, &QIODevice::readyRead);
        QCOMPARE(feed.read(4), QByteArray());
        feed.setsound("aaaaaaaa");
        QCOMPARE(ready.count(), 1);
        QCOMPARE(feed.read(3), QByteArray("aaa"));
        feed.setsound("bbbb");
        QCOMPARE(feed.bytesAvailable(), 4);
        QCOMPARE(feed.read(16), QByteArray("bbbb"));
        QCOMPARE(feed.read(16), QByteArray());
        feed.setsound("cccc");
        feed.setsound({});
        QCOMPARE(ready.count(), 3);
        QCOMPARE(feed.read(16), QByteArray());
    }
};

QTEST_MAIN(tst_sound)
#include "tst_sound.moc"

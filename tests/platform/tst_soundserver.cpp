// The sound channel against a real sound server: a PulseAudio server of the test's own with a null sink.
// Many sounds, one after another and over each other, go through one stream, which rests once silent.
#include "core/clssound.h"
#include "platform/progfolder.h"
#include "support/testenv.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class tst_soundserver : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QProcess server_;
    QString address_;

    QString pactl(const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral("pactl"), args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir_.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        env.insert(QStringLiteral("PULSE_SERVER"), address_);
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const QString socket = dir_.filePath(QStringLiteral("native"));
        address_ = QStringLiteral("unix:") + socket;
        server_.setProcessEnvironment(environment());
        server_.start(QStringLiteral("pulseaudio"),
                      {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=false", "--disallow-exit",
                       "--load=module-null-sink",
                       QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
        QVERIFY2(server_.waitForStarted(10000), "pulseaudio did not start (apt-get install pulseaudio)");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 10000);
        qputenv("PULSE_SERVER", address_.toUtf8());
    }

    void cleanupTestCase()
    {
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
    }

    void oneStreamForEverySound()
    {
        TestFolder t;
        t.copyfromprogram("sound");
        QProcess events;
        events.setProcessEnvironment(environment());
        events.start(QStringLiteral("pactl"), {"subscribe"});
        QVERIFY(events.waitForStarted(5000));
        QTest::qWait(300);
        // Keys typed at 20 a second, a wrong one now and then, a missing file, and a longer sound cut short.
        for (int i = 0; i < 12; ++i) {
            clssound().PlaySoundFile(apppath(i % 5 == 4 ? "\\sound\\wrong.wav" : "\\sound\\type.wav"));
            QTest::qWait(50);
        }
        clssound().PlaySoundFile(apppath("\\sound\\missing.wav"));
        clssound().PlaySoundFile(apppath("\\sound\\ting.wav"));
        QTest::qWait(100);
        clssound().PlaySoundFile(apppath("\\sound\\type.wav"));
        // Silent for a while: the stream rests (corked), and the next sound wakes the same stream: it runs
        // again and its samples reach the sink, which is heard as what the sink's monitor records.
        QTRY_VERIFY2_WITH_TIMEOUT(pactl({"list", "sink-inputs"}).contains("Corked: yes"), qPrintable(pactl({"list", "sink-inputs"})), 5000);
        QProcess monitor;
        monitor.setProcessEnvironment(environment());
        monitor.start(QStringLiteral("parec"), {"--raw", "--format=s16le", "--channels=1", "--rate=44100", "--device=null.monitor"});
        QVERIFY(monitor.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(monitor.bytesAvailable() > 0, 10000); // recording: the resting sink is silent
        monitor.readAll();
        QByteArray pcm;
        int loudest = 0;
        auto heard = [&] {
            pcm += monitor.readAll();
            qsizetype i = 0;
            for (; i + 1 < pcm.size(); i += 2)
                loudest = std::max(loudest, std::abs(int(qint16(quint8(pcm[i]) | quint8(pcm[i + 1]) << 8))));
            pcm.remove(0, i);
            return loudest > 1000;
        };
        clssound().PlaySoundFile(apppath("\\sound\\ting.wav"));
        QTRY_VERIFY2_WITH_TIMEOUT(heard(), "the sound after the rest never reached the sink", 10000);
        monitor.terminate();
        monitor.waitForFinished(5000);
        events.terminate();
        events.waitForFinished(5000);
        const QString seen = QString::fromUtf8(events.readAllStandardOutput());
        QCOMPARE(seen.count(QStringLiteral("'new' on sink-input")), 1);
        QCOMPARE(seen.count(QStringLiteral("'remove' on sink-input")), 0);
    }
};

QTEST_MAIN(tst_soundserver)
#include "tst_soundserver.moc"

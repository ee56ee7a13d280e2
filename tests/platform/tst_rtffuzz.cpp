// A time-boxed, deterministic fuzz run over the rich-text page reader: the seed corpus (our pages and
// snippets) mutated for a fixed time. Any crash, sanitizer report, unexpected error, unbounded output or slow
// input fails the run and leaves the input in the temporary folder. RTFFUZZ_SECONDS changes the time.
#include "fuzz/rtffuzz.h"

#include <QElapsedTimer>
#include <QtTest>
#include <ctime>

#include <atomic>
#include <chrono>
#include <thread>

class tst_rtffuzz : public QObject {
    Q_OBJECT
private slots:
    void seedsReadCleanly()
    {
        const QList<QByteArray> seeds = rtffuzz::seeds(QStringLiteral(VV_SOURCE_DIR "/data/basic"));
        QVERIFY(seeds.size() > rtffuzz::snippets().size());  // the shipped pages are in the corpus
        for (const QByteArray& s : seeds)
            rtffuzz::runone(s);
    }

    void mutations()
    {
        const int seconds = qEnvironmentVariableIsSet("RTFFUZZ_SECONDS") ? qEnvironmentVariableIntValue("RTFFUZZ_SECONDS") : 15;
        // Sanitizer builds and slow machines run several times slower; laying out a 64 KB word without a
        // break takes about two seconds here, so an input still has to finish well inside this.
        constexpr qint64 perinputms = 10000;
        rtffuzz::Mutator mutator(rtffuzz::seeds(QStringLiteral(VV_SOURCE_DIR "/data/basic")));

        // A watchdog catches an input that never returns.
        std::atomic<qint64> started{0};
        std::atomic<bool> done{false};
        QByteArray current;
        std::thread watchdog([&] {
            QElapsedTimer clock;
            clock.start();
            while (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                const qint64 s = started;
                if (s > 0 && clock.elapsed() - s > 10 * perinputms)
                    rtffuzz::fail("input hangs", current);
            }
        });

        QElapsedTimer clock;
        clock.start();
        QElapsedTimer total;
        total.start();
        long inputs = 0;
        qint64 slowest = 0;
        while (total.elapsed() < seconds * 1000) {
            current = mutator.next();
            const qint64 t0 = clock.elapsed();
            // The time limit is on processor time, so a machine busy with other work does not fail it.
            const std::clock_t c0 = std::clock();
            started = std::max<qint64>(t0, 1);
            rtffuzz::runone(current);
            started = 0;
            const qint64 spent = qint64(std::clock() - c0) * 1000 / CLOCKS_PER_SEC;
            if (spent > slowest && qEnvironmentVariableIsSet("RTFFUZZ_KEEPSLOWEST")) {
                QFile f(QDir::temp().filePath(QStringLiteral("rtffuzz-slowest.btf")));
                if (f.open(QIODevice::WriteOnly))
                    f.write(current);
            }
            slowest = std::max(slowest, spent);
            if (spent > perinputms)
                rtffuzz::fail("input too slow", current);
            ++inputs;
        }
        done = true;
        watchdog.join();
        qInfo("%ld inputs in %d s, slowest %lld ms", inputs, seconds, slowest);
        QVERIFY(inputs > 100);
    }
};

QTEST_MAIN(tst_rtffuzz)
#include "tst_rtffuzz.moc"

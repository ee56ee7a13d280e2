// vvbench: one key in the practice window, a lesson load, the user store with 1,000 users, the score
// file trimmed from 10,000 lines and the progress window over a full score file. Runs offscreen, with the
// sounds recorded instead of played.
#include "core/clslessons.h"
#include "core/clsscore.h"
#include "core/clssettings.h"
#include "core/shared.h"
#include "modules/frmtype.h"
#include "modules/typingengine.h"
#include "options/frmprogress.h"
#include "platform/appsetup.h"
#include "platform/progfolder.h"
#include "platform/richtextbox.h"
#include "platform/soundplayer.h"
#include "platform/vberror.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* folder = nullptr;

void copyfolder(const QString& name)
{
    const QString src = QStringLiteral(VV_PROGRAM_DIR) + QLatin1Char('/') + name;
    QDirIterator it(src, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString dst = folder->path() + QLatin1Char('/') + name + QLatin1Char('/') + QDir(src).relativeFilePath(f);
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::copy(f, dst);
    }
}

void writefile(const QString& relative, const QByteArray& bytes)
{
    const QString p = folder->path() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

QByteArray record(const QString& name, bool previews = true)
{
    // Stage 1, key sound on; with `previews` false no next key, finger, highlight or pressed key.
    const char* rest = previews ? ",1,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,0,0,0,0,0,0,0,1"
                                : ",1,0,0,1,1,Book Antiqua,red,14,0,0,0,0,0,1,25,0,0,0,0,0,0,0,0";
    return (name + QLatin1String(rest)).toLatin1();
}

// One user, a drill of 200-character lessons.
void setupuser(int users = 1, bool previews = true)
{
    QByteArray file;
    for (int i = 0; i < users; ++i)
        file += record(i == 0 ? QStringLiteral("Ann") : QStringLiteral("User%1").arg(i), previews) + "\r\n";
    writefile(QStringLiteral("user.bxt"), file);
    clssettings().readsettings();
    shared::currentuser = QStringLiteral("0");
}

QString lesson200()
{
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    QString s;
    while (s.size() < 200)
        s += words;
    return s.left(199) + QLatin1Char('.');
}

// The practice window shown with a drill of two 200-character lessons, the typing box focused.
frmtype* openpractice(const QString& lesson, bool previews)
{
    setupuser(1, previews);
    writefile(QStringLiteral("texts/qwerty.bxt"), (lesson + "\r\n" + lesson + "\r\n").toLatin1());
    auto* w = new frmtype;
    w->show();
    QApplication::setActiveWindow(w);
    w->rttype->setFocus();
    QTest::qWaitForWindowExposed(w);
    return w;
}

// Keys typed into the practice window: `key` gives the key for a position of the lesson. The lesson is
// shown again (outside the timing) before it is finished.
template <class Key>
void typekeys(benchmark::State& state, Key key, bool previews = true)
{
    const QString lesson = lesson200();
    soundplayer::ScopedRecorder sounds;
    frmtype* w = openpractice(lesson, previews);
    int typed = 0;
    for (auto _ : state) {
        if (typed == 190) {
            state.PauseTiming();
            w->loadlesson(0);
            sounds.played.clear();
            typed = 0;
            state.ResumeTiming();
        }
        QTest::keyClick(w->rttype, key(lesson.at(typed++)));
    }
    if (w->rttype->Text().size() != typed)
        state.SkipWithError("keys were not typed");
    delete w;
}

// A right key: black, the right-key sound, the next key and finger drawn.
void BM_PracticeKey(benchmark::State& state)
{
    typekeys(state, [](QChar c) { return c.toLatin1(); });
}
BENCHMARK(BM_PracticeKey)->Unit(benchmark::kMicrosecond);

// A wrong key with "Move on error" on: red, underlined, the wrong-key sound.
void BM_PracticeWrongKey(benchmark::State& state)
{
    typekeys(state, [](QChar) { return '%'; });
}
BENCHMARK(BM_PracticeWrongKey)->Unit(benchmark::kMicrosecond);

// A right key with the keyboard picture, finger guide and highlight off: the cost of the drawing.
void BM_PracticeKeyNoPreviews(benchmark::State& state)
{
    typekeys(state, [](QChar c) { return c.toLatin1(); }, false);
}
BENCHMARK(BM_PracticeKeyNoPreviews)->Unit(benchmark::kMicrosecond);

void BM_LoadLesson(benchmark::State& state)
{
    setupuser();
    const QString lesson = lesson200();
    QByteArray drill;
    for (int i = 0; i < 25; ++i)
        drill += lesson.toLatin1() + "\r\n";
    writefile(QStringLiteral("texts/qwerty.bxt"), drill);
    soundplayer::ScopedRecorder sounds;
    auto* w = new frmtype;
    int n = 0;
    for (auto _ : state)
        w->loadlesson(n++ % 25);
    delete w;
}
BENCHMARK(BM_LoadLesson)->Unit(benchmark::kMicrosecond);

void BM_ReadSettings1000(benchmark::State& state)
{
    setupuser(1000);
    for (auto _ : state)
        clssettings().readsettings();
    if (shared::storesize() != 1001)
        state.SkipWithError("users not read");
}
BENCHMARK(BM_ReadSettings1000)->Unit(benchmark::kMicrosecond);

void BM_WriteSettings1000(benchmark::State& state)
{
    setupuser(1000);
    for (auto _ : state)
        clssettings().writesettings();
}
BENCHMARK(BM_WriteSettings1000)->Unit(benchmark::kMicrosecond);

void BM_WriteLast20Of10000(benchmark::State& state)
{
    setupuser();
    QByteArray lines;
    for (int i = 0; i < 10000; ++i)
        lines += (i % 3 == 0 ? "A-90,95,100" : i % 3 == 1 ? "S-20,22,25" : "E-a,shift,k") + QByteArray("\r\n");
    for (auto _ : state) {
        state.PauseTiming();
        writefile(QStringLiteral("uscore/Ann.bxt"), lines);
        state.ResumeTiming();
        clsscore().writelast20();
    }
}
BENCHMARK(BM_WriteLast20Of10000)->Unit(benchmark::kMicrosecond);

// The progress window over a full score file: 32,767 accuracy, 32,767 speed and 32,767 missed-key values
// (98,301 in all), from the window's creation to the first complete paint, as F3 opens it.
void BM_ProgressWindow98301(benchmark::State& state)
{
    setupuser();
    constexpr int rows = 32767;
    QByteArray accuracy("A-"), speed("S-"), errors("E-");
    for (int i = 0; i < rows; ++i) {
        const QByteArray sep = i ? "," : "";
        accuracy += sep + QByteArray::number(60 + i * 7 % 41);
        speed += sep + QByteArray::number(15 + i * 13 % 50);
        errors += sep + (i % 9 == 0 ? QByteArray("shift") : QByteArray(1, char('a' + i * 5 % 26)));
    }
    writefile(QStringLiteral("uscore/Ann.bxt"), accuracy + "\r\n" + speed + "\r\n" + errors + "\r\n");
    soundplayer::ScopedRecorder sounds;
    for (auto _ : state) {
        auto* w = new frmprogress;
        w->show();
        QTest::qWaitForWindowExposed(w);
        QApplication::processEvents();
        w->repaint();   // everything painted into the backing store
        state.PauseTiming();
        if (w->mcaccu->rowcount() != rows || w->mcspeed->rowcount() != rows || w->mcerror->rowcount() != 28)
            state.SkipWithError("scores not drawn");
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgressWindow98301)->Unit(benchmark::kMillisecond);

// ---- Files just under the 64 MiB the readers accept, far past their 32,767-line limit: a reader
// stops at the limit. Peak memory: /usr/bin/time -v build/bench/vvbench --benchmark_filter=<name>.
constexpr qsizetype bigfilesize = 64'000'000;

// Writes the line again and again (CR LF after each) up to the big size, a line at a time.
void writebig(const QString& relative, const QByteArray& line)
{
    const QString p = folder->path() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (qsizetype n = 0; n + line.size() + 2 <= bigfilesize; n += line.size() + 2) {
        f.write(line);
        f.write("\r\n");
    }
}

void BM_ReadUsers64MB(benchmark::State& state)
{
    setupuser();
    writebig(QStringLiteral("user.bxt"), record(QStringLiteral("User")));
    for (auto _ : state)
        clssettings().readsettings();
    if (shared::storesize() != 32768)
        state.SkipWithError("users not read");
}
BENCHMARK(BM_ReadUsers64MB)->Unit(benchmark::kMillisecond);

void BM_ReadScores64MB(benchmark::State& state)
{
    setupuser();
    writebig(QStringLiteral("uscore/Ann.bxt"), "A-90,95,100");
    for (auto _ : state)
        clsscore().readscores();
    if (shared::accuracyscores.size() != 32768)
        state.SkipWithError("scores not read");
}
BENCHMARK(BM_ReadScores64MB)->Unit(benchmark::kMillisecond);

void BM_ReadLesson64MB(benchmark::State& state)
{
    writebig(QStringLiteral("texts/qwerty.bxt"), lesson200().toLatin1());
    for (auto _ : state)
        clslessons().readbasiclessons(0);
    if (shared::basiclessonlines.size() != 32768)
        state.SkipWithError("lessons not read");
}
BENCHMARK(BM_ReadLesson64MB)->Unit(benchmark::kMillisecond);

// The trim after a lesson on a 64 MB score file: its last 21 lines are kept.
void BM_WriteLast20Of64MB(benchmark::State& state)
{
    setupuser();
    for (auto _ : state) {
        state.PauseTiming();
        writebig(QStringLiteral("uscore/Ann.bxt"), "A-90,95,100");
        state.ResumeTiming();
        clsscore().writelast20();
    }
}
BENCHMARK(BM_WriteLast20Of64MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    appsetup::setup(app);
    QTemporaryDir dir;
    folder = &dir;
    setprogramfolder(dir.path());
    copyfolder(QStringLiteral("art"));
    copyfolder(QStringLiteral("images"));
    // A failure must show up, not stop the run in a message box.
    seterrorboxhandler([](const VbError& e) { qWarning("error box: %s", qPrintable(e.description)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// vvbench: one key in the practice window, a key and the opening of long lessons in the tests window, a
// lesson load, the user store with 1,000 users, the score file trimmed from 10,000 lines, the readers on
// files far past their limits and the progress window over a full score file. Runs offscreen (or on the X
// server of QT_QPA_PLATFORM=xcb), with the sounds recorded instead of played.
// A key is timed up to the moment its pixels are in the window's backing store: the events it posted
// are processed and what it changed is painted. VV_SHOT=<file.png> saves the practice window after 20 keys
// instead of running the benchmarks, to compare its looks before and after a change. VV_PAINTS=1 prints
// every paint event of the timed keys (which widget, which rectangle), to see what a key repaints.
#include "core/clslessons.h"
#include "core/clsscore.h"
#include "core/clssettings.h"
#include "core/shared.h"
#include "modules/frmadvanced.h"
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
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QtTest>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* folder = nullptr;

// Counts the paint events of every widget: a key benchmark reports how many widgets a key repainted.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    qint64 paints = 0;
    const bool logging = qEnvironmentVariableIsSet("VV_PAINTS");
    // One line per paint event: the widget, its parent and place, the rectangle painted.
    static void logpaint(QObject* o, const QRect& r)
    {
        const auto* w = qobject_cast<QWidget*>(o);
        const QWidget* parent = w ? w->parentWidget() : nullptr;
        qWarning("paint %s in %s at %d,%d: %d,%d %dx%d of %dx%d", o->metaObject()->className(),
                 parent ? parent->metaObject()->className() : "-", w ? w->x() : 0, w ? w->y() : 0, r.x(), r.y(),
                 r.width(), r.height(), w ? w->width() : 0, w ? w->height() : 0);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            if (logging)
                logpaint(o, static_cast<QPaintEvent*>(e)->rect());
        }
        return false;
    }
};

// Lets the window do what a key left for the event loop: the posted events, then the repaint of what
// changed into the backing store (the pixels a learner sees).
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The process's resident memory in megabytes.
double rssmb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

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
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("the window was not shown");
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
    settle();
    PaintCounter painted;
    int typed = 0;
    for (auto _ : state) {
        if (typed == 190) {
            state.PauseTiming();
            w->loadlesson(0);
            settle();
            sounds.played.clear();
            typed = 0;
            state.ResumeTiming();
        }
        QTest::keyClick(w->rttype, key(lesson.at(typed++)));
        settle();
    }
    if (w->rttype->Text().size() != typed)
        state.SkipWithError("keys were not typed");
    state.counters["paints"] = benchmark::Counter(double(painted.paints), benchmark::Counter::kAvgIterations);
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

// A text file of `bytes` bytes: lines of words, as a learner's own file would be.
QString writetextfile(qint64 bytes)
{
    const QByteArray line = "The quick brown fox jumps over the lazy dog; pack my box with five dozen jugs.\r\n";
    QByteArray text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    text.truncate(bytes);
    const QString path = folder->path() + QStringLiteral("/long%1.txt").arg(bytes);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    return path;
}

// The tests window shown with the first sentence test; `file`, when given, opened as its text (F6).
frmadvanced* opentests(const QString& file)
{
    setupuser();
    writefile(QStringLiteral("texts/test1.bxt"), (lesson200() + "\r\n" + lesson200() + "\r\n").toLatin1());
    auto* w = new frmadvanced;
    w->show();
    QApplication::setActiveWindow(w);
    w->rttype->setFocus();
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("the window was not shown");
    if (!file.isEmpty()) {
        modulehooks::choosefile = [file](QWidget*, const QString&) { return file; };
        w->openfiles();
        modulehooks::choosefile = nullptr;
    }
    settle();
    return w;
}

// A right key in the tests window on a lesson of `state.range(0)` bytes (0: the 200-character sentence),
// `state.range(1)` characters of it typed already, painted: the key costs the same on any length.
void BM_TestsKey(benchmark::State& state)
{
    soundplayer::ScopedRecorder sounds;
    const qint64 bytes = state.range(0);
    const int done = int(state.range(1));
    frmadvanced* w = opentests(bytes ? writetextfile(bytes) : QString());
    const QString lesson = w->lessontext;
    const auto typedalready = [&] {
        w->rttype->setText(lesson.left(done));
        w->rttype->setMaxLength(w->rtlesson->length()); // as after the release of the last key typed
        w->rttype->setSelStart(done);
        w->rtlesson->select(done, 1);
        settle();
    };
    typedalready();
    int typed = 0;
    for (auto _ : state) {
        if (typed == 190) {
            state.PauseTiming();
            typedalready();
            typed = 0;
            state.ResumeTiming();
        }
        QTest::keyClick(w->rttype, lesson.at(done + typed++).toLatin1());
        settle();
    }
    if (w->rttype->Text() != lesson.left(done + typed))
        state.SkipWithError("keys were not typed");
    delete w;
}
BENCHMARK(BM_TestsKey)->Args({0, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TestsKey)->Args({1 << 20, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TestsKey)->Args({10 << 20, 0})->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_TestsKey)->Args({1 << 20, 10000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TestsKey)->Args({1 << 20, 60000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TestsKey)->Args({16384, 400})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TestsKey)->Args({16384, 1000})->Unit(benchmark::kMicrosecond);

// Opening a text file of `state.range(0)` bytes in the tests window (F6) until its first page is painted,
// with the memory the window then holds.
void BM_OpenTextFile(benchmark::State& state)
{
    soundplayer::ScopedRecorder sounds;
    const QString file = writetextfile(state.range(0));
    frmadvanced* w = opentests(QString());
    const double before = rssmb();
    double after = before;
    modulehooks::choosefile = [file](QWidget*, const QString&) { return file; };
    for (auto _ : state) {
        w->openfiles();
        settle();
        state.PauseTiming();
        after = rssmb();
        w->loadlesson(0);
        settle();
        state.ResumeTiming();
    }
    modulehooks::choosefile = nullptr;
    state.counters["window_mb"] = after - before;
    delete w;
}
BENCHMARK(BM_OpenTextFile)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenTextFile)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Iterations(2);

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
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("the window was not shown");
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
    if (qEnvironmentVariableIsSet("VV_SHOT")) {
        soundplayer::ScopedRecorder sounds;
        frmtype* w = openpractice(lesson200(), true);
        settle();
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(w->rttype, lesson200().at(i).toLatin1());
            settle();
        }
        w->grab().save(qEnvironmentVariable("VV_SHOT"));
        delete w;
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

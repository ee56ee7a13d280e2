// libFuzzer target for the help viewer's page check, built with clang only (libFuzzer is clang's):
//
//   CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja && cmake --build build-fuzz --target help_fuzz
//   mkdir -p corpus && cp data/help/*.html corpus/
//   ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen build-fuzz/tests/help_fuzz -max_len=65536 \
//       -timeout=600 -dict=tests/fuzz/html.dict corpus
//
// Each input is a page. The check must never crash or hang on it, and a page it lets through must lay out
// and paint in a moment, in the narrowest page pane and a wide one, no taller than Qt's layout can take.
// "A moment" is measured against the shipped index page, laid out in the same run after a warm-up (the
// first layout starts the fonts): a machine busy with other work, or a sanitizer build, is slower for both
// alike, so that only a page that truly hangs fails; a watchdog stops one that never ends at that limit.
#include "platform/helppage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pthread.h>
#include <thread>

namespace {

// The page pane dragged shut (laid out 0 px wide: a character a line), the narrowest one the learner can
// read (tests/platform/tst_helppage.cpp finds it) and a usual one.
constexpr qreal widths[] = {0, 54, 600};
// How many times the reference page's time a page the check lets through may take, and at the least.
constexpr double timesreference = 100;
constexpr double leastms = 1000;
// The height of the one page Qt's layout knows of without a page height: a flow past it never ends.
constexpr qreal layoutlimit = 8'388'607;

double limitms = leastms;

// The processor time of the judging thread when it began on the present input (0: none).
std::atomic<double> started{0};
clockid_t judging{};

double cpums(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double threadms()
{
    return cpums(CLOCK_THREAD_CPUTIME_ID);
}

[[noreturn]] void fail(const char* what, const QByteArray& input)
{
    const QString path = QDir::temp().filePath(QStringLiteral("helpfuzz-failure.html"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(input);
    std::fprintf(stderr, "help fuzz: %s; input (%lld bytes) saved to %s\n", what, static_cast<long long>(input.size()),
                 qPrintable(path));
    std::abort();
}

// Lays out and paints a page at every width; its processor time in ms and its tallest extent.
std::pair<double, qreal> layout(const QString& html)
{
    const double start = threadms();
    qreal tallest = 0;
    for (const qreal width : widths) {
        QTextDocument doc;
        doc.setHtml(html);
        doc.setTextWidth(width);
        const QSizeF extent = doc.documentLayout()->documentSize();
        tallest = std::isfinite(extent.height()) ? std::max(tallest, extent.height()) : qInf();
        QImage page(qMax(1, int(width)), 400, QImage::Format_RGB32);
        QPainter painter(&page);
        doc.drawContents(&painter, QRectF(0, 0, qMax<qreal>(1, width), 400));
    }
    return {threadms() - start, tallest};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    QFile f(QStringLiteral(VV_SOURCE_DIR "/data/help/index.html"));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "help fuzz: no reference page %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
    const QString reference = QString::fromUtf8(f.readAll());
    layout(reference); // the fonts start
    double best = qInf();
    for (int i = 0; i < 5; ++i)
        best = std::min(best, layout(reference).first);
    limitms = std::max(leastms, timesreference * best);
    std::fprintf(stderr, "help fuzz: the reference page takes %.1f ms, a page may take %.0f ms\n", best, limitms);
    pthread_getcpuclockid(pthread_self(), &judging);
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const double s = started;
            if (s > 0 && cpums(judging) - s > limitms) {
                // libFuzzer saves the input it was running when the program aborts.
                std::fprintf(stderr, "help fuzz: a page takes too long to judge or to lay out\n");
                std::abort();
            }
        }
    }).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    started = threadms();
    const QString html = QString::fromUtf8(input);
    if (helppage::showable(html)) {
        const qreal tallest = layout(html).second;
        if (!(tallest >= 0 && tallest < layoutlimit))
            fail("a page the check lets through is laid out taller than the layout can take", input);
    }
    started = 0;
    return 0;
}

// libFuzzer target for the help viewer's page check, built with clang only (libFuzzer is clang's):
//
//   CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja && cmake --build build-fuzz --target help_fuzz
//   mkdir -p corpus
//   ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen build-fuzz/tests/help_fuzz -max_len=70000 \
//       -timeout=600 -dict=tests/fuzz/html.dict corpus tests/fuzz/help_corpus data/help
//
// (new inputs go to the first folder; the seeds are the shipped pages and tests/fuzz/help_corpus.)
// Each input is a page. The check must never crash or hang on it, and a page it lets through must lay out
// and paint in a moment, in the narrowest page pane and a wide one, no taller than Qt's layout can take.
// "A moment" is measured against the shipped index page, laid out in the same run after a warm-up (the
// first layout starts the fonts): a machine busy with other work, or a sanitizer build, is slower for both
// alike. The check promises the same moment for a page of any length it lets through, and so does the
// limit; a watchdog stops a page that is still at work when its time is up.
#include "platform/helppage.h"
#include "tests/support/cputime.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// The page pane dragged shut (laid out 0 px wide: a word a line), the narrowest one the learner can read
// (tests/platform/tst_helppage.cpp finds it), a narrower one that holds a single letter a line, as the
// narrowest does with larger letters (a word wider than the pane is broken anywhere: its slowest), and a
// usual one.
constexpr qreal widths[] = {0, 32, 54, 600};
// How many times the reference page's time a page the check lets through may take, and at the least. The
// slowest pages it lets through take 50 to 60 times (four padded tables inside each other; a table of a
// hundred rows; a page as long as a page may be of 16-letter words, a letter a line), so that this leaves
// room for a busy machine. The pages that froze the help viewer, one word of 60,000 or of 120,000 letters,
// went past it when the check let them through (the time of a word grows with the square of its length).
constexpr double timesreference = 200;
constexpr double leastms = 1000;
// The height of the one page Qt's layout knows of without a page height: a flow past it never ends.
constexpr qreal layoutlimit = 8'388'607;

// What a page may take.
std::atomic<double> limitms{leastms};

// The processor time of the judging thread when it began on the present input (0: none).
std::atomic<double> started{0};
clockid_t judging{};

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

// What Qt made of a page, told to libFuzzer as coverage of its own. Qt's reader and layout are not
// instrumented: without this, a style that takes effect, a larger length or a taller page looks to the
// fuzzer like any other input, and nothing leads it towards the pages whose layout takes long. libFuzzer
// clears these counters before each input and keeps an input that sets one no input set before.
constexpr int seenbits = 14;
[[gnu::used, gnu::section("__libfuzzer_extra_counters")]] std::uint8_t seen[1 << seenbits];

void mark(std::uint64_t what)
{
    seen[(what * 0x9E3779B97F4A7C15ull) >> (64 - seenbits)] = 1;
}

// How big a number is, in `perdoubling` steps for each doubling (0 below 1, 255 when it is not finite).
std::uint64_t magnitude(double x, double perdoubling)
{
    return !std::isfinite(x) ? 255 : std::abs(x) < 1 ? 0 : 1 + std::uint64_t(std::min(250.0, perdoubling * std::log2(std::abs(x))));
}

// Every property of every format Qt read, with the magnitude of its number (a new length twice the last
// one is new), and the page's height at its tallest (four steps each doubling): the fuzzer climbs towards
// the largest lengths and the tallest pages.
void markformats(const QTextDocument& doc)
{
    const QList<QTextFormat> formats = doc.allFormats();
    for (const QTextFormat& f : formats) {
        const auto properties = f.properties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
            const QVariant& v = it.value();
            double x = 0;
            int kind = v.userType();
            if (kind == qMetaTypeId<QTextLength>()) {
                x = v.value<QTextLength>().rawValue();
                kind = 0x10000 + v.value<QTextLength>().type();
            } else if (kind == QMetaType::Double || kind == QMetaType::Float || kind == QMetaType::Int || kind == QMetaType::UInt
                       || kind == QMetaType::LongLong) {
                x = v.toDouble();
            }
            mark(std::uint64_t(it.key()) << 32 | std::uint64_t(kind) << 8 | magnitude(x, 1));
        }
    }
}

// The page's height and its tallest paragraph's: a paragraph grows with its text and with its lengths
// alike, so a small page climbs as well as a long one.
void markheights(const QTextDocument& doc, qreal height)
{
    mark(std::uint64_t(1) << 48 | magnitude(height, 4));
    qreal tallestblock = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        tallestblock = std::max(tallestblock, doc.documentLayout()->blockBoundingRect(b).height());
    mark(std::uint64_t(2) << 48 | magnitude(tallestblock, 4));
}

// Lays out and paints a page at every width; its processor time in ms and its tallest extent.
std::pair<double, qreal> layout(const QString& html, bool marked = false)
{
    const double start = threadms();
    qreal tallest = 0;
    for (const qreal width : widths) {
        QTextDocument doc;
        // As the help pane lays pages out: a word wider than the pane broken anywhere, its margin.
        QTextOption wrap = doc.defaultTextOption();
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(wrap);
        doc.setDocumentMargin(12);
        doc.setHtml(html);
        if (marked && width == widths[0])
            markformats(doc);
        doc.setTextWidth(width);
        const QSizeF extent = doc.documentLayout()->documentSize();
        tallest = std::isfinite(extent.height()) ? std::max(tallest, extent.height()) : qInf();
        if (marked && width == widths[0])
            markheights(doc, extent.height());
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
    const QByteArray bytes = f.readAll();
    const QString reference = QString::fromUtf8(bytes);
    layout(reference); // the fonts start
    double best = qInf();
    for (int i = 0; i < 5; ++i)
        best = std::min(best, layout(reference).first);
    limitms = std::max(leastms, timesreference * best);
    std::fprintf(stderr, "help fuzz: the reference page takes %.1f ms, a page may take %.0f ms\n", best, double(limitms));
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
        const qreal tallest = layout(html, true).second;
        if (!(tallest >= 0 && tallest < layoutlimit))
            fail("a page the check lets through is laid out taller than the layout can take", input);
    }
    started = 0;
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxsize);

// Besides libFuzzer's own changes of bytes, two a quarter of the time each, that make a page's lengths and
// amounts grow as a crafted page's do: a number in it multiplied (by 2, 10, 100 or 1000), and a stretch of
// it (up to 64 bytes) repeated up to 64 times. The input stays a plain page, as a failing one is saved.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxsize, unsigned int seed)
{
    std::minstd_rand random(seed);
    const auto below = [&](std::size_t n) { return std::size_t(random() % n); };
    const auto digit = [&](std::size_t i) { return data[i] >= '0' && data[i] <= '9'; };
    switch (below(4)) {
    case 0: {
        std::vector<std::pair<std::size_t, std::size_t>> numbers; // where each starts and ends
        for (std::size_t i = 0; i < size; ++i) {
            if (digit(i) && (i == 0 || !digit(i - 1))) {
                std::size_t end = i;
                while (end < size && digit(end))
                    ++end;
                numbers.emplace_back(i, end);
            }
        }
        if (numbers.empty())
            break;
        const auto [start, end] = numbers[below(numbers.size())];
        unsigned long long number = 0; // its first nine digits: the input holds no end mark to stop a reader
        for (std::size_t i = start; i < std::min(end, start + 9); ++i)
            number = number * 10 + (data[i] - '0');
        static constexpr unsigned factors[] = {2, 10, 100, 1000};
        const std::string grown = std::to_string(std::max(1ull, number) * factors[below(std::size(factors))]);
        if (size - (end - start) + grown.size() > maxsize)
            break;
        std::memmove(data + start + grown.size(), data + end, size - end);
        std::memcpy(data + start, grown.data(), grown.size());
        return size - (end - start) + grown.size();
    }
    case 1: {
        if (size == 0)
            break;
        const std::size_t start = below(size);
        const std::size_t length = 1 + below(std::min<std::size_t>(size - start, 64));
        const std::size_t room = (maxsize - size) / length;
        if (room == 0)
            break;
        const std::size_t times = 1 + below(std::min<std::size_t>(room, 64));
        std::memmove(data + start + length * (times + 1), data + start + length, size - start - length);
        for (std::size_t k = 1; k <= times; ++k)
            std::memcpy(data + start + k * length, data + start, length);
        return size + length * times;
    }
    }
    return LLVMFuzzerMutate(data, size, maxsize);
}

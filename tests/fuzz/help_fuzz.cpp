// libFuzzer target for the help viewer's page pane, built with clang only (libFuzzer is clang's):
//
//   CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja && cmake --build build-fuzz --target help_fuzz
//   mkdir -p corpus && cp data/help/*.html corpus/
//   ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen build-fuzz/tests/help_fuzz -max_len=65536 \
//       -timeout=10 -dict=tests/fuzz/html.dict corpus
//
// Each input is a page. The viewer's judgement on it must never crash or hang, and a page it lets through
// must lay out and paint in a moment.
#include "platform/helpwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Longer than the time a page the viewer shows may take to lay out and paint.
constexpr qint64 maxmilliseconds = 1000;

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString html = QString::fromUtf8(input);
    if (!helppage::showable(html))
        return 0;
    QElapsedTimer clock;
    clock.start();
    QTextDocument doc;
    doc.setHtml(html);
    doc.setTextWidth(600);
    const QSizeF extent = doc.documentLayout()->documentSize();
    QImage page(600, 400, QImage::Format_RGB32);
    QPainter painter(&page);
    doc.drawContents(&painter, QRectF(QPointF(0, 0), QSizeF(600, 400)));
    painter.end();
    if (clock.elapsed() > maxmilliseconds || !(extent.height() >= 0))
        fail("a page the viewer shows took too long to lay out", input);
    return 0;
}

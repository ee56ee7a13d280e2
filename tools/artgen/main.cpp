/*
 * Runs named picture and sound jobs and gives them the helpers that write their results. Each
 * Registrar stores a job in one shared map during start-up, and main then calls those whose names
 * match an optional prefix. A job receives the Context, asks it for a path, which also creates the
 * folder, and passes that path to a save function. Savers report failure by throwing, and main
 * turns this into a message and exit code 1 while the remaining jobs still run.
 */
#include "artgen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <gif_lib.h>
#include <map>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {
std::map<std::string, Job>& jobs()
{
    // A function-local static is built on first use, so a Registrar constructed before main, in
    // whatever order, finds a ready map. Its sorted keys make jobs run in name order.
    static std::map<std::string, Job> j;
    return j;
}
} // namespace

Registrar::Registrar(const char* name, Job job)
{
    // A second job under the same name replaces the first.
    jobs()[name] = std::move(job);
}

QString Context::path(const QString& relative) const
{
    const QString p = out + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(p).absolutePath());
    return p;
}

static void saveWith(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    QImageWriter w(path, format);
    // A negative quality leaves the writer's own default in place.
    if (quality >= 0)
        w.setQuality(quality);
    if (!w.write(image))
        throw std::runtime_error(("cannot write " + path + ": " + w.errorString()).toStdString());
}

void savebmp(const QImage& image, const QString& path) { saveWith(image.convertToFormat(QImage::Format_RGB888), path, "bmp"); }
void savejpg(const QImage& image, const QString& path) { saveWith(image.convertToFormat(QImage::Format_RGB32), path, "jpeg", 95); }
void savepng(const QImage& image, const QString& path) { saveWith(image, path, "png"); }

void savegif(const QImage& image, const QString& path)
{
    // Going through RGB32 first drops alpha, so the palette holds opaque colours.
    const QImage idx = image.convertToFormat(QImage::Format_RGB32)
                           .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &err);
    if (!gif)
        throw std::runtime_error("cannot create " + path.toStdString());
    const QVector<QRgb> table = idx.colorTable();
    // GIF colour maps need a power-of-two size. A table of 200 colours gives 8 bits, and the 56
    // spare entries become black.
    int bits = 1;
    while ((1 << bits) < table.size())
        ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        map->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    bool ok = EGifPutScreenDesc(gif, idx.width(), idx.height(), bits, 0, map) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, idx.width(), idx.height(), false, nullptr) == GIF_OK;
    // Rows go out one by one because QImage pads its scan lines to four bytes.
    for (int y = 0; ok && y < idx.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(idx.constScanLine(y)), idx.width()) == GIF_OK;
    GifFreeMapObject(map);
    // Closing also happens after a failed write, so the handle is released before the throw.
    if (EGifCloseFile(gif, &err) != GIF_OK)
        ok = false;
    if (!ok)
        throw std::runtime_error("cannot write " + path.toStdString());
    // giflib creates its files readable by their owner only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void savewav(const QVector<qint16>& samples, int rate, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    // Shifting out single bytes gives little-endian fields on any host.
    auto u32 = [&](quint32 v) { char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; f.write(b, 4); };
    auto u16 = [&](quint16 v) { char b[2] = {char(v), char(v >> 8)}; f.write(b, 2); };
    // For 1000 samples this is 2000 bytes, and the RIFF size becomes 2036: the whole file less its
    // first 8 bytes.
    const quint32 data = quint32(samples.size()) * 2;
    f.write("RIFF", 4); u32(36 + data); f.write("WAVE", 4);
    f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(quint32(rate)); u32(quint32(rate) * 2); u16(2); u16(16);
    f.write("data", 4); u32(data);
    for (qint16 s : samples) u16(quint16(s));
}

} // namespace artgen

int main(int argc, char** argv)
{
    // Fonts and text drawing in QImage need a living application object, so it precedes the jobs.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen <program folder> [job-name-prefix]\n");
        return 2;
    }
    artgen::Context ctx{QString::fromLocal8Bit(argv[1])};
    const std::string only = argc > 2 ? argv[2] : "";
    int failures = 0;
    for (auto& [name, job] : artgen::jobs()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (!only.empty() && name.rfind(only, 0) != 0)
            continue;
        try {
            job(ctx);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "artgen: %s: %s\n", name.c_str(), e.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

#pragma once
// The picture and sound generator. Each source file registers its jobs with ARTGEN_JOB; main() runs them
// all and writes into the program folder given on the command line.
#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

namespace artgen {

struct Context {
    QString out; // the program folder
    QString path(const QString& relative) const; // "images/x.bmp" below the program folder, folders created
};

using Job = std::function<void(const Context&)>;

struct Registrar {
    Registrar(const char* name, Job job);
};

// Writers; each raises std::runtime_error on failure.
void savebmp(const QImage& image, const QString& path);   // 24-bit BMP
void savejpg(const QImage& image, const QString& path);   // JPEG, quality 95
void savegif(const QImage& image, const QString& path);   // GIF through giflib (Qt writes none)
void savepng(const QImage& image, const QString& path);
// 16-bit mono PCM wave at `rate` samples per second.
void savewav(const QVector<qint16>& samples, int rate, const QString& path);

} // namespace artgen

#define ARTGEN_CAT2(a, b) a##b
#define ARTGEN_CAT(a, b) ARTGEN_CAT2(a, b)
#define ARTGEN_JOB(name) \
    static void ARTGEN_CAT(artgen_job_, __LINE__)(const artgen::Context&); \
    static const artgen::Registrar ARTGEN_CAT(artgen_reg_, __LINE__)(name, ARTGEN_CAT(artgen_job_, __LINE__)); \
    static void ARTGEN_CAT(artgen_job_, __LINE__)(const artgen::Context& ctx)

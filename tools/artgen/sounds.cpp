// The program's short sounds, synthesised: the focus chime, the key click, the wrong-key bonk and the
// main window's tile tick. 16-bit mono PCM at 44100 Hz, peaks well below full scale, faded at both ends.
#include "artgen.h"

#include <QVector>
#include <cmath>
#include <random>

namespace {

constexpr int rate = 44100;
constexpr double twopi = 6.283185307179586;

// Seconds to samples.
int samples(double seconds)
{
    return int(seconds * rate);
}

// Scales the buffer so that its peak is `peak` (of full scale), fades `fadein` and `fadeout` seconds with
// raised-cosine ramps, and converts to 16-bit samples.
QVector<qint16> finish(std::vector<double> s, double peak, double fadein, double fadeout)
{
    const int n = int(s.size());
    const int in = std::max(1, samples(fadein)), out = std::max(1, samples(fadeout));
    for (int i = 0; i < std::min(in, n); ++i)
        s[i] *= 0.5 - 0.5 * std::cos(M_PI * i / in);
    for (int i = 0; i < std::min(out, n); ++i)
        s[n - 1 - i] *= 0.5 - 0.5 * std::cos(M_PI * i / out);
    double max = 1e-9;
    for (double v : s)
        max = std::max(max, std::abs(v));
    QVector<qint16> pcm(n);
    for (int i = 0; i < n; ++i)
        pcm[i] = qint16(std::lround(s[i] / max * peak * 32767.0));
    return pcm;
}

// The focus chime: two soft bell partials (E6 and B6) with a gentle shimmer, ringing out in 0.35 s.
QVector<qint16> ting()
{
    std::vector<double> s(samples(0.38));
    for (int i = 0; i < int(s.size()); ++i) {
        const double t = double(i) / rate;
        s[i] = 1.00 * std::sin(twopi * 1318.5 * t) * std::exp(-t * 11.0)
            + 0.45 * std::sin(twopi * 1975.5 * t) * std::exp(-t * 16.0)
            + 0.12 * std::sin(twopi * 3956.0 * t) * std::exp(-t * 30.0);
    }
    return finish(std::move(s), 0.42, 0.004, 0.06);
}

// The key click: a short burst of brightened noise with a quick woody knock under it, 35 ms.
QVector<qint16> type()
{
    std::mt19937 rng(1234);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> s(samples(0.035));
    double prev = 0;
    for (int i = 0; i < int(s.size()); ++i) {
        const double t = double(i) / rate;
        const double n = noise(rng);
        const double bright = n - 0.85 * prev;   // a simple high-pass: crisp, not hissy
        prev = n;
        s[i] = 0.55 * bright * std::exp(-t * 220.0) + 0.8 * std::sin(twopi * 1800.0 * t) * std::exp(-t * 160.0)
            + 0.35 * std::sin(twopi * 420.0 * t) * std::exp(-t * 90.0);
    }
    return finish(std::move(s), 0.55, 0.0005, 0.008);
}

// The wrong-key sound: a soft, low "bonk" falling in pitch, 0.22 s; gentle, not alarming.
QVector<qint16> wrong()
{
    std::vector<double> s(samples(0.22));
    double phase = 0;
    for (int i = 0; i < int(s.size()); ++i) {
        const double t = double(i) / rate;
        const double f = 150.0 + 90.0 * std::exp(-t * 25.0);
        phase += twopi * f / rate;
        s[i] = (std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase)) * std::exp(-t * 14.0);
    }
    return finish(std::move(s), 0.6, 0.003, 0.05);
}

// The tile tick: a light wooden tick, 45 ms.
QVector<qint16> tick()
{
    std::vector<double> s(samples(0.045));
    for (int i = 0; i < int(s.size()); ++i) {
        const double t = double(i) / rate;
        s[i] = std::sin(twopi * 2400.0 * t) * std::exp(-t * 140.0) + 0.6 * std::sin(twopi * 1150.0 * t) * std::exp(-t * 95.0);
    }
    return finish(std::move(s), 0.38, 0.0008, 0.012);
}

} // namespace

ARTGEN_JOB("sounds")
{
    artgen::savewav(ting(), rate, ctx.path("sound/ting.wav"));
    artgen::savewav(type(), rate, ctx.path("sound/type.wav"));
    artgen::savewav(wrong(), rate, ctx.path("sound/wrong.wav"));
    artgen::savewav(tick(), rate, ctx.path("sound/tick1.wav"));
}

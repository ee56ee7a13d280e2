#include "platform/soundplayer.h"

#include "platform/progfolder.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace soundplayer {

namespace {

Recorder& recorder()
{
    static Recorder r;
    return r;
}

Output& output()
{
    static Output o;
    return o;
}

quint32 le(const char* p, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | quint8(p[i]);
    return v;
}

// One sample of a wave file as a value from -1 to 1.
double sampleat(const char* p, int bits, bool floating)
{
    if (floating)
        return bits == 32 ? double(std::bit_cast<float>(le(p, 4))) : 0.0;
    switch (bits) {
    case 8:
        return (int(quint8(*p)) - 128) / 128.0;
    case 16:
        return qint16(le(p, 2)) / 32768.0;
    case 24:
        return qint32(le(p, 3) << 8) / 2147483648.0;
    default:
        return qint32(le(p, 4)) / 2147483648.0;
    }
}

void putsample(char* out, double v, QAudioFormat::SampleFormat f)
{
    v = std::clamp(v, -1.0, 1.0);
    switch (f) {
    case QAudioFormat::UInt8: {
        const quint8 s = quint8(std::lround(v * 127.0) + 128);
        std::memcpy(out, &s, 1);
        break;
    }
    case QAudioFormat::Int32: {
        const qint32 s = qint32(std::lround(v * 2147483647.0));
        std::memcpy(out, &s, 4);
        break;
    }
    case QAudioFormat::Float: {
        const float s = float(v);
        std::memcpy(out, &s, 4);
        break;
    }
    default: {
        const qint16 s = qint16(std::lround(v * 32767.0));
        std::memcpy(out, &s, 2);
        break;
    }
    }
}

QtMessageHandler previoushandler = nullptr;

// Looks for an audio output once. Without a sound server the multimedia layer complains while it looks;
// a machine without sound is normal for this program, so that complaint is not passed on.
QAudioDevice findaudiodevice()
{
    previoushandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.contains(QLatin1String("PulseAudio")) || QByteArray(context.category).startsWith("qt.multimedia"))
            return;
        if (previoushandler)
            previoushandler(type, context, text);
    });
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(previoushandler);
    return device;
}

// The output that is not given a sound: it suspends itself once what it was last given has been heard.
class Player : public QObject {
public:
    void play(const QString& path)
    {
        if (!output()) {
            if (!opened_)
                open();
            if (!sink_)
                return;
        }
        stop();
        playing_ = path;
        if (output()) {
            output()(QStringLiteral("play ") + path);
            return;
        }
        feed_.setsound(pcm(path));
        rest_.stop();
        if (sink_->state() == QAudio::SuspendedState)
            sink_->resume();
        pump();
    }

    void stop()
    {
        if (playing_.isEmpty())
            return;
        if (output())
            output()(QStringLiteral("stop ") + playing_);
        else
            feed_.setsound({});
        playing_.clear();
    }

private:
    // One output for the program's life, opened on the first sound: the sound server is handed the samples
    // as it has room for them, and once it has played the last of them the output rests (suspended) until
    // the next sound.
    void open()
    {
        opened_ = true;
        const QAudioDevice device = findaudiodevice();
        if (device.isNull())
            return;
        QAudioFormat format;
        format.setSampleRate(44100);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            format = device.preferredFormat();
        sink_ = new QAudioSink(device, format, this);
        // A short buffer: a new sound is heard after at most this much of the one it replaces.
        sink_->setBufferSize(format.bytesForDuration(50000));
        out_ = sink_->start();
        if (!out_ || sink_->error() == QAudio::OpenError) {
            delete sink_;
            sink_ = nullptr;
            return;
        }
        pumping_.setInterval(10);
        connect(&pumping_, &QTimer::timeout, this, &Player::pump);
        rest_.setSingleShot(true);
        connect(&rest_, &QTimer::timeout, this, [this] {
            if (feed_.bytesAvailable() == 0 && sink_->state() != QAudio::SuspendedState)
                sink_->suspend();
        });
    }

    // Hands the sound server what it has room for of the playing sound.
    void pump()
    {
        const qint64 room = std::min<qint64>(sink_->bytesFree(), feed_.bytesAvailable());
        if (room > 0)
            out_->write(feed_.read(room));
        if (feed_.bytesAvailable() > 0) {
            if (!pumping_.isActive())
                pumping_.start();
            return;
        }
        pumping_.stop();
        rest_.start(int(sink_->format().durationForBytes(sink_->bufferSize()) / 1000) + 100);
    }

    // A file is decoded once; the kids' item sounds are many, so the decoded sounds are let go when they
    // grow large (the playing one lives on in the feed).
    QByteArray pcm(const QString& path)
    {
        auto it = decoded_.constFind(path);
        if (it != decoded_.constEnd())
            return *it;
        QFile f(path);
        QByteArray samples;
        if (f.open(QIODevice::ReadOnly) && f.size() <= 64 * 1024 * 1024)
            samples = decodewave(f.readAll(), sink_->format());
        if (held_ + samples.size() > 16 * 1024 * 1024) {
            decoded_.clear();
            held_ = 0;
        }
        held_ += samples.size();
        decoded_.insert(path, samples);
        return samples;
    }

    Feed feed_;
    QAudioSink* sink_ = nullptr;
    QIODevice* out_ = nullptr;
    QTimer pumping_;
    QTimer rest_;
    QHash<QString, QByteArray> decoded_;
    qsizetype held_ = 0;
    QString playing_; // the file of the sound started last, until it is stopped
    bool opened_ = false;
};

Player& player()
{
    static Player* p = new Player;   // the output lives as long as the program
    return *p;
}

} // namespace

QByteArray decodewave(const QByteArray& file, const QAudioFormat& format)
{
    if (!format.isValid() || file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return {};
    int channels = 0, bits = 0, rate = 0;
    bool floating = false;
    const char* data = nullptr;
    qsizetype datasize = 0;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const char* chunk = file.constData() + at;
        const qsizetype size = le(chunk + 4, 4);
        const qsizetype inside = std::min(size, file.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && inside >= 16) {
            int tag = int(le(chunk + 8, 2));
            if (tag == 0xFFFE && inside >= 26)   // extensible: the format is the sub-format's first two bytes
                tag = int(le(chunk + 32, 2));
            if (tag != 1 && tag != 3)
                return {};
            floating = tag == 3;
            channels = int(le(chunk + 10, 2));
            rate = int(le(chunk + 12, 4));
            bits = int(le(chunk + 22, 2));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            datasize = inside;
        }
        at += 8 + size + (size & 1);
    }
    const bool known = floating ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!data || channels < 1 || channels > 32 || rate < 1000 || rate > 768000 || !known)
        return {};
    const int frame = channels * bits / 8;
    const qsizetype frames = datasize / frame;
    const int outchannels = format.channelCount();
    const int outsample = format.bytesPerSample();
    // Five minutes at most: a longer sound is cut there.
    const qsizetype outframes = std::min(qsizetype(double(frames) * format.sampleRate() / rate),
                                         qsizetype(format.sampleRate()) * 300);
    QByteArray out(outframes * outchannels * outsample, Qt::Uninitialized);
    // Mixed down to one channel, stretched to the output's rate (linear between neighbours), and given to
    // each channel of the output.
    auto mono = [&](qsizetype i) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += sampleat(data + i * frame + c * (bits / 8), bits, floating);
        return sum / channels;
    };
    const double step = double(rate) / format.sampleRate();
    char* o = out.data();
    for (qsizetype i = 0; i < outframes; ++i) {
        const double pos = i * step;
        const qsizetype j = std::min(qsizetype(pos), frames - 1);
        const double frac = pos - double(j);
        const double v = j + 1 < frames ? mono(j) * (1 - frac) + mono(j + 1) * frac : mono(j);
        for (int c = 0; c < outchannels; ++c, o += outsample)
            putsample(o, v, format.sampleFormat());
    }
    return out;
}

Feed::Feed()
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void Feed::setsound(const QByteArray& pcm)
{
    pcm_ = pcm;
    at_ = 0;
    if (!pcm_.isEmpty())
        emit readyRead();
}

qint64 Feed::bytesAvailable() const
{
    return pcm_.size() - at_;
}

qint64 Feed::readData(char* data, qint64 maxsize)
{
    const qint64 n = std::min<qint64>(maxsize, pcm_.size() - at_);
    std::memcpy(data, pcm_.constData() + at_, size_t(n));
    at_ += n;
    return n;
}

qint64 Feed::writeData(const char*, qint64)
{
    return -1;
}

Recorder setrecorder(Recorder r)
{
    Recorder previous = std::move(recorder());
    recorder() = std::move(r);
    return previous;
}

Output setoutput(Output o)
{
    Output previous = std::move(output());
    output() = std::move(o);
    return previous;
}

void play(const QString& path)
{
    if (recorder()) {
        Recorder r = recorder();
        r(path);
        return;
    }
    // A file is looked for once: the key sounds come many times a second and need no disk access.
    static QSet<QString> found;
    if (!found.contains(path)) {
        if (!QFileInfo(path).isFile()) {
            player().stop();
            if (output())
                output()(QStringLiteral("beep"));
            else
                QApplication::beep();
            return;
        }
        found.insert(path);
    }
    player().play(path);
}

} // namespace soundplayer

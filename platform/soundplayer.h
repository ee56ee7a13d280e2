#pragma once
// The program's one sound channel: plays a wave file without waiting, a new sound stopping the one still
// playing, and the system beep for a file that is not there. A machine without an audio device plays nothing.
// A file is looked for on disk, and decoded, the first time it is asked for only; the sounds go through one
// audio output kept open for the program's life, which rests while nothing plays. Tests install a recorder
// to see which files were asked for, and nothing is played meanwhile.
#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

namespace soundplayer {

void play(const QString& path);

// The samples of a PCM wave file (integer of 8 to 32 bits or 32-bit float, any number of channels and any
// rate) in `format`: mixed to one channel, brought to the format's rate and given to each of its channels.
// Empty for what is not such a file.
QByteArray decodewave(const QByteArray& file, const QAudioFormat& format);

// What the audio output reads: the samples of the sound playing, from its start. A new sound replaces the
// rest of the old one; once the sound is read out the feed gives nothing until the next.
class Feed : public QIODevice {
public:
    Feed();
    void setsound(const QByteArray& pcm);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxsize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QByteArray pcm_;
    qsizetype at_ = 0;
};

// Receives every path `play` is asked for; while one is installed nothing is played and nothing beeps.
using Recorder = std::function<void(const QString& path)>;
// Installs (or removes, with an empty function) the recorder; returns the previous one.
Recorder setrecorder(Recorder recorder);

// Stands in for the audio output, so that the channel's rules can be seen on a machine without sound:
// receives "play <path>" for each sound started, "stop <path>" for the sound a new one (or a beep) stops,
// and "beep". While one is installed the player acts as if it had a device and makes no sound itself.
using Output = std::function<void(const QString& action)>;
Output setoutput(Output output);

// While it lives, a hook installed by `install` that adds every text it receives to `list`; the hook it
// replaced comes back after it.
template <class Hook, Hook (*install)(Hook)>
class ScopedHook {
public:
    explicit ScopedHook(QStringList& list) : previous_(install([&list](const QString& s) { list << s; })) {}
    ~ScopedHook() { install(std::move(previous_)); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    Hook previous_;
};

// Records the paths asked for while it lives.
struct ScopedRecorder {
    QStringList played;
    ScopedHook<Recorder, setrecorder> hook{played};
};

// Records what the output is told while it lives.
struct ScopedOutput {
    QStringList actions;
    ScopedHook<Output, setoutput> hook{actions};
};

} // namespace soundplayer

#pragma once
// The program's one sound channel: plays a wave file without waiting, a new sound stopping the one still
// playing, and the system beep for a file that is not there. A machine without an audio device plays nothing.
// Tests install a recorder to see which files were asked for, and nothing is played meanwhile.
#include <QString>
#include <QStringList>
#include <functional>

namespace soundplayer {

void play(const QString& path);

// Receives every path `play` is asked for; while one is installed nothing is played and nothing beeps.
using Recorder = std::function<void(const QString& path)>;
// Installs (or removes, with an empty function) the recorder; returns the previous one.
Recorder setrecorder(Recorder recorder);

// Records the paths asked for while it lives.
class ScopedRecorder {
public:
    ScopedRecorder() : previous_(setrecorder([this](const QString& p) { played << p; })) {}
    ~ScopedRecorder() { setrecorder(std::move(previous_)); }
    ScopedRecorder(const ScopedRecorder&) = delete;
    ScopedRecorder& operator=(const ScopedRecorder&) = delete;
    QStringList played;

private:
    Recorder previous_;
};

// Stands in for the audio output, so that the channel's rules can be seen on a machine without sound:
// receives "play <path>" for each sound started, "stop <path>" for the sound a new one (or a beep) stops,
// and "beep". While one is installed the player acts as if it had a device and makes no sound itself.
using Output = std::function<void(const QString& action)>;
Output setoutput(Output output);

class ScopedOutput {
public:
    ScopedOutput() : previous_(setoutput([this](const QString& a) { actions << a; })) {}
    ~ScopedOutput() { setoutput(std::move(previous_)); }
    ScopedOutput(const ScopedOutput&) = delete;
    ScopedOutput& operator=(const ScopedOutput&) = delete;
    QStringList actions;

private:
    Output previous_;
};

} // namespace soundplayer

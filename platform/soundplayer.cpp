#include "platform/soundplayer.h"

#include "platform/progfolder.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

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

QtMessageHandler previoushandler = nullptr;

// Looks for an audio output once. Without a sound server the multimedia layer complains while it looks;
// a machine without sound is normal for this program, so that complaint is not passed on.
bool hasaudiodevice()
{
    previoushandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.contains(QLatin1String("PulseAudio")) || QByteArray(context.category).startsWith("qt.multimedia"))
            return;
        if (previoushandler)
            previoushandler(type, context, text);
    });
    const bool found = !QMediaDevices::defaultAudioOutput().isNull();
    qInstallMessageHandler(previoushandler);
    return found;
}

// Effects stay loaded once used, so that the key and focus sounds start without delay; the kids' item
// sounds are many, so the cache is emptied (but for the playing one) when it grows large.
class Player {
public:
    void play(const QString& path)
    {
        if (!output()) {
            if (!device_checked_) {
                has_device_ = hasaudiodevice();
                device_checked_ = true;
                if (has_device_)
                    preload();
            }
            if (!has_device_)
                return;
        }
        stop();
        playing_ = path;
        if (output()) {
            output()(QStringLiteral("play ") + path);
            return;
        }
        current_ = effect(path);
        current_->play();
    }

    void stop()
    {
        if (playing_.isEmpty())
            return;
        if (output())
            output()(QStringLiteral("stop ") + playing_);
        else if (current_)
            current_->stop();
        playing_.clear();
    }

private:
    QSoundEffect* effect(const QString& path)
    {
        QSoundEffect* e = effects_.value(path);
        if (!e) {
            if (effects_.size() >= 48)
                prune();
            e = new QSoundEffect(qApp);
            e->setSource(QUrl::fromLocalFile(path));
            effects_.insert(path, e);
        }
        return e;
    }

    // The sounds heard most often are loaded before they are first asked for.
    void preload()
    {
        for (const char* name : {"ting", "type", "wrong", "tick1"}) {
            const QString path = apppath(QStringLiteral("\\sound\\%1.wav").arg(QLatin1String(name)));
            if (QFileInfo(path).isFile())
                effect(path);
        }
    }

    void prune()
    {
        for (auto it = effects_.begin(); it != effects_.end();) {
            if (it.value() != current_) {
                it.value()->deleteLater();
                it = effects_.erase(it);
            } else {
                ++it;
            }
        }
    }

    QHash<QString, QSoundEffect*> effects_;
    QPointer<QSoundEffect> current_;
    QString playing_; // the file of the sound started last, until it is stopped
    bool device_checked_ = false;
    bool has_device_ = false;
};

Player& player()
{
    static Player p;
    return p;
}

} // namespace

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
    if (!QFileInfo(path).isFile()) {
        player().stop();
        if (output())
            output()(QStringLiteral("beep"));
        else
            QApplication::beep();
        return;
    }
    player().play(path);
}

} // namespace soundplayer

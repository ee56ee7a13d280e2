#include "platform/soundplayer.h"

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

// Effects stay loaded once used, so that the key and focus sounds start without delay; the kids' item
// sounds are many, so the cache is emptied (but for the playing one) when it grows large.
class Player {
public:
    void play(const QString& path)
    {
        if (!device_checked_) {
            has_device_ = !QMediaDevices::defaultAudioOutput().isNull();
            device_checked_ = true;
        }
        if (!has_device_)
            return;
        stop();
        QSoundEffect* effect = effects_.value(path);
        if (!effect) {
            if (effects_.size() >= 48)
                prune();
            effect = new QSoundEffect(qApp);
            effect->setSource(QUrl::fromLocalFile(path));
            effects_.insert(path, effect);
        }
        current_ = effect;
        effect->play();
    }

    void stop()
    {
        if (current_)
            current_->stop();
    }

private:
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

void play(const QString& path)
{
    if (recorder()) {
        Recorder r = recorder();
        r(path);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        player().stop();
        QApplication::beep();
        return;
    }
    player().play(path);
}

} // namespace soundplayer

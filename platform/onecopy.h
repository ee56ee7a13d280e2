#pragma once
// One running copy of the program per program folder. Two copies on one folder would each rewrite the user
// file from their own store and lose each other's users. So the first copy takes a lock file in the program
// folder (".QueltsVedevuVaroz.vvlock", a name no person would choose) before the user file is read, holds it
// while it runs, and listens on a local socket whose name comes from the folder (and the user running it).
// A second start on the folder finds the lock held, connects to that socket, which asks the running copy to
// bring its window to the front, and ends without writing anything.
//
// A copy that was killed leaves its lock file behind; the next start sees that its process is gone and takes
// the lock over. A folder where no lock file can be made (one the user may not write to) cannot be saved into
// either: the program then starts as usual, without a lock.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLocalServer;
class QLockFile;

class OneCopy : public QObject {
    Q_OBJECT
public:
    // How long a second start tries to reach the running copy, which may be starting itself, before it says
    // that the copy does not answer.
    static constexpr int answerms = 5000;

    // Takes the folder's lock, or asks the copy that holds it to come to the front.
    explicit OneCopy(const QString& folder, int waitms = answerms);
    ~OneCopy() override;
    OneCopy(const OneCopy&) = delete;
    OneCopy& operator=(const OneCopy&) = delete;

    // False when another copy runs on the folder: it was asked to come to the front (or, when it could not be
    // reached, the error box said so), and this copy is to end.
    bool first() const { return first_; }

    // The lock file of a program folder.
    static QString lockfile(const QString& folder);

signals:
    // A later start asked this copy to come to the front; the window it brought there.
    void broughttofront(QWidget* window);

private:
    void bringtofront();

    bool first_ = true;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> lastactive_;
};

#include "platform/onecopy.h"

#include "platform/vberror.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QWindow>

#include <unistd.h>

namespace {

// The running copy's socket: named after the folder's real path and the user running it, in the abstract
// namespace, so that no file is left behind when the copy is killed and one user's start never reaches
// another user's copy.
QString servername(const QString& folder)
{
    QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty())
        path = QFileInfo(folder).absoluteFilePath();
    const QByteArray key = QFile::encodeName(path) + '\0' + QByteArray::number(::getuid());
    return QStringLiteral("QueltsVedevuVaroz-")
         + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
}

// Asks the copy listening on `name` to come to the front: the connection is the request.
bool reach(const QString& name)
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(name);
    if (!socket.waitForConnected(250))
        return false;
    socket.disconnectFromServer();
    return true;
}

} // namespace

QString OneCopy::lockfile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral(".QueltsVedevuVaroz.vvlock"));
}

OneCopy::OneCopy(const QString& folder, int waitms)
{
    const QString name = servername(folder);
    lock_ = std::make_unique<QLockFile>(lockfile(folder));
    // Stale only when the process that made it is gone, however old it is.
    lock_->setStaleLockTime(0);
    const QDeadlineTimer deadline(waitms);
    for (;;) {
        if (lock_->tryLock(0))
            break;
        if (lock_->error() != QLockFile::LockFailedError) {
            // No lock can be made here: a folder the user may not write to, where nothing can be saved.
            lock_.reset();
            return;
        }
        if (reach(name)) {
            first_ = false;
            return;
        }
        if (deadline.hasExpired()) {
            first_ = false;
            errorbox(VbError(vberr::FileAlreadyOpen,
                             QStringLiteral("%1: the program folder \"%2\" is in use by another copy of Quelt's Vedevu "
                                            "Varoz, which does not answer. Only one copy can run on a folder, so that "
                                            "no user is lost. If no other copy is running, remove \"%3\" and start "
                                            "again.")
                                 .arg(vberr::description(vberr::FileAlreadyOpen),
                                      QDir::toNativeSeparators(QDir::cleanPath(folder)),
                                      QDir::toNativeSeparators(lockfile(folder)))));
            return;
        }
        // The copy holding the lock may be starting: it listens right after it takes the lock.
        QThread::msleep(100);
    }

    // The window to bring to the front is the one the learner was last in.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (QWidget* w = QApplication::activeWindow())
            lastactive_ = w;
    });
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection())
            s->deleteLater();
        bringtofront();
    });
    // Without the socket the lock still keeps a second copy from running; it then ends saying so.
    (void)server_->listen(name);
}

OneCopy::~OneCopy() = default;

void OneCopy::bringtofront()
{
    QWidget* w = lastactive_;
    if (!w || !w->isVisible())
        w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) {
        w = nullptr;
        const QWidgetList all = QApplication::topLevelWidgets();
        for (QWidget* t : all)
            if (t->isVisible() && (t->windowType() == Qt::Window || t->windowType() == Qt::Dialog)) {
                w = t;
                break;
            }
    }
    if (!w)
        return;
    // A box minimised with the window it stands over comes back with it.
    for (QWindow* over = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr; over;
         over = over->transientParent())
        if (over->windowStates() & Qt::WindowMinimized)
            over->setWindowStates(over->windowStates() & ~Qt::WindowMinimized);
    w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->show();
    w->raise();
    w->activateWindow();
    emit broughttofront(w);
}

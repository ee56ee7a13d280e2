#pragma once
// Files and folders protected as an ordinary user meets them. The superuser may write anything, so when the
// tests run as root the process acts as the unprivileged user "nobody" while such an object lives.
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

// Acts as "nobody" (when running as root) until the object goes. The `owned` files and folders are
// nobody's first, so that their permission bits decide what the program may do with them; their parents
// must be open to all.
class AsNobody {
public:
    explicit AsNobody(const QStringList& owned = {})
    {
        if (::geteuid() != 0)
            return;
        for (const QString& p : owned)
            (void)::chown(QFile::encodeName(p).constData(), nobody, gid_t(-1));
        root_ = ::seteuid(nobody) == 0;
    }
    ~AsNobody()
    {
        if (root_)
            (void)::seteuid(0);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    static constexpr uid_t nobody = 65534;
    bool root_ = false;
};

// A folder where no file can be made, as for an ordinary user in a folder installed by another: its
// permissions allow reading only. The folder's parents must be open to all (the temporary folder of a test
// is made so).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : path_(QFile::encodeName(folder))
    {
        ::chmod(path_.constData(), 0555);
        nobody_.emplace();
    }
    ~ReadOnlyFolder()
    {
        nobody_.reset();
        ::chmod(path_.constData(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QByteArray path_;
    std::optional<AsNobody> nobody_;
};

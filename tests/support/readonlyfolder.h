#pragma once
// A folder where no file can be made, as for an ordinary user in a folder installed by another: its
// permissions allow reading only and, when the tests run as root (who may write anywhere), the process acts
// as the unprivileged user "nobody" until the object goes. The folder's parents must be open to all (the
// temporary folder of a test is made so).
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : path_(QFile::encodeName(folder))
    {
        ::chmod(path_.constData(), 0555);
        if (::geteuid() == 0)
            root_ = ::seteuid(nobody) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (root_)
            (void)::seteuid(0);
        ::chmod(path_.constData(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static constexpr uid_t nobody = 65534;
    QByteArray path_;
    bool root_ = false;
};

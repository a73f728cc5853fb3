#pragma once
// A folder made unwritable for one test, even for root.
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <unistd.h>

// A folder that takes no new file while this object lives: for root (whom permissions do not
// stop) the folder is made immutable, for anyone else it loses its write permission.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString &folder) : folder_(folder)
    {
        if (::geteuid() == 0)
            ok_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
        else
            ok_ = QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~UnwritableFolder()
    {
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        else
            QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;
    bool ok() const { return ok_; }

private:
    QString folder_;
    bool ok_ = false;
};

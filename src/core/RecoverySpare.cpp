/*
 * Makes a locked, zero-filled file ready to take a record. make reports failure through a negative
 * fd and a filled error, and on success the caller owns the open descriptor, which also carries
 * the lock.
 */
#include "core/RecoverySpare.h"

#include "platform/system/FileWriting.h"
#include "platform/system/FolderItem.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool writeZeros(int fd)
{
    static const QByteArray zeros(RecoverySpare::kBytes, '\0');
    return platform::FileWriting::writeAllSynced(fd, zeros);
}
} // namespace

RecoverySpare RecoverySpare::make(const QString &folder, const QString &name)
{
    RecoverySpare spare;
    if (!platform::FolderItem(folder).CreateAsFolderPath()) {
        spare.error = QStringLiteral("The folder %1 cannot be created.").arg(folder);
        return spare;
    }
    spare.path = QDir(folder).filePath(name + QLatin1String(kSuffix));
    // O_EXCL refuses a name already in use, so an existing file is never overwritten.
    spare.fd = ::open(QFile::encodeName(spare.path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Locked while this program runs, so that a start beside it never takes it for a leftover.
    if (spare.fd < 0 || ::flock(spare.fd, LOCK_EX | LOCK_NB) != 0 || !writeZeros(spare.fd)) {
        // The error text is taken first, since the calls in discard can change errno.
        spare.error = systemError();
        spare.discard();
    }
    return spare;
}

void RecoverySpare::discard()
{
    // After a failed open this also keeps a file that already had the name from being removed.
    if (fd < 0)
        return;
    QFile::remove(path);
    ::close(fd);
    fd = -1;
}

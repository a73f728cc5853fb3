#include "platform/AtomicWriter.h"

#include "platform/FolderItem.h"

#include <QtCore/QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool openAtomicWriter(QSaveFile &save, const FolderItem &target, int permissions)
{
    if (!target.IsValid() || target.Directory())
        return false;
    save.setFileName(target.NativePath());
    if (!save.open(QIODevice::WriteOnly))
        return false;
    // Set on the temporary file before any content reaches the disk, so a private file is
    // never readable by others, not even for a moment.
    if (permissions >= 0 && ::fchmod(save.handle(), mode_t(permissions)) != 0) {
        save.cancelWriting();
        save.commit(); // only discards the temporary file
        return false;
    }
    return true;
}

namespace {
// The reason the content cannot be trusted, or an empty text when it is all on the disk.
QString unsafeContent(QSaveFile &save, bool failed)
{
    if (!save.isOpen())
        return QStringLiteral("the file is not open");
    if (!save.flush() || failed || save.error() != QFileDevice::NoError)
        return save.errorString();
    if (::fsync(save.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}
} // namespace

bool commitAtomicWriter(QSaveFile &save, bool failed, QString *error)
{
    const QString reason = unsafeContent(save, failed);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        save.cancelWriting();
        save.commit(); // only discards the temporary file
        return false;
    }
    if (save.commit())
        return true;
    if (error)
        *error = save.errorString();
    return false;
}

} // namespace platform

#include "platform/system/AtomicWriter.h"

#include "platform/system/FolderItem.h"

#include <QtCore/QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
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
std::function<void()> &syncObserver()
{
    static std::function<void()> observer;
    return observer;
}

// The reason the content cannot be trusted, or an empty text when it is all on the disk.
QString unsafeContent(QSaveFile &save, bool failed)
{
    if (!save.isOpen())
        return QStringLiteral("the file is not open");
    if (!save.flush())
        return shortWriteReason(save);
    if (failed || save.error() != QFileDevice::NoError)
        return save.errorString();
    if (syncObserver())
        syncObserver()();
    if (::fsync(save.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

void discard(QSaveFile &save)
{
    save.cancelWriting();
    save.commit(); // only discards the temporary file
}
} // namespace

// Only a hint to the system: a failure shows at the commit's own flush and sync.
void startWriteback(QSaveFile &save)
{
    if (save.flush())
        ::sync_file_range(save.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

qint64 writtenSize(const QSaveFile &save)
{
    struct stat status {};
    return ::fstat(save.handle(), &status) == 0 ? qint64(status.st_size) : 0;
}

// The system's own view of the open file gives a second handle that may read it, named or not.
QByteArray writtenTail(const QSaveFile &save, qsizetype bytes)
{
    const QByteArray view = "/proc/self/fd/" + QByteArray::number(save.handle());
    const int reader = ::open(view.constData(), O_RDONLY | O_CLOEXEC);
    if (reader < 0)
        return QByteArray();
    const qint64 size = writtenSize(save);
    const qint64 from = std::max<qint64>(0, size - bytes);
    QByteArray tail(qsizetype(size - from), '\0');
    const ssize_t read = ::pread(reader, tail.data(), size_t(tail.size()), off_t(from));
    ::close(reader);
    tail.resize(read < 0 ? 0 : qsizetype(read));
    return tail;
}

QString growthRefusal(QSaveFile &save)
{
    constexpr qsizetype stretch = 1 << 20; // more than the few blocks a full disk may still hold
    if (!save.seek(writtenSize(save)))
        return save.errorString();
    const QByteArray filler(stretch, '\n');
    if (save.write(filler) == filler.size() && save.flush())
        return QString();
    // Taken at once: a later call on the file clears the reason.
    const QString reason = save.errorString();
    return reason.isEmpty() || reason == QLatin1String("Unknown error") ? QString::fromLocal8Bit(std::strerror(errno))
                                                                        : reason;
}

QString shortWriteReason(QSaveFile &save, QByteArrayView rest)
{
    if (!rest.isEmpty())
        save.write(rest.data(), rest.size());
    save.flush();
    return save.errorString();
}

QString writeFailureCause(const QString &systemText)
{
    struct Cause {
        int error;
        const char *words;
    };
    static const Cause causes[] = {{ENOSPC, "the disk is full"},
                                   {EDQUOT, "the disk quota is used up"},
                                   {EFBIG, "the file would be larger than the system allows"},
                                   {EACCES, "there is no permission to write there"},
                                   {EPERM, "there is no permission to write there"},
                                   {EROFS, "the disk is read-only"},
                                   {EISDIR, "a folder stands where the file should be"}};
    for (const Cause &cause : causes) {
        const QString text = QString::fromLocal8Bit(std::strerror(cause.error));
        if (systemText.contains(text, Qt::CaseInsensitive))
            return QString::fromLatin1(cause.words) + QStringLiteral(" (") + systemText + QLatin1Char(')');
    }
    return systemText.isEmpty() ? QStringLiteral("the file could not be created")
                                : QStringLiteral("of an error: ") + systemText;
}

void setSyncObserver(std::function<void()> observer) { syncObserver() = std::move(observer); }

bool commitAtomicWriter(QSaveFile &save, bool failed, QString *error)
{
    static const std::atomic<bool> never{false};
    return commitAtomicWriter(save, failed, error, never);
}

bool commitAtomicWriter(QSaveFile &save, bool failed, QString *error, const std::atomic<bool> &abandoned)
{
    const QString reason = unsafeContent(save, failed);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        discard(save);
        return false;
    }
    if (abandoned.load(std::memory_order_acquire)) {
        discard(save);
        return false;
    }
    if (save.commit())
        return true;
    if (error)
        *error = save.errorString();
    return false;
}

} // namespace platform

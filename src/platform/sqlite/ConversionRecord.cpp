#include "platform/sqlite/ConversionRecord.h"

#include "platform/system/FileWriting.h"
#include "platform/system/FolderItem.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// Records are written under a temporary name, locked, and only then given their final name,
// so that removeUnfinished never reads a half-written record as a finished one.
const QString kSuffix = QStringLiteral(".conversion");
const QString kUnfinishedSuffix = QStringLiteral(".writing");

QString &recordFolder()
{
    static QString folder;
    return folder;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Deletes the copy a record names: only a copy a conversion makes (".NAME.XXXXXX" beside the
// original), whatever else the record might say.
void removeCopy(const QByteArray &record)
{
    const QList<QByteArray> parts = record.split('\0');
    if (parts.size() < 2)
        return;
    const QFileInfo original(QFile::decodeName(parts[0]));
    const QFileInfo copy(QFile::decodeName(parts[1]));
    const QRegularExpression copyName(
        QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(original.fileName())));
    if (original.fileName().isEmpty() || copy.absolutePath() != original.absolutePath() ||
        !copyName.match(copy.fileName()).hasMatch())
        return;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(copy.absoluteFilePath() + QLatin1String(suffix));
}

} // namespace

void ConversionRecord::setFolder(const QString &folder) { recordFolder() = folder; }

QString ConversionRecord::folder() { return recordFolder(); }

void ConversionRecord::removeUnfinished()
{
    if (recordFolder().isEmpty())
        return;
    const QDir folder(recordFolder());
    const QStringList names = folder.entryList({QLatin1Char('*') + kSuffix, QLatin1Char('*') + kUnfinishedSuffix},
                                               QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Held by a conversion that is running now: not a leftover.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QFile record;
        if (name.endsWith(kSuffix) && record.open(fd, QIODevice::ReadOnly))
            removeCopy(record.readAll());
        record.close();
        QFile::remove(path);
        ::close(fd);
    }
}

bool ConversionRecord::begin(const QString &original, const QString &copy)
{
    if (recordFolder().isEmpty())
        return true;
    if (!FolderItem(recordFolder()).CreateAsFolderPath()) {
        error_ = QStringLiteral("The folder %1 cannot be created.").arg(recordFolder());
        return false;
    }
    QTemporaryFile file(QDir(recordFolder()).filePath(QStringLiteral("XXXXXX") + kUnfinishedSuffix));
    file.setAutoRemove(false);
    if (!file.open()) {
        error_ = file.errorString();
        return false;
    }
    const QString writing = file.fileName();
    // Not inherited by programs the process starts: they would hold the lock after it ended.
    fd_ = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    file.close();
    const QByteArray bytes = QFile::encodeName(QFileInfo(original).absoluteFilePath()) + '\0' +
                             QFile::encodeName(QFileInfo(copy).absoluteFilePath()) + '\0';
    path_ = writing.chopped(kUnfinishedSuffix.size()) + kSuffix;
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0 || !FileWriting::writeAllSynced(fd_, bytes) ||
        ::rename(QFile::encodeName(writing).constData(), QFile::encodeName(path_).constData()) != 0) {
        error_ = systemError();
        QFile::remove(writing);
        path_.clear();
        return false;
    }
    return true;
}

ConversionRecord::~ConversionRecord()
{
    if (!path_.isEmpty())
        QFile::remove(path_);
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform

/*
 * Turns SQLite's result codes for a file that cannot be opened, written or read into a sentence,
 * by asking the file system at the moment of the call. The constructor notes the device and inode
 * behind the path, and Explain compares them with what the path leads to now. ExplainOpening has
 * no such note and judges the path alone.
 */
#include "platform/system/FileCause.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kCantOpen = 14; // SQLITE_CANTOPEN
constexpr int kReadOnly = 8;  // SQLITE_READONLY
constexpr int kIoErr = 10;    // SQLITE_IOERR

QString quoted(const QString &path) { return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'); }

// The journal (or WAL) is made beside the file: its folder must take new files.
QString unwritableFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return QString();
    return QStringLiteral("the folder %1 is not writable, so the journal beside the file cannot be made")
        .arg(quoted(folder));
}

} // namespace

FileCause::FileCause(const QString &path) : path_(path)
{
    struct stat info {};
    // When stat fails here, noted_ stays false, so Explain never compares against the zero device
    // and inode.
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
        noted_ = true;
    }
}

QString FileCause::Explain(int code) const
{
    if (path_.isEmpty() || (code != kCantOpen && code != kReadOnly && code != kIoErr))
        return QString();
    struct stat info {};
    if (::stat(QFile::encodeName(path_).constData(), &info) != 0)
        return QStringLiteral("the file %1 was removed by another program").arg(quoted(path_));
    // An inode number is unique only within its device, so both are compared. If inode 41 was
    // noted and the path now leads to 57, another file took the name; rewriting the file in place
    // keeps 41.
    if (noted_ && (info.st_dev != device_ || info.st_ino != inode_))
        return QStringLiteral("the file %1 was replaced by another program").arg(quoted(path_));
    return code == kCantOpen ? unwritableFolder(path_) : QString();
}

QString FileCause::ExplainOpening(const QString &path, int code)
{
    if (code != kCantOpen)
        return QString();
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("%1 is a folder, not a database file").arg(quoted(path));
    if (!file.exists()) {
        // With no folder /a, the path /a/b.db gives a message naming both; with the folder there,
        // only the file is named.
        const QFileInfo folder(file.absolutePath());
        return folder.isDir() ? QStringLiteral("%1 does not exist").arg(quoted(path))
                              : QStringLiteral("%1 does not exist: there is no folder %2")
                                    .arg(quoted(path), quoted(folder.absoluteFilePath()));
    }
    return unwritableFolder(path);
}

} // namespace platform

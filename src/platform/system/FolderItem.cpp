/*
 * Answers questions about a path and acts on it, asking the file system anew at each call because
 * only the path is stored. The constructor makes that path absolute and clean, and Name, Parent
 * and Child rely on this when they cut or join at slashes. An empty path marks the invalid item,
 * which the methods that reach the disk turn away first.
 */
#include "platform/system/FolderItem.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

namespace platform {

FolderItem::FolderItem(const QString &path)
{
    // With /home/u as the current folder, "../x/./y/" becomes "/home/x/y". The cleaning works on
    // the text alone and does not follow symbolic links.
    if (!path.isEmpty())
        path_ = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

QString FolderItem::Name() const
{
    if (path_ == QLatin1String("/"))
        return path_;
    return path_.mid(path_.lastIndexOf(u'/') + 1);
}

QString FolderItem::DisplayName() const { return Name(); }

QString FolderItem::ShellPath() const { return shellEscaped(path_); }

FolderItem FolderItem::Parent() const
{
    if (!IsValid() || path_ == QLatin1String("/"))
        return FolderItem();
    const qsizetype slash = path_.lastIndexOf(u'/');
    // For "/etc" the last slash is at 0, and the text left of it would be empty, an invalid item,
    // so the root is named outright.
    return FolderItem(slash <= 0 ? QStringLiteral("/") : path_.left(slash));
}

FolderItem FolderItem::Child(const QString &name) const
{
    if (!IsValid() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(u'/'))
        return FolderItem();
    // The root already ends in a slash; adding another would give "//name".
    return FolderItem(path_ == QLatin1String("/") ? path_ + name : path_ + u'/' + name);
}

bool FolderItem::Exists() const { return IsValid() && QFileInfo::exists(path_); }

bool FolderItem::Directory() const { return IsValid() && QFileInfo(path_).isDir(); }

bool FolderItem::IsReadable() const { return IsValid() && QFileInfo(path_).isReadable(); }

bool FolderItem::IsWriteable() const { return IsValid() && QFileInfo(path_).isWritable(); }

int64_t FolderItem::Length() const
{
    if (!IsValid())
        return 0;
    const QFileInfo info(path_);
    return info.isFile() ? info.size() : 0;
}

QDateTime FolderItem::ModificationDate() const
{
    if (!IsValid())
        return QDateTime();
    const QFileInfo info(path_);
    return info.exists() ? info.lastModified() : QDateTime();
}

bool FolderItem::Delete() const
{
    if (!IsValid())
        return false;
    const QFileInfo info(path_);
    // isDir follows symbolic links, but rmdir does not remove one. A link to a folder therefore
    // goes to QFile::remove, which takes the link and leaves the folder.
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(path_);
    return QFile::remove(path_);
}

bool FolderItem::CreateAsFolder() const
{
    if (!IsValid())
        return false;
    return Directory() || QDir().mkdir(path_);
}

bool FolderItem::CreateAsFolderPath() const
{
    if (!IsValid())
        return false;
    if (Directory())
        return true;
    // The recursion stops at the nearest folder that exists. For /a/b/c with only /a there, b is
    // made first, then c.
    const FolderItem parent = Parent();
    if (parent.IsValid() && !parent.CreateAsFolderPath())
        return false;
    // mkdir also fails when another program made the folder since the check above; what counts is
    // that a folder is there now.
    return ::mkdir(QFile::encodeName(path_).constData(), 0700) == 0 || Directory();
}

QString shellEscaped(const QString &path)
{
    static const QString special = QStringLiteral(" \t\\'\"`$&|;<>()[]{}*?!#~=%^,");
    QString result;
    result.reserve(path.size() + 8);
    for (const QChar c : path) {
        // A backslash before a newline would join lines; a quoted newline stays one.
        if (c == u'\n') {
            result += QStringLiteral("'\n'");
            continue;
        }
        if (special.contains(c))
            result += u'\\';
        result += c;
    }
    return result;
}

} // namespace platform

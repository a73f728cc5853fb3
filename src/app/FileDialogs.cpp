/*
 * Shows the open and save dialogs and turns the chosen path into a folder item. Both kinds pick
 * their start folder by the same rule, and the two save overloads differ only in how they get
 * their name filters before sharing one helper. A cancelled dialog yields a default-constructed
 * item, so callers must test the result before using it.
 */
#include "app/FileDialogs.h"

#include "platform/FileType.h"
#include "platform/UI.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace {
QString startFolder(const QString &initialDir)
{
    if (!initialDir.isEmpty())
        return initialDir;
    // With no folder given, the dialog starts on the desktop if that folder exists, and otherwise
    // in the home folder.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QDir(desktop).exists() ? desktop : QDir::homePath();
}
} // namespace

platform::FolderItem FileDialogs::GetOpenFolderItem(QWidget *parent, const QString &fileType, const QString &title,
                                                    const QString &initialDir)
{
    const QString path =
        platform::ui().GetOpenFile(parent, title, startFolder(initialDir), platform::FileType::NameFilters(fileType));
    return path.isEmpty() ? platform::FolderItem() : platform::FolderItem(path);
}

namespace {
platform::FolderItem askSaveFile(QWidget *parent, const QStringList &filters, const QString &suggestedName,
                                 const QString &title, const QString &initialDir)
{
    // Folder and name are joined into one proposed path: "/data" and "a.sql" give "/data/a.sql".
    // An absolute suggestedName would replace the folder.
    const QString suggested = QDir(startFolder(initialDir)).filePath(suggestedName);
    const QString path = platform::ui().GetSaveFile(parent, title, suggested, filters);
    return path.isEmpty() ? platform::FolderItem() : platform::FolderItem(path);
}
} // namespace

platform::FolderItem FileDialogs::GetSaveFolderItem(QWidget *parent, const QString &fileType,
                                                    const QString &suggestedName, const QString &title,
                                                    const QString &initialDir)
{
    return askSaveFile(parent, platform::FileType::NameFilters(fileType), suggestedName, title, initialDir);
}

platform::FolderItem FileDialogs::GetSaveFolderItem(QWidget *parent, const platform::FileType &type,
                                                    const QString &suggestedName, const QString &title,
                                                    const QString &initialDir)
{
    return askSaveFile(parent, platform::FileType::NameFiltersOf(type), suggestedName, title, initialDir);
}

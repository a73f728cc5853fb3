/*
 * Asks the user for a file to open or save and returns it as a folder item, which is invalid after
 * a cancel. Each request works out a starting folder, passes it with the type's name filters to
 * the UI service, and remembers the folder of the chosen file. That remembered folder is shared by
 * the open and save dialogs, so a choice in one can steer where the other starts.
 */
#include "dialogs/FileDialogs.h"

#include "platform/system/FileType.h"
#include "platform/ui/UI.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace {
// The folder of the file chosen last in any of these dialogs, for the next one that concerns
// no file of its own.
QString &lastFolder()
{
    // Made on first use and kept until the program ends; it is not saved between runs.
    static QString folder;
    return folder;
}

void remember(const QString &chosen)
{
    // A cancelled dialog returns an empty path, which must not overwrite the folder remembered
    // earlier.
    if (!chosen.isEmpty())
        lastFolder() = QFileInfo(chosen).absolutePath();
}

QString startFolder(const QString &initialDir)
{
    if (!initialDir.isEmpty())
        return initialDir;
    // The remembered folder may have been deleted or unmounted since, so it is checked again at
    // each use.
    if (!lastFolder().isEmpty() && QDir(lastFolder()).exists())
        return lastFolder();
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QDir(desktop).exists() ? desktop : QDir::homePath();
}
} // namespace

platform::FolderItem FileDialogs::GetOpenFolderItem(QWidget *parent, const QString &fileType, const QString &title,
                                                    const QString &initialDir)
{
    const QString path =
        platform::ui().GetOpenFile(parent, title, startFolder(initialDir), platform::FileType::NameFilters(fileType));
    remember(path);
    return path.isEmpty() ? platform::FolderItem() : platform::FolderItem(path);
}

namespace {
platform::FolderItem askSaveFile(QWidget *parent, const QStringList &filters, const QString &suggestedName,
                                 const QString &title, const QString &initialDir)
{
    // Joins folder and name into one path: "/home/u/db" and "a.sql" give "/home/u/db/a.sql". Qt
    // returns an absolute name unchanged, so such a name would bypass the starting folder.
    const QString suggested = QDir(startFolder(initialDir)).filePath(suggestedName);
    const QString path = platform::ui().GetSaveFile(parent, title, suggested, filters);
    remember(path);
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

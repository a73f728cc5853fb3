/*
 * Each function asks QStandardPaths for one writable location and wraps the path in a FolderItem
 * through a shared helper, without creating the folder.
 */
#include "platform/system/SpecialFolder.h"

#include <QtCore/QStandardPaths>

namespace platform::SpecialFolder {

namespace {

FolderItem standardFolder(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    // QStandardPaths answers an empty string when it cannot determine a location; that becomes a
    // default-constructed item.
    return path.isEmpty() ? FolderItem() : FolderItem(path);
}

} // namespace

FolderItem ApplicationData() { return standardFolder(QStandardPaths::GenericDataLocation); }
FolderItem Preferences() { return standardFolder(QStandardPaths::GenericConfigLocation); }
FolderItem Desktop() { return standardFolder(QStandardPaths::DesktopLocation); }
FolderItem Documents() { return standardFolder(QStandardPaths::DocumentsLocation); }
FolderItem Temporary() { return standardFolder(QStandardPaths::TempLocation); }

} // namespace platform::SpecialFolder

#pragma once
// The open and save dialogs restricted to one file type, named by its text ("REALSQLdb",
// "sqlfile", "text/import" ...): the type's extensions become the dialog's name filter. The
// dialogs go through the UI service, where tests answer them.
#include "platform/system/FileType.h"
#include "platform/system/FolderItem.h"

#include <QtCore/QString>

class QWidget;

class FileDialogs {
public:
    // The chosen file, or an invalid item when the user cancelled.
    static platform::FolderItem GetOpenFolderItem(QWidget *parent, const QString &fileType,
                                                  const QString &title = QString(),
                                                  const QString &initialDir = QString());
    // `suggestedName` is put in the dialog's folder: `initialDir` (the folder of the file the
    // dialog concerns), else the folder of the file chosen last in these dialogs, else the
    // user's Desktop.
    static platform::FolderItem GetSaveFolderItem(QWidget *parent, const QString &fileType,
                                                  const QString &suggestedName, const QString &title = QString(),
                                                  const QString &initialDir = QString());
    // The same, offering the file type `type` itself (its name and extensions).
    static platform::FolderItem GetSaveFolderItem(QWidget *parent, const platform::FileType &type,
                                                  const QString &suggestedName, const QString &title = QString(),
                                                  const QString &initialDir = QString());
};

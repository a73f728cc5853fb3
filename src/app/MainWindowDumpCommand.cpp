// File > Dump Database to sql file...: writes the window's local database as SQL text through
// the window's dump shell (the sqlite3 program, see SqlDumpRun). The command returns at once;
// the outcome is told when the program has ended (TABLEBROWSER::DumpShell_DataAvailable): "Done." and the file after a complete dump, otherwise
// why it failed and what became of the chosen file. The progress sheet shows the dump as it is
// written, with Cancel. An encrypted file is dumped with its key once the user has agreed to a
// dump that holds its data unencrypted, and the report says so again.
#include "app/MainWindowMenuCommands.h"

#include "mainwindow/TABLEBROWSER.h"
#include "dialogs/FileDialogs.h"
#include "importexport/ExportFileTypes.h"
#include "importexport/MainWindowExports.h"
#include "core/SqlDumpRun.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "platform/ui/UI.h"

#include <QtCore/QFileInfo>

bool MainWindowMenuCommands::_FileDumpDatabaseassqlfile_Action()
{
    if (!window.myrealdb || window.myrealdb->DatabaseFile.isEmpty())
        return true;
    SQLiteDumpShell &shell = window.DumpShell();
    // One dump at a time per window: a request while one runs starts nothing.
    if (shell.IsRunning())
        return true;
    // The dump is proposed beside the database, under the database file's own name.
    const QFileInfo database(window.myrealdb->DatabaseFile);
    const platform::FolderItem target = FileDialogs::GetSaveFolderItem(&window, ExportFileTypes::sql(),
                                                                       SqlDumpRun::suggestedName(database.fileName()),
                                                                       QString(), database.absolutePath());
    if (!target.IsValid())
        return true;
    MainWindowExports exports(window);
    if (!exports.approvesplaindump(target.NativePath()))
        return true;
    shell.filepath = window.myrealdb->DatabaseFile;
    shell.targetpath = target.NativePath();
    shell.key = window.myrealdb->EncryptionKey.toUtf8();
    shell.sentthedumpcommand = false;
    if (!shell.StartDump()) {
        tellDumpFailure(shell.DumpError());
        return true;
    }
    exports.followsqldump(std::make_shared<platform::FolderItem>(target));
    return true;
}

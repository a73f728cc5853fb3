// File > Dump Database to sql file...: writes the window's local database as SQL text through
// the window's dump shell (the sqlite3 program, see SqlDumpRun). The command returns at once;
// the outcome is told when the program has ended: "Done." after a complete dump, otherwise
// why it failed and what became of the chosen file. An encrypted file is dumped with its key.
#include "mainwindow/TABLEBROWSER.h"

#include "app/FileDialogs.h"
#include "importexport/ExportFileTypes.h"
#include "app/SqlDumpRun.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "platform/UI.h"

namespace {
void reportDumpFailure(const QString &error)
{
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("The SQL dump failed: ") + error);
}
} // namespace

bool TABLEBROWSER::_FileDumpDatabaseassqlfile_Action()
{
    if (!myrealdb || myrealdb->DatabaseFile.isEmpty())
        return true;
    SQLiteDumpShell &shell = DumpShell();
    // One dump at a time per window: a request while one runs starts nothing.
    if (shell.IsRunning())
        return true;
    const platform::FolderItem target = FileDialogs::GetSaveFolderItem(
        this, ExportFileTypes::sql(), SqlDumpRun::suggestedName(myrealdb->DatabaseName()));
    if (!target.IsValid())
        return true;
    shell.filepath = myrealdb->DatabaseFile;
    shell.targetpath = target.NativePath();
    shell.key = myrealdb->EncryptionKey.toUtf8();
    shell.sentthedumpcommand = false;
    if (!shell.StartDump())
        reportDumpFailure(shell.DumpError());
    return true;
}

void TABLEBROWSER::DumpShell_DataAvailable(SQLiteDumpShell &sender)
{
    if (!sender.Succeeded()) {
        reportDumpFailure(sender.DumpError());
    } else {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("Done."));
    }
    sender.Close();
}

// The SQL dump of the tables ticked in the dump options window (ExportQuorDump): the user names
// the file, and the window's dump shell writes it with the sqlite3 program, limited to those
// tables, under the progress sheet with Cancel. The outcome is told when the program has ended
// (DumpShell_DataAvailable): "Done." only after a complete dump, the program's error otherwise;
// the file is replaced only by a complete dump. An encrypted file is dumped as the File menu's
// dump does it: with its key, once the user agreed to a dump that holds its data unencrypted.
#include "importexport/MainWindowExports.h"

#include "mainwindow/MainWindowBase.h"
#include "dialogs/FileDialogs.h"
#include "importexport/ExportFileTypes.h"
#include "core/DateModule.h"
#include "core/ExportClass.h"
#include "core/ImportExportModule.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"

#include <QtCore/QDate>
#include <QtCore/QFileInfo>

namespace {
// The tables chosen in the options window: its record keeps a placeholder at index 0.
QStringList chosenTables(const ExportClass &options)
{
    QStringList tables;
    for (int64_t i = 1; i <= options.tablenames.Ubound(); ++i)
        tables << options.tablenames[i];
    return tables;
}

void startTableDump(MainWindowBase &window, const QStringList &tables)
{
    SQLiteDumpShell &shell = window.DumpShell();
    // One dump at a time per window, as with the File menu's dump: the running one reports.
    if (shell.IsRunning())
        return;
    const QFileInfo database(window.myrealdb->DatabaseFile);
    const QString suggested = database.completeBaseName() + DateModule::datetoworddate(QDate::currentDate()) +
                              QStringLiteral(".sql");
    const platform::FolderItem target =
        FileDialogs::GetSaveFolderItem(&window, ExportFileTypes::sql(), suggested, QString(), database.absolutePath());
    if (!target.IsValid()) {
        platform::ui().MsgBox(QStringLiteral("Could not create a dump file."));
        return;
    }
    MainWindowExports exports(window);
    if (!exports.approvesplaindump(target.NativePath()))
        return;
    ImportExportModule::ImpExCommand = QStringLiteral("exportquordump");
    ImportExportModule::ImpExFile = std::make_shared<platform::FolderItem>(target);
    shell.filepath = window.myrealdb->DatabaseFile;
    shell.targetpath = target.NativePath();
    shell.key = window.myrealdb->EncryptionKey.toUtf8();
    shell.sentthedumpcommand = false;
    if (!shell.StartDump(tables)) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("The SQL dump failed: ") + shell.DumpError());
        return;
    }
    exports.followsqldump(ImportExportModule::ImpExFile);
}
} // namespace

void MainWindowExports::exportquordumpnew()
{
    try {
        if (!window.myrealdb || window.myrealdb->DatabaseFile.isEmpty())
            return;
        const QStringList tables = chosenTables(platform::deref(ImportExportModule::currentexport.get()));
        // No ticked table would make the program dump the whole database.
        if (tables.isEmpty())
            return;
        startTableDump(window, tables);
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("Quormysqldump Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("Quormysqldump Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("Quormysqldump Type Mismatch"));
    }
}

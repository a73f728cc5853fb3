// File > Dump Database to sql file...: writes the window's local database as SQL text through
// the sqlite3 program (see SqlDumpRun). The command returns at once; the outcome is told when
// the program has ended: "Done." after a complete dump, the program's error otherwise.
#include "mainwindow/TABLEBROWSER.h"

#include "app/FileDialogs.h"
#include "app/SqlDumpRun.h"
#include "core/SQLiteDatabaseClass.h"
#include "platform/UI.h"

#include <QtCore/QPointer>

bool TABLEBROWSER::_FileDumpDatabaseassqlfile_Action()
{
    if (!myrealdb || myrealdb->DatabaseFile.isEmpty())
        return true;
    // One dump at a time per window: a request while one runs starts nothing.
    if (sqldumprun && sqldumprun->IsRunning())
        return true;
    const QString source = myrealdb->DatabaseFile;
    const platform::FolderItem target = FileDialogs::GetSaveFolderItem(
        this, QStringLiteral("sqlfile"), SqlDumpRun::suggestedName(myrealdb->DatabaseName()));
    if (!target.IsValid())
        return true;
    if (!sqldumprun)
        sqldumprun = std::make_shared<SqlDumpRun>();
    QPointer<TABLEBROWSER> window(this);
    sqldumprun->Finished = [window](bool succeeded) {
        if (!window)
            return;
        platform::ui().Beep();
        platform::ui().MsgBox(succeeded ? QStringLiteral("Done.")
                                        : QStringLiteral("The SQL dump failed: ") + window->sqldumprun->Error);
    };
    if (!sqldumprun->Start(source, target.NativePath())) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("The SQL dump failed: ") + sqldumprun->Error);
    }
    return true;
}

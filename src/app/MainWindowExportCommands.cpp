// The File menu's Export and Import commands of the main window: each names its source and
// output type and hands over to the export launchers (importexport/ExportLaunchers.cpp).
#include "app/MainWindowMenuCommands.h"

#include "app/MainWindowImportTarget.h"
#include "mainwindow/TABLEBROWSER.h"
#include "core/Module1.h"
#include "dialogs/FileDialogs.h"
#include "core/ExportClass.h"
#include "core/ImportExportModule.h"
#include "importexport/ExportQuorDump.h"
#include "importexport/ImportWizard.h"
#include "importexport/MainWindowExports.h"
#include "importexport/SinglePopupModal.h"
#include "importexport/SinglePopupSheet.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"

namespace {
// The Table Contents commands: only for a local database; the table comes from the chooser.
void exportTableChosen(TABLEBROWSER &window, const QString &type)
{
    // A window without a local database ends here silently, before the chooser appears.
    if (!window.myrealdb)
        return;
    Module1::pwindow = &window;
    SinglePopupModal chooser;
    chooser.ShowModal();
    // The chooser answers through two Module1 globals: modalresponse is true on approval, and
    // dialoguetext then holds the table name.
    if (!Module1::modalresponse)
        return;
    // Cleared once read, so that a later dialog's check cannot mistake this approval for its own.
    Module1::modalresponse = false;
    MainWindowExports(window).exporttable(Module1::dialoguetext, type);
}
} // namespace

bool MainWindowMenuCommands::_TableContentResultCSV_Action()
{
    // Goes straight to the exporter, with no chooser and no database check here; the string passed
    // selects the output format.
    MainWindowExports(window).exporttablecontentresult(QStringLiteral("csv"));
    return true;
}

bool MainWindowMenuCommands::_TableContentResultTAB_Action()
{
    MainWindowExports(window).exporttablecontentresult(QStringLiteral("tab"));
    return true;
}

bool MainWindowMenuCommands::_TableContentResultExcel_Action()
{
    MainWindowExports(window).exporttablecontentresult(QStringLiteral("excel"));
    return true;
}

bool MainWindowMenuCommands::_CustomQueryResultCSV_Action()
{
    MainWindowExports(window).exportspecialqueryresult(QStringLiteral("csv"));
    return true;
}

bool MainWindowMenuCommands::_CustomQueryResultTAB_Action()
{
    MainWindowExports(window).exportspecialqueryresult(QStringLiteral("tab"));
    return true;
}

bool MainWindowMenuCommands::_CustomQueryResultExcel_Action()
{
    MainWindowExports(window).exportspecialqueryresult(QStringLiteral("excel"));
    return true;
}

bool MainWindowMenuCommands::_TableCSV_Action()
{
    // The command returns true even when the user cancelled or there is no local database, since
    // the helper reports nothing back.
    exportTableChosen(window, QStringLiteral("csv"));
    return true;
}

bool MainWindowMenuCommands::_TableTAB_Action()
{
    exportTableChosen(window, QStringLiteral("tab"));
    return true;
}

bool MainWindowMenuCommands::_TableExcel_Action()
{
    exportTableChosen(window, QStringLiteral("excel"));
    return true;
}

// The SQL dump options window, over the window's top and centred across it; after Okay with
// at least one table ticked, the dump of those tables. No menu item carries this command.
bool MainWindowMenuCommands::_ExportQuorMysqlDump_Action()
{
    if (!window.myrealdb)
        return false;
    Module1::pwindow = &window;
    ExportQuorDump options;
    ScreenFit::setOwner(options, &window, ScreenFit::Role::Sheet);
    options.ShowModal();
    if (!Module1::modalresponse)
        return false;
    Module1::modalresponse = false;
    // Ubound() is the last index, so a list with only index 0 starts no dump, while one that
    // reaches index 1 does. The pointer is tested first because it may be null.
    if (ImportExportModule::currentexport && ImportExportModule::currentexport->tablenames.Ubound() > 0)
        MainWindowExports(window).exportquordumpnew();
    return false;
}

bool MainWindowMenuCommands::_ImportCSV_Action()
{
    if (!window.myrealdb)
        return false;
    Module1::pwindow = &window;
    SinglePopupModal chooser;
    chooser.StaticText1().setText(QStringLiteral("Select the table to receive the import"));
    chooser.ShowModal();
    if (!Module1::modalresponse)
        return false;
    Module1::modalresponse = false;
    // Copied before the file dialog opens, so a later change to the global cannot alter the chosen
    // table.
    const QString table = Module1::dialoguetext;
    const platform::FolderItem file = FileDialogs::GetOpenFolderItem(&window, QStringLiteral("text/import"));
    if (!file.IsValid())
        return false;
    // Reached only with a table approved and a file chosen. The command returns false here just as
    // on cancel, so its result does not tell whether the wizard was opened.
    ImportWizard::Shared().openFor(MainWindowImportTarget::of(window), table, file.NativePath());
    return false;
}

bool MainWindowMenuCommands::_FileDropREALBasicCreatedbcode_Action()
{
    Module1::pwindow = &window;
    SinglePopupSheet chooser;
    chooser.StaticText1().setText(QStringLiteral("Include records or not..."));
    // The sheet gets its own two choices, so rows already in the menu are removed first; index 0
    // then preselects "Include records".
    chooser.PopupMenu1().DeleteAllRows();
    chooser.PopupMenu1().AddRow(QStringLiteral("Include records"));
    chooser.PopupMenu1().AddRow(QStringLiteral("Do not include records"));
    chooser.PopupMenu1().setListIndex(0);
    chooser.ShowModalWithin(&window);
    // The choice comes back as the row's text, not its index: "Include records" in any letter case
    // passes true, and any other text passes false. The literal must therefore stay the same as
    // the row added above.
    if (Module1::modalresponse)
        MainWindowExports(window).droprbcreatedbcode(
            Module1::dialoguetext.compare(QLatin1String("Include records"), Qt::CaseInsensitive) == 0);
    return true;
}

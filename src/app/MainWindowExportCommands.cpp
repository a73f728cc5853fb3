// The File menu's Export and Import commands of the main window. The export writers, the table
// chooser, the options windows and the import wizard belong to the export and import
// features; until they exist the commands do nothing.
#include "mainwindow/TABLEBROWSER.h"

bool TABLEBROWSER::_TableContentResultCSV_Action()
{
    // NOT BUILT YET: export of the content grid's rows as comma-separated text.
    return false;
}

bool TABLEBROWSER::_TableContentResultTAB_Action()
{
    // NOT BUILT YET: export of the content grid's rows as tab-separated text.
    return false;
}

bool TABLEBROWSER::_TableContentResultExcel_Action()
{
    // NOT BUILT YET: export of the content grid's rows as spreadsheet text.
    return false;
}

bool TABLEBROWSER::_CustomQueryResultCSV_Action()
{
    // NOT BUILT YET: export of the custom query's result as comma-separated text.
    return false;
}

bool TABLEBROWSER::_CustomQueryResultTAB_Action()
{
    // NOT BUILT YET: export of the custom query's result as tab-separated text.
    return false;
}

bool TABLEBROWSER::_CustomQueryResultExcel_Action()
{
    // NOT BUILT YET: export of the custom query's result as spreadsheet text.
    return false;
}

bool TABLEBROWSER::_TableCSV_Action()
{
    // NOT BUILT YET: table chooser, then export of a whole table as comma-separated text.
    return false;
}

bool TABLEBROWSER::_TableTAB_Action()
{
    // NOT BUILT YET: table chooser, then export of a whole table as tab-separated text.
    return false;
}

bool TABLEBROWSER::_TableExcel_Action()
{
    // NOT BUILT YET: table chooser, then export of a whole table as spreadsheet text.
    return false;
}

bool TABLEBROWSER::_ExportQuorMysqlDump_Action()
{
    // NOT BUILT YET: the SQL dump options window (no menu item carries this command).
    return false;
}

bool TABLEBROWSER::_ImportCSV_Action()
{
    // NOT BUILT YET: table chooser, open dialog for "text/import" and the CSV import wizard.
    return false;
}

bool TABLEBROWSER::_FileDropREALBasicCreatedbcode_Action()
{
    // NOT BUILT YET: the "Include records or not..." chooser and the Real Studio code writer.
    return false;
}

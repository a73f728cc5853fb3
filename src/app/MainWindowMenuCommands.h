#pragma once
// The main window's menu commands and the items of the shared menu bar they act on. The window
// binds the commands to their item names while it is made (TABLEBROWSER::AddMenuHandlers, through
// what installMainWindowMenuCommands gives it); each command runs on the window in front. Only
// app/ (and its tests) see this class.
#include "mainwindow/WindowPart.h"

#include <QtCore/QString>

class TABLEBROWSER;
namespace platform {
class MenuItem;
} // namespace platform

class MainWindowMenuCommands : public WindowPart {
public:
    explicit MainWindowMenuCommands(TABLEBROWSER &window) : window(window) {}
    static MainWindowMenuCommands &of(TABLEBROWSER &window) { return WindowPart::of<MainWindowMenuCommands>(window); }

    // The window the commands act on.
    TABLEBROWSER &window;

    // Items of the shared menu bar, each looked up by its own name on every call (nothing is
    // cached), so every main window reaches the same item objects. NilObjectException when the
    // window has no menu bar or the bar lacks the item.
#define QS_MENU_ITEM_ACCESSOR(item)                                                                                    \
    platform::MenuItem &item() const { return itemNamed(QStringLiteral(#item)); }
    QS_MENU_ITEM_ACCESSOR(HelpMenu)
    QS_MENU_ITEM_ACCESSOR(HelpAboutQuorMySQL)
    QS_MENU_ITEM_ACCESSOR(HelpMySQLDocumentation)
    QS_MENU_ITEM_ACCESSOR(HelpOpenHelp)
    QS_MENU_ITEM_ACCESSOR(FeedbackMenu)
    QS_MENU_ITEM_ACCESSOR(FeedbackFileFeatureRequest)
    QS_MENU_ITEM_ACCESSOR(FeedbackFileBugReport)
    QS_MENU_ITEM_ACCESSOR(WindowMenu)
    QS_MENU_ITEM_ACCESSOR(EditMenu)
    QS_MENU_ITEM_ACCESSOR(EditCOMMITTRANSACTION)
    QS_MENU_ITEM_ACCESSOR(EditROLLBACKTRANSACTION)
    QS_MENU_ITEM_ACCESSOR(UntitledSeparator1)
    QS_MENU_ITEM_ACCESSOR(EditRevertCurrentRow)
    QS_MENU_ITEM_ACCESSOR(EditRevertCurrentCell)
    QS_MENU_ITEM_ACCESSOR(UntitledSeparator0)
    QS_MENU_ITEM_ACCESSOR(EditSelectAll)
    QS_MENU_ITEM_ACCESSOR(EditClear)
    QS_MENU_ITEM_ACCESSOR(EditPaste)
    QS_MENU_ITEM_ACCESSOR(EditCopy)
    QS_MENU_ITEM_ACCESSOR(EditCut)
    QS_MENU_ITEM_ACCESSOR(Tab)
    QS_MENU_ITEM_ACCESSOR(TabTriggers)
    QS_MENU_ITEM_ACCESSOR(TabStructure)
    QS_MENU_ITEM_ACCESSOR(TabQuery)
    QS_MENU_ITEM_ACCESSOR(Tabviews)
    QS_MENU_ITEM_ACCESSOR(TabContent)
    QS_MENU_ITEM_ACCESSOR(FileMenu)
    QS_MENU_ITEM_ACCESSOR(FileQuit)
    QS_MENU_ITEM_ACCESSOR(UntitledSeparator)
    QS_MENU_ITEM_ACCESSOR(FileDontDing)
    QS_MENU_ITEM_ACCESSOR(UntitledItem2)
    QS_MENU_ITEM_ACCESSOR(FileRemoveGremlinsfromadatabase)
    QS_MENU_ITEM_ACCESSOR(FileDropREALBasicCreatedbcode)
    QS_MENU_ITEM_ACCESSOR(FileExport)
    QS_MENU_ITEM_ACCESSOR(ExportTable)
    QS_MENU_ITEM_ACCESSOR(UntitledMenu9)
    QS_MENU_ITEM_ACCESSOR(TableExcel)
    QS_MENU_ITEM_ACCESSOR(TableTAB)
    QS_MENU_ITEM_ACCESSOR(TableCSV)
    QS_MENU_ITEM_ACCESSOR(ExportCustomQueryResult)
    QS_MENU_ITEM_ACCESSOR(UntitledMenu10)
    QS_MENU_ITEM_ACCESSOR(CustomQueryResultExcel)
    QS_MENU_ITEM_ACCESSOR(CustomQueryResultTAB)
    QS_MENU_ITEM_ACCESSOR(CustomQueryResultCSV)
    QS_MENU_ITEM_ACCESSOR(ExportTableContentResult)
    QS_MENU_ITEM_ACCESSOR(UntitledMenu11)
    QS_MENU_ITEM_ACCESSOR(TableContentResultExcel)
    QS_MENU_ITEM_ACCESSOR(TableContentResultTAB)
    QS_MENU_ITEM_ACCESSOR(TableContentResultCSV)
    QS_MENU_ITEM_ACCESSOR(FileImport)
    QS_MENU_ITEM_ACCESSOR(UntitledMenu12)
    QS_MENU_ITEM_ACCESSOR(ImportCSV)
    QS_MENU_ITEM_ACCESSOR(UntitledItem1)
    QS_MENU_ITEM_ACCESSOR(FileCheckfornewerversion)
    QS_MENU_ITEM_ACCESSOR(FilePreferences)
    QS_MENU_ITEM_ACCESSOR(UntitledMenu1)
    QS_MENU_ITEM_ACCESSOR(FileConnecttoREALSQLServer)
    QS_MENU_ITEM_ACCESSOR(FileOpenSavedConnection)
    QS_MENU_ITEM_ACCESSOR(UntitledSeparator2)
    QS_MENU_ITEM_ACCESSOR(FileDecrypt)
    QS_MENU_ITEM_ACCESSOR(FileEncrypt)
    QS_MENU_ITEM_ACCESSOR(UntitledSeparator3)
    QS_MENU_ITEM_ACCESSOR(FileCloseDatabase)
    QS_MENU_ITEM_ACCESSOR(FileOpenRecent)
    QS_MENU_ITEM_ACCESSOR(FileOpenDatabase)
    QS_MENU_ITEM_ACCESSOR(FileNewField)
    QS_MENU_ITEM_ACCESSOR(FileDumpDatabaseassqlfile)
    QS_MENU_ITEM_ACCESSOR(FileDropDatabasefromServer)
    QS_MENU_ITEM_ACCESSOR(FileNewDatabase)
    QS_MENU_ITEM_ACCESSOR(FileCloseWindow)
    QS_MENU_ITEM_ACCESSOR(FileNew)
    QS_MENU_ITEM_ACCESSOR(UntitledMenu2)
#undef QS_MENU_ITEM_ACCESSOR

    // The commands: True ends the handling of the menu choice.
    bool _EditCopy_Action();
    bool _EditSelectAll_Action();
    bool _ExportQuorMysqlDump_Action();
    bool _TableContentResultCSV_Action();
    bool _TableContentResultTAB_Action();
    bool _CustomQueryResultCSV_Action();
    bool _CustomQueryResultTAB_Action();
    bool _TableContentResultExcel_Action();
    bool _CustomQueryResultExcel_Action();
    bool _ImportCSV_Action();
    bool _TableCSV_Action();
    bool _TableTAB_Action();
    bool _TableExcel_Action();
    bool _HelpOpenHelp_Action();
    bool _EditCut_Action();
    bool _EditClear_Action();
    bool _TabContent_Action();
    bool _TabQuery_Action();
    bool _TabStructure_Action();
    bool _FileDropREALBasicCreatedbcode_Action();
    bool _FileCloseDatabase_Action();
    bool _FileCloseWindow_Action();
    bool _EditRevertCurrentCell_Action();
    bool _EditRevertCurrentRow_Action();
    bool _EditROLLBACKTRANSACTION_Action();
    bool _EditCOMMITTRANSACTION_Action();
    bool _FileNewField_Action();
    bool _FileEncrypt_Action();
    bool _FileDecrypt_Action();
    bool _Tabviews_Action();
    bool _TabTriggers_Action();
    bool _FileDropDatabasefromServer_Action();
    bool _Untitled_Action();
    bool _FileDumpDatabaseassqlfile_Action();
    bool _FileRemoveGremlinsfromadatabase_Action();

private:
    platform::MenuItem &itemNamed(const QString &name) const;
};

// Gives the main windows their menu commands: how each binds them as it is made and sets its
// items' states before a menu shows (TABLEBROWSER::installMenuCommands). Runs before the first
// window is made (installPageFactories).
void installMainWindowMenuCommands();

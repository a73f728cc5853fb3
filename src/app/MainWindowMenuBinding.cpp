// The main window's share of the command binding and of the enabling pass that runs before a
// menu shows while the window is in front.
#include "mainwindow/TABLEBROWSER.h"

#include "app/MainWindowMenuCommands.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PagePanel.h"
#include "platform/cubesql/CubeSQLServer.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

namespace {

struct WindowBinding {
    const char *itemName;
    bool (MainWindowMenuCommands::*handler)();
};

// Two names here are carried by no item ("ExportQuorMysqlDump", "Untitled"): binding them is
// harmless, no menu choice reaches them.
constexpr WindowBinding bindings[] = {
    {"EditCopy", &MainWindowMenuCommands::_EditCopy_Action},
    {"EditSelectAll", &MainWindowMenuCommands::_EditSelectAll_Action},
    {"ExportQuorMysqlDump", &MainWindowMenuCommands::_ExportQuorMysqlDump_Action},
    {"TableContentResultCSV", &MainWindowMenuCommands::_TableContentResultCSV_Action},
    {"TableContentResultTAB", &MainWindowMenuCommands::_TableContentResultTAB_Action},
    {"CustomQueryResultCSV", &MainWindowMenuCommands::_CustomQueryResultCSV_Action},
    {"CustomQueryResultTAB", &MainWindowMenuCommands::_CustomQueryResultTAB_Action},
    {"TableContentResultExcel", &MainWindowMenuCommands::_TableContentResultExcel_Action},
    {"CustomQueryResultExcel", &MainWindowMenuCommands::_CustomQueryResultExcel_Action},
    {"ImportCSV", &MainWindowMenuCommands::_ImportCSV_Action},
    {"TableCSV", &MainWindowMenuCommands::_TableCSV_Action},
    {"TableTAB", &MainWindowMenuCommands::_TableTAB_Action},
    {"TableExcel", &MainWindowMenuCommands::_TableExcel_Action},
    {"HelpOpenHelp", &MainWindowMenuCommands::_HelpOpenHelp_Action},
    {"EditCut", &MainWindowMenuCommands::_EditCut_Action},
    {"EditClear", &MainWindowMenuCommands::_EditClear_Action},
    {"TabContent", &MainWindowMenuCommands::_TabContent_Action},
    {"TabQuery", &MainWindowMenuCommands::_TabQuery_Action},
    {"TabStructure", &MainWindowMenuCommands::_TabStructure_Action},
    {"FileDropREALBasicCreatedbcode", &MainWindowMenuCommands::_FileDropREALBasicCreatedbcode_Action},
    {"FileCloseDatabase", &MainWindowMenuCommands::_FileCloseDatabase_Action},
    {"FileCloseWindow", &MainWindowMenuCommands::_FileCloseWindow_Action},
    {"EditRevertCurrentCell", &MainWindowMenuCommands::_EditRevertCurrentCell_Action},
    {"EditRevertCurrentRow", &MainWindowMenuCommands::_EditRevertCurrentRow_Action},
    {"EditROLLBACKTRANSACTION", &MainWindowMenuCommands::_EditROLLBACKTRANSACTION_Action},
    {"EditCOMMITTRANSACTION", &MainWindowMenuCommands::_EditCOMMITTRANSACTION_Action},
    {"FileNewField", &MainWindowMenuCommands::_FileNewField_Action},
    {"FileEncrypt", &MainWindowMenuCommands::_FileEncrypt_Action},
    {"FileDecrypt", &MainWindowMenuCommands::_FileDecrypt_Action},
    {"Tabviews", &MainWindowMenuCommands::_Tabviews_Action},
    {"TabTriggers", &MainWindowMenuCommands::_TabTriggers_Action},
    {"FileDropDatabasefromServer", &MainWindowMenuCommands::_FileDropDatabasefromServer_Action},
    {"Untitled", &MainWindowMenuCommands::_Untitled_Action},
    {"FileDumpDatabaseassqlfile", &MainWindowMenuCommands::_FileDumpDatabaseassqlfile_Action},
    {"FileRemoveGremlinsfromadatabase", &MainWindowMenuCommands::_FileRemoveGremlinsfromadatabase_Action},
};

constexpr int contentPage = 0;
constexpr int viewsPage = 1;
constexpr int structurePage = 3;

// Whether the focused text control has a selection for Copy to take. The Views page's result
// list copies nothing, so Copy there is the text controls' own copy alone.
bool focusHasSelectedText()
{
    QWidget *focused = QApplication::focusWidget();
    if (const auto *line = qobject_cast<QLineEdit *>(focused))
        return line->hasSelectedText();
    if (const auto *text = qobject_cast<QTextEdit *>(focused))
        return text->textCursor().hasSelection();
    return false;
}

// Runs while the window is being made (from its layout step), so the handlers hold the window
// itself; they live as long as it does.
void bindCommands(TABLEBROWSER &browser)
{
    for (const WindowBinding &binding : bindings)
        browser.AddMenuHandler(QString::fromLatin1(binding.itemName), [&browser, handler = binding.handler] {
            return (MainWindowMenuCommands::of(browser).*handler)();
        });
}

// Sets the items whose state depends on the window before a menu shows.
void enableItems(TABLEBROWSER &window)
{
    const MainWindowMenuCommands &menu = MainWindowMenuCommands::of(window);
    const int page = window.TabPanel1().Value();
    // A window whose server is gone has no table to add a field to.
    const bool lostItsServer = window.AMConnectedtoServer && !(window.myServerdb && window.myServerdb->IsConnected());
    if (page == structurePage && !lostItsServer)
        menu.FileNewField().setEnabled(true);
    // Encryption is for a local file; dropping a database only for one on a server the window
    // is still connected to.
    if (!window.AMConnectedtoServer) {
        menu.FileEncrypt().setEnabled(!window.isencrypted);
        menu.FileDecrypt().setEnabled(window.isencrypted);
    } else if (window.myServerdb && window.myServerdb->IsConnected()) {
        menu.FileDropDatabasefromServer().setEnabled(true);
    } else {
        // A window whose server is gone has no database to encrypt, decrypt or dump.
        menu.FileEncrypt().setEnabled(false);
        menu.FileDecrypt().setEnabled(false);
        menu.FileDumpDatabaseassqlfile().setEnabled(false);
    }
    if (page == viewsPage)
        menu.EditCopy().setEnabled(focusHasSelectedText());
    if (page != contentPage && page != structurePage)
        return;
    menu.EditROLLBACKTRANSACTION().setEnabled(window.INTRANSACTION());
    menu.EditCOMMITTRANSACTION().setEnabled(window.INTRANSACTION());
    listboxcanvasClass &grid = page == contentPage ? window.Contentlistbox() : window.Listbox4();
    // A row kept pending after a refusal is an edit still, whatever the grid has done since.
    const bool pending = grid.refusedrow >= 0 && grid.editrow == grid.refusedrow;
    if (window.INTRANSACTION() || (!grid.recordwasedited && !pending))
        return;
    menu.EditRevertCurrentCell().setEnabled(grid.activecell && grid.activecell->isVisible());
    menu.EditRevertCurrentRow().setEnabled(grid.editrow != -1);
}

} // namespace

platform::MenuItem &MainWindowMenuCommands::itemNamed(const QString &name) const { return window.MenuItemNamed(name); }

void installMainWindowMenuCommands()
{
    const TABLEBROWSER::MenuCommands commands{bindCommands, enableItems};
    TABLEBROWSER::installMenuCommands(commands);
}

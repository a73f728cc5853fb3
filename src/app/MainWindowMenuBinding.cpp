// The main window's share of the command binding and of the enabling pass that runs before a
// menu shows while the window is in front.
#include "mainwindow/TABLEBROWSER.h"

#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/MenuItem.h"
#include "platform/PagePanel.h"

namespace {

struct WindowBinding {
    const char *itemName;
    bool (TABLEBROWSER::*handler)();
};

// Two names here are carried by no item ("ExportQuorMysqlDump", "Untitled"): binding them is
// harmless, no menu choice reaches them.
constexpr WindowBinding bindings[] = {
    {"EditCopy", &TABLEBROWSER::_EditCopy_Action},
    {"EditSelectAll", &TABLEBROWSER::_EditSelectAll_Action},
    {"ExportQuorMysqlDump", &TABLEBROWSER::_ExportQuorMysqlDump_Action},
    {"TableContentResultCSV", &TABLEBROWSER::_TableContentResultCSV_Action},
    {"TableContentResultTAB", &TABLEBROWSER::_TableContentResultTAB_Action},
    {"CustomQueryResultCSV", &TABLEBROWSER::_CustomQueryResultCSV_Action},
    {"CustomQueryResultTAB", &TABLEBROWSER::_CustomQueryResultTAB_Action},
    {"TableContentResultExcel", &TABLEBROWSER::_TableContentResultExcel_Action},
    {"CustomQueryResultExcel", &TABLEBROWSER::_CustomQueryResultExcel_Action},
    {"ImportCSV", &TABLEBROWSER::_ImportCSV_Action},
    {"TableCSV", &TABLEBROWSER::_TableCSV_Action},
    {"TableTAB", &TABLEBROWSER::_TableTAB_Action},
    {"TableExcel", &TABLEBROWSER::_TableExcel_Action},
    {"HelpOpenHelp", &TABLEBROWSER::_HelpOpenHelp_Action},
    {"EditCut", &TABLEBROWSER::_EditCut_Action},
    {"EditClear", &TABLEBROWSER::_EditClear_Action},
    {"TabContent", &TABLEBROWSER::_TabContent_Action},
    {"TabQuery", &TABLEBROWSER::_TabQuery_Action},
    {"TabStructure", &TABLEBROWSER::_TabStructure_Action},
    {"FileDropREALBasicCreatedbcode", &TABLEBROWSER::_FileDropREALBasicCreatedbcode_Action},
    {"FileCloseDatabase", &TABLEBROWSER::_FileCloseDatabase_Action},
    {"FileCloseWindow", &TABLEBROWSER::_FileCloseWindow_Action},
    {"EditRevertCurrentCell", &TABLEBROWSER::_EditRevertCurrentCell_Action},
    {"EditRevertCurrentRow", &TABLEBROWSER::_EditRevertCurrentRow_Action},
    {"EditROLLBACKTRANSACTION", &TABLEBROWSER::_EditROLLBACKTRANSACTION_Action},
    {"EditCOMMITTRANSACTION", &TABLEBROWSER::_EditCOMMITTRANSACTION_Action},
    {"FileNewField", &TABLEBROWSER::_FileNewField_Action},
    {"FileEncrypt", &TABLEBROWSER::_FileEncrypt_Action},
    {"FileDecrypt", &TABLEBROWSER::_FileDecrypt_Action},
    {"Tabviews", &TABLEBROWSER::_Tabviews_Action},
    {"TabTriggers", &TABLEBROWSER::_TabTriggers_Action},
    {"FileDropDatabasefromServer", &TABLEBROWSER::_FileDropDatabasefromServer_Action},
    {"Untitled", &TABLEBROWSER::_Untitled_Action},
    {"FileDumpDatabaseassqlfile", &TABLEBROWSER::_FileDumpDatabaseassqlfile_Action},
    {"FileRemoveGremlinsfromadatabase", &TABLEBROWSER::_FileRemoveGremlinsfromadatabase_Action},
};

constexpr int contentPage = 0;
constexpr int structurePage = 3;

} // namespace

// Runs while the window is being made (from its layout step), so the handlers hold the window
// itself; they live as long as it does.
void TABLEBROWSER::AddMenuHandlers(platform::Window &window)
{
    auto &browser = static_cast<TABLEBROWSER &>(window);
    for (const WindowBinding &binding : bindings)
        browser.AddMenuHandler(QString::fromLatin1(binding.itemName),
                               [&browser, handler = binding.handler] { return (browser.*handler)(); });
}

void TABLEBROWSER::Event_EnableMenuItems()
{
    const int page = TabPanel1().Value();
    if (page == structurePage)
        FileNewField().setEnabled(true);
    if (!AMConnectedtoServer) {
        FileEncrypt().setEnabled(!isencrypted);
        FileDecrypt().setEnabled(isencrypted);
        FileDropDatabasefromServer().setEnabled(true);
    }
    if (page != contentPage && page != structurePage)
        return;
    EditROLLBACKTRANSACTION().setEnabled(INTRANSACTION());
    EditCOMMITTRANSACTION().setEnabled(INTRANSACTION());
    listboxcanvasClass &grid = page == contentPage ? Contentlistbox() : Listbox4();
    if (INTRANSACTION() || !grid.recordwasedited)
        return;
    EditRevertCurrentCell().setEnabled(grid.activecell && grid.activecell->isVisible());
    EditRevertCurrentRow().setEnabled(grid.editrow != -1);
}

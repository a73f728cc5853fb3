/*
 * Holds the program's menu bar as a flat table and turns it into a tree of menu items. A caller
 * asks Shared for the bar, which takes the model owned by the main window class and hands it to
 * Constructor. Constructor walks the table once, top to bottom, finds the parent of each row by
 * name among the items already appended, and hangs a new item under it. A bar that already has
 * content is returned as it is, so Shared can be called repeatedly.
 */
#include "mainwindow/TableBrowserMenu.h"

#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/MenuBar.h"
#include "platform/system/RuntimeExceptions.h"

namespace {

using Kind = platform::MenuItem::Kind;
// Short name that keeps the table's columns narrow. Only the Preferences, Quit and About rows
// spell out another kind.
constexpr Kind P = Kind::Plain;

// The bar in menu order. Items with automatic enabling off are enabled by code only:
// Open Recent by the application, New Field, Drop Database from Server (on a server only), the
// revert and transaction items by the main window's enabling pass; nothing enables "Check for newer version...".
constexpr TableBrowserMenu::Row rows[] = {
    {"", "UntitledMenu2", "", "", true, P, true},
    {"", "FileMenu", "&File", "", true, P, true},
    {"FileMenu", "FileNew", "New Window", "Cmd+N", true, P, false},
    {"FileMenu", "FileCloseWindow", "Close Window", "Cmd+W", true, P, false},
    {"FileMenu", "FileNewDatabase", "New Database...", "", true, P, false},
    {"FileMenu", "FileDropDatabasefromServer", "Drop Database from Server", "", false, P, false},
    {"FileMenu", "FileDumpDatabaseassqlfile", "Dump Database to sql file...", "", true, P, false},
    {"FileMenu", "FileNewField", "New Field", "Cmd+F", false, P, false},
    {"FileMenu", "FileOpenDatabase", "Open Database...", "Cmd+O", true, P, false},
    {"FileMenu", "FileOpenRecent", "Open Recent", "", false, P, true},
    {"FileMenu", "FileCloseDatabase", "Close Database", "", true, P, false},
    {"FileMenu", "UntitledSeparator3", "-", "", true, P, false},
    {"FileMenu", "FileEncrypt", "Encrypt...", "", true, P, false},
    {"FileMenu", "FileDecrypt", "Decrypt...", "", true, P, false},
    {"FileMenu", "UntitledSeparator2", "-", "", true, P, false},
    {"FileMenu", "FileOpenSavedConnection", "Open Saved Connection...", "", true, P, false},
    {"FileMenu", "FileConnecttoREALSQLServer", "Connect to CUBE SQL Server...", "", true, P, false},
    {"FileMenu", "UntitledMenu1", "-", "", true, P, false},
    {"FileMenu", "FilePreferences", "Preferences...", "", true, Kind::Preferences, false},
    {"FileMenu", "FileCheckfornewerversion", "Check for newer version...", "", false, P, false},
    {"FileMenu", "UntitledItem1", "-", "", true, P, false},
    {"FileMenu", "FileImport", "Import", "", true, P, true},
    {"FileImport", "ImportCSV", "CSV / TAB...", "", true, P, false},
    {"FileImport", "UntitledMenu12", "", "", true, P, false},
    {"FileMenu", "FileExport", "Export", "", true, P, true},
    {"FileExport", "ExportTableContentResult", "Content Record Set Result", "", true, P, true},
    {"ExportTableContentResult", "TableContentResultCSV", "Comma delimited...", "", true, P, false},
    {"ExportTableContentResult", "TableContentResultTAB", "Tab delimited...", "", true, P, false},
    {"ExportTableContentResult", "TableContentResultExcel", "Excel...", "", true, P, false},
    {"ExportTableContentResult", "UntitledMenu11", "", "", true, P, false},
    {"FileExport", "ExportCustomQueryResult", "Custom Query Result", "", true, P, true},
    {"ExportCustomQueryResult", "CustomQueryResultCSV", "Comma delimited...", "", true, P, false},
    {"ExportCustomQueryResult", "CustomQueryResultTAB", "Tab delimited...", "", true, P, false},
    {"ExportCustomQueryResult", "CustomQueryResultExcel", "Excel...", "", true, P, false},
    {"ExportCustomQueryResult", "UntitledMenu10", "", "", true, P, false},
    {"FileExport", "ExportTable", "Table Contents", "", true, P, true},
    {"ExportTable", "TableCSV", "Comma delimited...", "", true, P, false},
    {"ExportTable", "TableTAB", "Tab delimited...", "", true, P, false},
    {"ExportTable", "TableExcel", "Excel...", "", true, P, false},
    {"ExportTable", "UntitledMenu9", "", "", true, P, false},
    {"FileMenu", "FileDropREALBasicCreatedbcode", "Export Real Studio \"Create db\" code", "", true, P, false},
    {"FileMenu", "FileRemoveGremlinsfromadatabase", "Remove Gremlins from a database...", "", true, P, false},
    {"FileMenu", "UntitledItem2", "-", "", true, P, false},
    {"FileMenu", "FileDontDing", "Don't Ding", "", true, P, false},
    {"FileMenu", "UntitledSeparator", "-", "", true, P, false},
    {"FileMenu", "FileQuit", "Quit", "Cmd+Q", true, Kind::Quit, false},
    {"", "Tab", "&Tab", "", true, P, true},
    {"Tab", "TabContent", "Content", "Cmd+1", true, P, false},
    {"Tab", "Tabviews", "Views", "Cmd+2", true, P, false},
    {"Tab", "TabQuery", "SQL Query", "Cmd+3", true, P, false},
    {"Tab", "TabStructure", "Structure", "Cmd+4", true, P, false},
    {"Tab", "TabTriggers", "Triggers", "Cmd+5", true, P, false},
    {"", "EditMenu", "&Edit", "", true, P, true},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", true, P, false},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", true, P, false},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", true, P, false},
    {"EditMenu", "EditClear", "Clear", "", true, P, false},
    {"EditMenu", "EditSelectAll", "Select All", "Cmd+A", true, P, false},
    {"EditMenu", "UntitledSeparator0", "-", "", true, P, false},
    {"EditMenu", "EditRevertCurrentCell", "Revert Current Cell", "", false, P, false},
    {"EditMenu", "EditRevertCurrentRow", "Revert Current Row", "", false, P, false},
    {"EditMenu", "UntitledSeparator1", "-", "", true, P, false},
    {"EditMenu", "EditROLLBACKTRANSACTION", "Rollback Transaction", "Cmd+R", false, P, false},
    {"EditMenu", "EditCOMMITTRANSACTION", "Commit Transaction", "Cmd+T", false, P, false},
    {"", "WindowMenu", "&Window", "", true, P, true},
    {"", "FeedbackMenu", "Fee&dback", "", true, P, true},
    {"FeedbackMenu", "FeedbackFileBugReport", "File Bug Report...", "", true, P, false},
    {"FeedbackMenu", "FeedbackFileFeatureRequest", "File Feature Request...", "", true, P, false},
    {"", "HelpMenu", "&Help", "", true, P, true},
    {"HelpMenu", "HelpOpenHelp", "QuorSQLite Help", "", true, P, false},
    {"HelpMenu", "HelpMySQLDocumentation", "SQLite Documentation", "", true, P, false},
    {"HelpMenu", "HelpAboutQuorMySQL", "About QuorSQLite...", "", true, Kind::About, false},
};

} // namespace

// The span points straight at the constant table, which lives as long as the program, so a caller
// may keep it. Constructor reads the same rows, so this view and the built bar agree.
std::span<const TableBrowserMenu::Row> TableBrowserMenu::menuTable() { return rows; }

// Can be called any number of times: each call goes through Constructor, whose check for existing
// menus makes it do nothing after the first build. Callers get a reference to the one model, so a
// change to an item through it is a change for every user of the bar.
platform::MenuBar &TableBrowserMenu::Shared()
{
    platform::MenuBar &bar = TABLEBROWSER::TableBrowserMenu();
    Constructor(bar);
    return bar;
}

// Parents are looked up by name as each row is appended, so the rows' order alone decides
// the tree; an unknown parent is a fault of the table.
void TableBrowserMenu::Constructor(platform::MenuBar &bar)
{
    // Without this check a second call would append every menu again, giving duplicate names, and
    // lookups by name would no longer point to one item.
    if (bar.Count() > 0)
        return;
    // One pass is enough because a parent's row stands above its children's. For example,
    // "TableCSV" needs "ExportTable", which needs "FileExport", which needs "FileMenu"; each is
    // already in the tree when the next asks for it. Moving a submenu's row below its items would
    // end in the exception.
    for (const Row &row : rows) {
        // An empty parent name selects the bar itself, which makes the row a top-level menu. Any
        // other name is searched from the bar, and the match may lie several levels down, as
        // "FileImport" does inside "FileMenu".
        platform::MenuItem *parent = *row.parent ? bar.FindItem(QString::fromLatin1(row.parent)) : &bar;
        // Only a failed name lookup can give null here, such as a parent name that is misspelt or
        // not yet appended.
        if (!parent)
            throw platform::NilObjectException();
        auto item = std::make_unique<platform::MenuItem>();
        // The name has to be set before the item joins the tree, since later rows and the rest of
        // the program find it by that name. It must therefore be unique in the table, for
        // separators too.
        item->setName(QString::fromLatin1(row.name));
        item->AutoEnable = row.autoEnable;
        // Captions are read as UTF-8, so they may hold characters beyond ASCII, unlike names and
        // shortcuts, which are read as Latin-1. Separator rows take this same path, with "-" as
        // their caption.
        item->setText(QString::fromUtf8(row.caption));
        item->setVisible(true);
        item->setKeyboardShortcut(QString::fromLatin1(row.shortcut));
        item->kind = row.kind;
        // Taken from the table, not worked out from the children, because some menus have no rows
        // of their own: "WindowMenu" and "FileOpenRecent" are marked as submenus though no row
        // names them as parent.
        item->setSubmenu(row.submenu);
        // Ownership passes to the parent, and `item` is null afterwards, so every property has to
        // be set above this line.
        parent->Append(std::move(item));
    }
}

#pragma once
// The main window's export launchers, which the File menu's commands call: each asks for the
// file and its options and hands the writing to the progress sheet, the code writer or the
// window's dump shell. Made on the spot for the window they act on.
#include <QtCore/QString>

#include <memory>

class MainWindowBase;
namespace platform {
class FolderItem;
}

class MainWindowExports {
public:
    explicit MainWindowExports(MainWindowBase &window) : window(window) {}

    // The window whose database, grids and dump shell the exports read.
    MainWindowBase &window;

    // Exports one whole table of the database as "tab", "csv" or "excel" text (case ignored):
    // save dialog, options dialog, then the progress sheet runs the writer.
    void exporttable(const QString &table, const QString &type);
    // Exports the content grid's rows as shown (launcher of the grid writer).
    void exporttablecontentresult(const QString &type);
    // Exports the custom query's result list (launcher of the query writer).
    void exportspecialqueryresult(const QString &type);
    // Writes source code that recreates the database's schema (and rows when asked).
    void droprbcreatedbcode(bool includerecords);
    // Writes an SQL dump of the tables ticked in the dump options window (currentexport) to a
    // file the user names, through the window's dump shell.
    void exportquordumpnew();
    // For a dump into `target`: true when the window's file is not encrypted, or when the user,
    // told that the dump holds its data unencrypted, answers that it is to be written.
    bool approvesplaindump(const QString &target);
    // Shows the progress sheet over the window's dump shell while its dump into `target` runs,
    // with Cancel; the shell's report of the outcome comes after the sheet has closed.
    void followsqldump(const std::shared_ptr<platform::FolderItem> &target);
};

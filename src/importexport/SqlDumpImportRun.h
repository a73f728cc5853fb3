#pragma once
// An SQL dump import as the progress windows show it: the dump file is read whole and cut into
// statements, the statements run as one all-or-nothing import (SqlDumpImport) on the main
// window's local database, the window's status label and bar follow it, and a failure is
// offered in the cell text viewer: "Command # N: message", with nothing imported.
//
//   "Reading file..." (barber pole) --> "Importing file..." (one step per statement)
//        --> bar back to 0 --> all imported: no message
//                          --> failed: "There were errors during import." --View Errors--> viewer

#include <functional>
#include <memory>

class CrossplatProgressBar;
class MainWindowBase;
namespace platform {
class FolderItem;
class Label;
} // namespace platform

namespace SqlDumpImportRun {

// The progress window's parts that an import drives.
struct Display {
    platform::Label &status;
    CrossplatProgressBar &bar;
    platform::Label *errorLabel = nullptr; // shown once a statement has failed, when there is one
    std::function<bool()> cancelled;       // the window's cancel test, asked before each statement
    bool showMainWindowsFirst = false;     // the window hid the main windows: bring them back for the viewer
};

// Imports `file` into `window`'s local database. Nothing happens without a file; without a
// local database the user is asked to connect first.
void run(MainWindowBase *window, const std::shared_ptr<platform::FolderItem> &file, const Display &display);

} // namespace SqlDumpImportRun

#pragma once
// The application's settings: process-wide globals that every feature reads and assigns
// directly, by name. Each holds its initial value from program start; the preferences file is
// read into them at start-up (loadpreferences) and written from them at quit and after a
// change (savepreferences). All access happens on the UI thread; nothing is locked (the file's
// writer thread gets a copy of the file's text, never the settings).
//
// List settings keep a placeholder at element 0 that holds no entry and is never shown, used
// or written: entries stand at indexes 1..Ubound(), an empty list has Ubound() 0, and every
// loop over a list starts at 1.
#include "core/ConnectionClass.h"
#include "platform/system/Array.h"
#include "platform/system/FolderItem.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace Prefsmodule {

// ---- Settings carried by the positional lines of the preferences file ----
inline bool openfilesasautomcommit = true; // line 2
inline int64_t lastwinleft = 0;            // line 3, written: last main window closed
inline int64_t lastwintop = 0;
inline int64_t winleft = 0; // line 3, read: where a main window opens
inline int64_t wintop = 0;
inline bool openfilenavsheet = true;            // line 4
inline QString defaultencoding;                 // line 5
inline int64_t defaulttab = 0;                  // line 6: 0 Content, 1 Views, 2 Query, 3 Structure, 4 Triggers
inline int64_t querylimit = 500;                // line 7
inline QString ContentTextFont;                 // line 8: empty means the "System" font
inline int64_t ContentTextSize = 0;             // line 9: 0 means the font's own size
inline int64_t ContentRowHeight = 18;           // line 10
inline bool EditTextContentInSepEditor = false; // line 11, stored inverted
inline QString BooleanFieldFormat = QStringLiteral("TRUE,FALSE"); // line 12
inline int64_t decimalPlacesForNonmonetaryNumbers = 4;            // line 13 (always written "NA")
inline QString newtabledefaultrow = QStringLiteral("serial|integer||||Primary Key|Autoincrement"); // line 14
inline bool loadrecsimmediately = false;                                                           // line 15
inline bool limitqueryresult = false;                                                              // line 16
inline bool loadmostrecentrecords = true;                                                          // line 17
inline bool automanageColumnWidths = true;                                                         // line 18
inline int64_t numberofqueriestostore = 20;                                                        // line 19
inline bool openwindowtolast = false;                                                              // line 20
inline bool dontding = false;            // line 22, stored inverted
inline QString defaultcontentbutton;     // line 23
inline QString defaultcomparator;        // line 24
inline QString lastdirectory;            // line 25
inline int64_t customquerytextsize = 11; // line 26

// ---- Lists (element 0 a placeholder) ----
inline platform::Array<platform::FolderItem> recentitems{platform::FolderItem()}; // line 21, newest at 1
inline platform::Array<ConnectionClassRef> connections{ConnectionClassRef()};     // "Connection: " lines
inline platform::Array<QString> customqueryfavs{QString()}; // "Custom Query: " lines, "name|query"
inline platform::Array<QString> last20queries{QString()};   // "Last 20 Query: " lines, newest at 1

// ---- Settings no line carries: initial value at every start ----
inline QString defaultconnection;
inline bool openfirstwindowtofavorite = false;
inline int64_t prefsversion = 0; // version number of the file being read
inline QString decimalPlacesFormat;

// ---- Read only from files of older layouts, never written ----
inline bool usesmallpopuparrows = false;
inline QString lusernamepword;
inline QString username;

// Puts every setting back to its initial value, each list to its placeholder alone (what
// program start gives; tests use it between cases).
void resetsettings();

// ---- The preferences file ----
// Writes the whole file anew from the settings, atomically, owner-only (0600); passwords of
// saved connections go to the password store, never into the file. Returns once the text is
// taken: the file is written on a thread of its own, in order, and a failure is told from the
// event loop (finishsavingpreferences waits for the file).
void savepreferences();
// Waits until every save made so far is on the disk (or has failed), and tells the failures
// not told yet. Called before the file is read or put aside, and at the quit.
void finishsavingpreferences();
// The same save at the program's end, waited for: a failure goes to the standard error stream,
// never to a box (nobody may be there to answer it, and the quit must not wait for one).
void savepreferencesatquit();
// Reads the file at start through the reader its version selects; no file: nothing changes.
// A save still being written is waited for first.
void loadpreferences();
// Reader of the current layout (version number 412 and above).
void loadpreferences413();
// Readers of older layouts; the dispatcher calls exactly one of them by the file's version.
void loadpreferences145();
void loadpreferences146();
void loadpreferences196();
void loadpreferences206();
void loadpreferences218();
void loadpreferences304();
void loadpreferences314();
void loadpreferences411();

// The folder that holds the preferences file (application data / bundle identifier) and the
// file itself. Invalid items when the application-data folder cannot be formed.
platform::FolderItem prefsfolder();
platform::FolderItem prefsfile();
// Name of the folder inside the application-data folder.
inline constexpr const char *bundleidentifier = "org.quorsqlite.QuorSQLite";
inline constexpr const char *prefsfilename = "QuorSQLite.prefs";
// Replaces the application-data folder (empty: the platform's), once every save into the old
// one is written. Tests point it into a temporary folder so they never touch the user's real
// preferences.
void setapplicationdataoverride(const QString &path);

// ---- Recent files ----
// Puts `file` at the top of recentitems and of the Open Recent submenu, unless it is invalid,
// missing on disk or already listed (shell paths compared ignoring case); keeps at most ten
// entries by pushing out the oldest (a longer list read from the file is cut to ten as well).
void addrecentitem(const platform::FolderItem &file);
inline constexpr int64_t recentitemslimit = 10;

// ---- Seams to the application shell ----
// The preferences store reaches the one menu bar through these hooks, which the application
// sets at start; unset hooks do nothing (tests set them to observe the menu).
struct MenuHooks {
    // Sets the check mark of File > "Don't Ding" (the menu item "FileDontDing").
    std::function<void(bool checked)> setDontDingChecked;
    // Inserts an Open Recent entry for `file` at the top of the "FileOpenRecent" submenu.
    std::function<void(const platform::FolderItem &file)> insertRecentItemAtTop;
    // Removes the last entry of the "FileOpenRecent" submenu.
    std::function<void()> removeLastRecentItem;
};
MenuHooks &menuhooks();

// The application's long version text written on line 1 (the application's version).
QString longversion();

} // namespace Prefsmodule

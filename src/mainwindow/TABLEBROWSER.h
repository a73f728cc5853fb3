#pragma once
// The main window: one per open database. Its members are defined in the folders of the
// features they belong to (content/, structure/, ...); this header declares them all.
// Each subsystem keeps its members inside its own marked section below.
#include "core/DatabaseWindow.h"
#include "grid/GridOwner.h"
#include "mainwindow/WindowPart.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SuperDatabaseClass;
class SQLiteDatabaseClass;
class Toolbar1;
class listboxcanvasClass;
struct MainWindowControlSpec;
class FooterBarCanvas;
class TabControlCanvas;
class VaziScrollbarClass;
class conjunctioncanvas;
class SQLiteDumpShell;
class ResultListbox;
class ListCellSource;
namespace platform {
class Canvas;
class Graphics;
class Label;
class Listbox;
class PopupMenu;
class ProgressWheel;
class PushButton;
class Rectangle;
class TextArea;
class TextField;
class Timer;
class CubeSQLServer;
class MenuBar;
class MenuItem;
class Control;
class PagePanel;
class ScrollBar;
class ToolItem;
class UpDownArrows;
class FolderItem;
class Toolbar;
} // namespace platform

class TABLEBROWSER : public DatabaseWindow, public GridOwner {
    Q_OBJECT
public:
    // A window made for a request gets its reason ("oapp", "odoc", "server" or empty) and the
    // file it opens; a window made without one reads the launch request as its timer fires.
    explicit TABLEBROWSER(QString reason = {}, std::shared_ptr<platform::FolderItem> file = nullptr);
    ~TABLEBROWSER() override;

    // ---- database handles and transaction state --------------------------------------
    // The window's facade, created when the window opens and kept for its whole life. The
    // handles it routes to and the INTRANSACTION flag are DatabaseWindow's.
    std::shared_ptr<SuperDatabaseClass> mySuperDb;
    // In manual-commit mode the toolbar follows the flag; the switch runs on the UI thread.
    void INTRANSACTIONChanged() override;
    void TransactionOpened() override;
    // What the grids of the window read from it.
    bool GridOwnerIsInactive() const override { return iaminactive; }
    bool GridOwnerIsAddingARecord() const override; // the content record writes' flag
    // Brings INTRANSACTION (and the toolbar) to the local connection's real state.
    void syncTransactionFlag();

    // ---- main window lifecycle --------------------------------------------------------
    // The program's main windows that are open and not closing.
    static std::vector<TABLEBROWSER *> openMainWindows();
    // The one menu model every main window shows.
    static platform::MenuBar &TableBrowserMenu();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    // The third to fifth steps: the remaining pages' controls and the window-level ones.
    void _CreateControls2();
    void _CreateControls3();
    void _CreateControls4();
    Toolbar1 &Toolbar11() const;
    platform::PagePanel &TabPanel1() const; // window: the five pages
    void TabPanel1_Change(platform::PagePanel &sender);
    // Shows the page (0 Content ... 4 Triggers) and presses its page button alone.
    void ShowPage(int page);
    void PressPageButton(int page);
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    // Names the window for the lists that hold it: unique within the run.
    uint64_t serial = 0;
    bool windowclosing = false;
    int lasttabnumber = 0;
    // Tasks of this window that are running; a close waits until there are none.
    std::atomic<int> runningtasks{0};
    // Called when a task of this window ends: repeats a close that waited for it.
    void TaskEnded();
    // Keys and presses that reach the window itself rather than one of its controls.
    bool Event_KeyDown(const QString &key) override;
    bool Event_MouseDown(int x, int y) override;
    // Never set by any command: a press on the window is swallowed while it is True.
    bool runningadump = false;
    // Resizing and moving: the page splitters and the controls that follow the window's size
    // beyond their locks (MainWindowResizing.cpp).
    void Event_Resizing() override;
    void Event_Resized() override;
    void Event_Moved() override;
    // Activation: the paint handlers draw their inactive look while iaminactive is set; the
    // controls show the new state at their next paint.
    void Event_Activate() override;
    void Event_Deactivate() override;
    void repaintContentPage();
    // Before a close: writes back the edited row of the content grid and of the field grid. A
    // row that fails asks whether to retry (the window stays open if it fails again) or to
    // discard its changes. False keeps the window open (MainWindowPendingRows.cpp).
    bool settlePendingRowsBeforeClose();

    // ---- main window layout: pages, search rows, timers and shells --------------------
    // The controls of the last three creation steps, found by name (NilObjectException when
    // missing, IllegalCastException when of another class).
    FooterBarCanvas &Canvas62() const;             // Views: splitter: view SQL / result rows
    FooterBarCanvas &Canvas4() const;              // Content: Duplicate selected records
    FooterBarCanvas &SpecialQuerySplitter() const; // Query: splitter: query editor / result rows
    platform::Rectangle &Rectangle2() const;       // Content: strip behind the last query; flashes on copy
    platform::Label &qstringstatic() const;        // Content: last content query
    platform::Label &statictext23() const;         // Content: hidden "Untitled" label
    platform::Label &ORDERLabel() const;           // Content: "ORDER BY" label
    platform::Label &Label5() const;               // Content: percent loaded
    platform::Label &StaticText20() const;         // window: version label
    platform::TextArea &EditField5() const;        // Views: view SQL
    platform::TextArea &EditField2() const;        // Query: query editor
    platform::Canvas &Canvas71() const;            // Content: corner between the scroll bars
    platform::Canvas &Canvas30() const;            // window: reload the table from scratch (off screen)
    platform::PopupMenu &ORDERPopup() const;       // Content: sort column
    platform::PopupMenu &PopupMenu7() const;       // window: displayed text encoding (off screen)
    platform::PushButton &PushButton5() const;     // Content: "Last N": load the last rows
    platform::PushButton &PushButton3() const;     // Content: Show All
    platform::PushButton &PushButton1() const;     // Content: Search
    platform::PushButton &PushButton7() const;     // window: developer aid "10K": add test rows
    VaziScrollbarClass &ScrollBar1() const;        // Content: record grid's vertical scroll bar
    VaziScrollbarClass &ScrollBar2() const;        // Content: record grid's horizontal scroll bar

    // The search-row control sets: the member of that index, or null when there is none.
    platform::PopupMenu *PopupMenu2(int index) const; // Content: search row: field
    platform::PopupMenu *PopupMenu3(int index) const; // Content: search row: comparison
    platform::TextField *EditField1(int index) const; // Content: search row: value
    platform::Canvas *subtractparam(int index) const; // Content: Delete this parameter
    platform::Canvas *addparam(int index) const;      // Content: Add a parameter
    platform::Canvas *parampopup(int index) const;    // Content: search row: distinct values picker
    conjunctioncanvas *conjunction(int index) const;  // Content: search row: AND/OR toggle
    // Makes a further member of a search-row set: row 0's design state, the set's handlers
    // (bound by the page that owns the set), registered under the set's name with the next
    // index (one past the highest). The caller moves it into its row. IllegalCastException-free: unknown set names throw NilObjectException.
    platform::Control &NewSearchRowMember(const QString &setName);

    // The window's non-visual controls: the start-up timer, the copy-flash timer and the
    // SQL dump runner. They live as long as the window.
    class _wrapper_Timer1;
    class _wrapper_Timer2;
    class _wrapper_DumpShell;
    platform::Timer &Timer1() const;    // window: start-up opening timer
    platform::Timer &Timer2() const;    // window: ends the copy flash
    SQLiteDumpShell &DumpShell() const; // window: runs the sqlite3 dump
    std::unique_ptr<_wrapper_Timer1> timer1Control;
    std::unique_ptr<_wrapper_Timer2> timer2Control;
    std::unique_ptr<_wrapper_DumpShell> dumpShellControl;
    // Values the window's Open sets on these controls: the content page's default search
    // button, the "Last N" caption and the query editor's text size, from the preferences.
    void applyLayoutOpenValues();

    // Handlers of the last three steps.
    void StaticText20_Open(platform::Label &sender);
    void PushButton7_Open(platform::PushButton &sender);
    void PushButton7_Action(platform::PushButton &sender);
    bool Canvas30_MouseDown(platform::Canvas &sender, int x, int y);
    void Canvas30_MouseUp(platform::Canvas &sender, int x, int y);
    void Timer2_Action(platform::Timer &sender);
    void DumpShell_DataAvailable(SQLiteDumpShell &sender);
    // Binds the handlers of the last three steps, step by step (the search rows' are the
    // content page's, bound as each member is made).
    void bindThirdStepHandlers();
    void bindFourthStepHandlers();
    void bindFifthStepHandlers();

    // ---- application shell: menu commands and menu enabling ---------------------------
    // Binds the window's menu commands (app/MainWindowMenuCommands.h) to their item names, once,
    // while it is made.
    static void AddMenuHandlers(platform::Window &window);
    // Sets the items whose state depends on this window before a menu shows.
    void Event_EnableMenuItems() override;
    // The window's SQL dump run (File > Dump Database to sql file...); null while none ran.

    // ---- tasks and opening ------------------------------------------------------------
    // Opening a database into this window and readying the window for it.
    // Opens a local file into a fresh myrealdb; asks once for the key when the file answers
    // that it is encrypted. True when the window's database is connected afterwards.
    bool openthedatabasefile(const QString &filePath, const QString &openingline);
    // The last step of every successful opening: fills the lists that depend on the database,
    // names it in the toolbar chooser, enters the Window menu, turns foreign keys on.
    void opentheconnection();
    // Lets the user pick a database file and opens it here; a cancel closes the window.
    void presentthefiledialogue();
    // The start-up opening, one second after the window is created: acts on the reason and
    // the file the window was created for.
    void Timer1_Action();
    // The reason and the file this window was created for: its own, so that neither a later
    // request nor one an earlier window left behind changes its start-up opening.
    QString openingreason;
    std::shared_ptr<platform::FolderItem> openingfile;
    // True while the start-up opening of a named file is still to come.
    bool awaitsopening() const { return openingfile && !myrealdb; }
    // File > Close Database: closes the window through its normal close path.
    void closethedatabaseNEW();
    void setWindowtoServerConnect() {}
    // True once opentheconnection has readied the window for an opened database.
    bool windowopen = false;
    // The local database was opened with a key.
    bool isencrypted = false;
    // Lists that depend on the open database, refilled by opentheconnection.
    // Reads the table names and refills the table chooser, the trigger filter and ListBox3.
    void propagatetablenames();
    // The Connect role of the server connection form: connects this window to a cubeSQL
    // server, puts it into autocommit mode and opens the named database, or lists the
    // server's databases in the toolbar chooser when none is named. False (after showing
    // the client's text) when the connection could not be made.
    bool connecttoserver(const QString &host, const QString &user, const QString &password, const QString &portText,
                         const QString &database);
    // Shows the server connection window as a sheet of this window, for this window, and
    // returns when it has closed (the start-up opening of File > Connect).
    void showserverconnection();
    // Fills the toolbar's database chooser with the server's databases.
    void loaddatabases();
    // Switches the server connection to another database and readies the window for it.
    void switchserverdatabase(const QString &name);
    // When the window's server connection has closed under it (no reply in time, the server
    // gone, a wait given up), shows the window as no longer connected: its title says so, its
    // table lists, grid and database chooser are emptied and its transaction items are off.
    // Tells nothing itself (the failure that closed it was told). True when it is not connected.
    bool showserverconnectionlost();

    // ---- content ----------------------------------------------------------------------
    // The content grid, its edit field and its scroll bars, linked when the grid opens.
    listboxcanvasClass &Contentlistbox() const; // Content: record grid

    // ---- structure --------------------------------------------------------------------
    // The field grid of the Structure page and its edit field, linked when the grid opens.
    listboxcanvasClass &Listbox4() const; // Structure: field grid

    // The table list ListBox3 (structure/TableList.cpp): row 0 is the heading "TABLES (n)",
    // row 1 a spacer, rows 2 and later one table each (column 0 the icon, column 1 the name).
    platform::Listbox &ListBox3() const; // Structure: table list
    // The window is not the active window: table names are drawn grey.
    bool iaminactive = false;

    // ---- structure page ----------------------------------------------------------
    // (The page's handlers and buttons are its page object's: structure/StructurePage.h.)
    // The grid whose edit cell the cell text editor sheet loads and writes back; null for none.
    listboxcanvasClass *editlistbox = nullptr;

    // ---- field and index editing -------------------------------------------------

    // ---- custom query ------------------------------------------------------------
    // The query page keeps its state in query/QueryPage. The Edit menu's target stays here:
    // every page's text fields set it.
    // The text control the Edit menu's Cut, Clear and Select All act on.
    QPointer<platform::Control> isfocus;

    // ---- state kept by the folders above the window ---------------------------------
    // The parts of the window's state that folders above it keep (WindowPart.h), in the order
    // they were made. Declared before the page objects, which may use them, so that they go last.
    std::vector<std::unique_ptr<WindowPart>> windowparts;

    // ---- pages that keep their own state ---------------------------------------------
    // The page objects this window was made with, one per page panel number (null for a page
    // that keeps its state in the window). Code of a page reaches its own through its class.
    std::array<std::unique_ptr<class MainWindowPage>, 5> pageobjects;
    // The page object of page `tab`; null when there is none.
    class MainWindowPage *pageAt(int tab) const;

    // ---- cell editor and single-record view --------------------------------------
    // cell text editor
    // The result list whose last clicked cell the cell text editor shows read-only; null for none.
    ListCellSource *editlistboxRB = nullptr;
    // single-record view
    // Opens the single-record view on that row of the content grid (a click at its left edge).
    void ShowRecordInSingleView(int64_t row) override;

private:
    void createControl(const MainWindowControlSpec &spec);
    bool askToEndTransaction();
    void placeOnScreen();
    QPointer<platform::Window> busyWindow_;
    // Set while connecttoserver runs: its waits for the server let timers run, and a second
    // Connect pushed meanwhile (the form's automatic one) must not replace the connection.
    bool connecting_ = false;
    // Set while the window shows its server connection as lost; the title it had before.
    bool serverconnectionlost_ = false;
    QString titleBeforeLoss_;
};

#pragma once
// The main window: one per open database. Its members are defined in the folders of the
// features they belong to (content/, structure/, ...); this header declares them all.
// Each subsystem keeps its members inside its own marked section below.
#include "core/DatabaseWindow.h"
#include "grid/GridOwner.h"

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
class MyToolbarPopup;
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
    bool GridOwnerIsAddingARecord() const override { return addingarecord; }
    // Brings INTRANSACTION (and the toolbar) to the local connection's real state.
    void syncTransactionFlag();

    // ---- toolbar and transactions -----------------------------------------------------
    void SetToolbarToIntransaction();
    void SetToolbarToBeginTransaction();
    void SetToolbarToAutocommit();
    // Every transaction item off: the window has no connection to act on.
    void SetToolbarToDisconnected();
    // Runs a press of a toolbar item: page buttons, AutoCommit, BEGIN, ROLLBACK, COMMIT.
    void Toolbar11_Action(platform::Toolbar &sender, platform::ToolItem &item);
    // A choice in a tool button's drop-down menu: a server database to switch to.
    void Toolbar11_DropDownMenuAction(platform::Toolbar &sender, platform::ToolItem &item, platform::MenuItem &chosen);
    // Reads the page on show again after a successful rollback.
    void reloadaftertherollback();
    void reloadcontentaftertherollback();
    // Hooks the COMMIT command calls for the page shown, just before it commits.
    void commitcontentchanges() {}
    void commitcustomquerychanges() {}
    void commitstructurechanges() {}
    void commitrelationshipchanges() {}
    // The database popup in the toolbar's "Database" item (made when the window opens).
    std::unique_ptr<MyToolbarPopup> myToolbarPopup1;

    // ---- main window lifecycle --------------------------------------------------------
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
    FooterBarCanvas &Canvas62() const;               // Views: splitter: view SQL / result rows
    FooterBarCanvas &Canvas4() const;                // Content: Duplicate selected records
    FooterBarCanvas &runquerybutton() const;         // Query: Run Query
    FooterBarCanvas &Canvas65() const;               // Query: query text larger
    FooterBarCanvas &Canvas66() const;               // Query: query text smaller
    FooterBarCanvas &Canvas67() const;               // Query: Forward in query undo list
    FooterBarCanvas &Canvas68() const;               // Query: Back in query undo list
    FooterBarCanvas &SpecialQuerySplitter() const;   // Query: splitter: query editor / result rows
    FooterBarCanvas &Canvas69() const;               // Query: footer filler
    FooterBarCanvas &Canvas70() const;               // Query: Sum Rows
    FooterBarCanvas &Canvas701() const;              // Query: Resize column widths
    FooterBarCanvas &DeleteFieldButton() const;      // Structure: Delete selected field
    FooterBarCanvas &Canvas39() const;               // Query: Add another custom query tab
    FooterBarCanvas &Canvas391() const;              // Query: Clear All query tabs
    platform::Rectangle &Rectangle2() const;         // Content: strip behind the last query; flashes on copy
    platform::Label &qstringstatic() const;          // Content: last content query
    platform::Label &statictext23() const;           // Content: hidden "Untitled" label
    platform::Label &ORDERLabel() const;             // Content: "ORDER BY" label
    platform::Label &Label5() const;                 // Content: percent loaded
    platform::Label &StaticText20() const;           // window: version label
    platform::TextArea &EditField5() const;          // Views: view SQL
    platform::TextArea &EditField2() const;          // Query: query editor
    platform::Canvas &Canvas35() const;              // Structure: Show Create Table
    platform::Canvas &Canvas71() const;              // Content: corner between the scroll bars
    platform::Canvas &Canvas30() const;              // window: reload the table from scratch (off screen)
    platform::PopupMenu &ORDERPopup() const;         // Content: sort column
    platform::PopupMenu &PopupMenu7() const;         // window: displayed text encoding (off screen)
    platform::ProgressWheel &ProgressWheel2() const; // Structure: busy wheel (table rebuild)
    platform::ProgressWheel &ChasingArrows2() const; // Query: busy wheel
    TabControlCanvas &TabControlCanvas1() const;     // Query: query editor tabs
    platform::PushButton &PushButton5() const;       // Content: "Last N": load the last rows
    platform::PushButton &PushButton3() const;       // Content: Show All
    platform::PushButton &PushButton1() const;       // Content: Search
    platform::PushButton &PushButton7() const;       // window: developer aid "10K": add test rows
    VaziScrollbarClass &ScrollBar1() const;          // Content: record grid's vertical scroll bar
    VaziScrollbarClass &ScrollBar2() const;          // Content: record grid's horizontal scroll bar

    // The search-row control sets: the member of that index, or null when there is none.
    platform::PopupMenu *PopupMenu2(int index) const; // Content: search row: field
    platform::PopupMenu *PopupMenu3(int index) const; // Content: search row: comparison
    platform::TextField *EditField1(int index) const; // Content: search row: value
    platform::Canvas *subtractparam(int index) const; // Content: Delete this parameter
    platform::Canvas *addparam(int index) const;      // Content: Add a parameter
    platform::Canvas *parampopup(int index) const;    // Content: search row: distinct values picker
    conjunctioncanvas *conjunction(int index) const;  // Content: search row: AND/OR toggle
    // Makes a further member of a search-row set: row 0's design state, the set's handlers,
    // registered under the set's name with the next index (one past the highest). The caller
    // moves it into its row. IllegalCastException-free: unknown set names throw NilObjectException.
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

    // Handlers of the last three steps and of the search-row sets.
    void StaticText20_Open(platform::Label &sender);
    void Canvas4_Action(FooterBarCanvas &sender);
    void runquerybutton_Action(FooterBarCanvas &sender);
    void Canvas65_Action(FooterBarCanvas &sender);
    void Canvas66_Action(FooterBarCanvas &sender);
    void Canvas67_Action(FooterBarCanvas &sender);
    void Canvas68_Action(FooterBarCanvas &sender);
    void SpecialQuerySplitter_MovedSplitter(FooterBarCanvas &sender, int64_t delta);
    void Canvas70_Action(FooterBarCanvas &sender);
    void Canvas701_Action(FooterBarCanvas &sender);
    void TabControlCanvas1_Change(TabControlCanvas &sender);
    void EditField2_GotFocus(platform::TextArea &sender);
    void EditField2_TextChange(platform::TextArea &sender);
    void EditField2_Open(platform::TextArea &sender);
    void EditField2_MouseEnter(platform::TextArea &sender);
    void EditField2_MouseExit(platform::TextArea &sender);
    bool EditField2_KeyDown(platform::TextArea &sender, const QString &key);
    void Canvas39_Action(FooterBarCanvas &sender);
    void Canvas391_Action(FooterBarCanvas &sender);
    void PushButton5_Action(platform::PushButton &sender);
    void PushButton3_Action(platform::PushButton &sender);
    void PushButton1_Action(platform::PushButton &sender);
    void PushButton7_Open(platform::PushButton &sender);
    void PushButton7_Action(platform::PushButton &sender);
    void PopupMenu7_Change(platform::PopupMenu &sender);
    bool Canvas30_MouseDown(platform::Canvas &sender, int x, int y);
    void Canvas30_MouseUp(platform::Canvas &sender, int x, int y);
    void Timer2_Action(platform::Timer &sender);
    void DumpShell_DataAvailable(SQLiteDumpShell &sender);
    bool PopupMenu2_MouseDown(platform::PopupMenu &sender, int x, int y);
    void PopupMenu2_Change(platform::PopupMenu &sender);
    void PopupMenu3_Change(platform::PopupMenu &sender);
    bool PopupMenu3_MouseDown(platform::PopupMenu &sender, int x, int y);
    void EditField1_TextChange(platform::TextField &sender);
    void EditField1_GotFocus(platform::TextField &sender);
    void EditField1_LostFocus(platform::TextField &sender);
    void EditField1_MouseEnter(platform::TextField &sender);
    void EditField1_MouseExit(platform::TextField &sender);
    void EditField1_Open(platform::TextField &sender);
    bool subtractparam_MouseDown(platform::Canvas &sender, int x, int y);
    void subtractparam_MouseUp(platform::Canvas &sender, int x, int y);
    bool addparam_MouseDown(platform::Canvas &sender, int x, int y);
    void addparam_MouseUp(platform::Canvas &sender, int x, int y);
    void parampopup_Open(platform::Canvas &sender);
    void parampopup_MouseUp(platform::Canvas &sender, int x, int y);
    bool parampopup_MouseDown(platform::Canvas &sender, int x, int y);
    void parampopup_Paint(platform::Canvas &sender, platform::Graphics &g);
    void parampopup_Deactivate(platform::Canvas &sender);
    void parampopup_Activate(platform::Canvas &sender);
    void conjunction_Paint(conjunctioncanvas &sender, platform::Graphics &g);
    void conjunction_MouseUp(conjunctioncanvas &sender, int x, int y);
    bool conjunction_MouseDown(conjunctioncanvas &sender, int x, int y);
    // Binds the handlers of the last three steps, step by step, and those of one search-row
    // member (row 0's at creation, later rows' when they are made).
    void bindThirdStepHandlers();
    void bindFourthStepHandlers();
    void bindFifthStepHandlers();
    void bindSearchRowHandlers(platform::Control &member);

    // ---- application shell: menu commands and menu enabling ---------------------------
    // Items of the shared menu bar, each looked up by its own name on every call (nothing is
    // cached), so every main window reaches the same item objects. NilObjectException when the
    // window has no menu bar or the bar lacks the item.
#define QS_MENU_ITEM_ACCESSOR(item)                                                                                    \
    platform::MenuItem &item() const { return MenuItemNamed(QStringLiteral(#item)); }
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
    // Binds the window's menu commands below to their item names (once, while it is made).
    static void AddMenuHandlers(platform::Window &window);
    // Sets the items whose state depends on this window before a menu shows.
    void Event_EnableMenuItems() override;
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
    void loadlast20();
    void loadqueryfavorites();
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

    // The content load, run as a background task. Called by the content loader with the
    // finished statement ("Select rowid,* from ..."): disables the content page's load
    // buttons, runs the statement on a task thread and fills Contentlistbox when it ends.
    // A load started while an earlier one runs makes the earlier one stale: its query is
    // interrupted and its result dropped.
    void startcontentload(const QString &statement);
    // The pair of the latest content load (none before the first).
    std::shared_ptr<class ContentlistboxThreadRB> CLPreemptiveTask;
    std::shared_ptr<class CONTENTCOMPLETIONTIMER> CLTaskTimer;
    // Counts content loads; a completion whose number is not the latest is stale.
    uint64_t contentloadgeneration = 0;
    // Microsecond clock stamps of the latest content load: its start (stamped by the content
    // loader), the query on the task thread, the filling of the grid and the end.
    double superstartmicro = 0;
    double querystartmicrosecs = 0;
    double queryendmicrosecs = 0;
    double displaystartmicrosecs = 0;
    double displayendmicrosecs = 0;
    double superendmicro = 0;
    // Written by the content column model: grid column 0 holds the hidden row id.
    bool weneedtherowid = false;
    // The pending row of the content grid is a new record (INSERT, not UPDATE); and, after
    // the next content load, a new record row is to be opened again.
    bool addingarecord = false;
    bool readdingarecord = false;

    // ---- content ----------------------------------------------------------------------
    // The content grid, its edit field and its scroll bars, linked when the grid opens.
    listboxcanvasClass &Contentlistbox() const; // Content: record grid
    void Contentlistbox_Open(listboxcanvasClass &sender);
    void listbox1editcell_Open(platform::Control &sender); // Content: record grid's cell editor
    void ScrollBar1_ValueChanged(platform::ScrollBar &sender);
    void ScrollBar2_ValueChanged(platform::ScrollBar &sender);
    // Writes the edited content row back to its table; false (after its own messages) when
    // the write failed.
    bool updaterecord(int64_t row);

    // The content column model and the content load (content/ContentLoading.cpp).
    // Builds the grid's column model, popups, headings and widths for the table.
    void loadnewtablefieldnames(const QString &tablename);
    // Builds the content statement with its condition, order and row limit and starts it.
    void loadrecordset(const QString &condition, const QString &order);
    // Primary-key columns of the shown table in grid order, names and grid column numbers,
    // each joined by ","; the row-id column counts as "rowid" in column "0".
    QString contentprimkeyname;
    QString contentprimcolumn;
    // How a content row finds its stored row: the expression the content statement selects
    // first (its value lands in the grid's row-id cell), and the expression the writers of
    // edited, duplicated and deleted rows compare with that value. An empty
    // contentrowidentity means the shown table has no row identity: its content is
    // read-only, and nothing may update or delete its rows.
    QString contentrowidselect = QStringLiteral("rowid");
    QString contentrowidentity = QStringLiteral("rowid");
    bool contentreadonly() const { return contentrowidentity.isEmpty(); }
    // The column setup as last built, put back before a load after the user dragged columns.
    QStringList newtableloadedheading{QString()};
    QString newtableloadedcolumns;
    QString newtablecontentprimkeyname;
    QString newtablecontentprimkeycolumn;
    std::vector<std::shared_ptr<class ColumnClass>> newtableloadedcolumnrecords;
    std::vector<std::shared_ptr<class mysqlFieldClass>> newtableloadedfields;
    // One-shot requests of the content commands (Show All, Get, Last XXX); the next load
    // reads them and clears all of them.
    bool gettingall = false;
    bool limitingrows = false;
    int64_t limitrowstart = 0;
    int64_t limitrowamount = 0;
    bool gettinglastk = false;
    // Set when the user has dragged the content grid's columns into another order.
    bool contentlistboxwasreordered = false;
    // Reads the table's rows straight into the grid, limited by the "Starting at:" and
    // "Limit returned rows:" fields (content/ContentLimitedLoader.cpp).
    void loadlimitedrecordset(const QString &condition, const QString &order, bool unused);
    // Fits the content grid's column widths to their texts (content/ContentColumnWidths.cpp).
    void tightencontentlistboxcolumns();
    // Draws a focus frame around one cell of a list box (a platform::Listbox) on the window.
    void paintcellfocus(platform::Control &listbox, int64_t row, int64_t column);

    // ---- structure --------------------------------------------------------------------
    // The field grid of the Structure page and its edit field, linked when the grid opens.
    listboxcanvasClass &Listbox4() const; // Structure: field grid
    void Listbox4_Open(listboxcanvasClass &sender);
    void rpeditcell1_Open(platform::Control &sender); // Structure: field grid's cell editor
    // Applies the edited field row of the field grid to the table.
    void updatestructurerow(int64_t row);

    // The table list ListBox3 (structure/TableList.cpp): row 0 is the heading "TABLES (n)",
    // row 1 a spacer, rows 2 and later one table each (column 0 the icon, column 1 the name).
    platform::Listbox &ListBox3() const; // Structure: table list
    platform::Listbox &ListBox5() const; // Structure: index list
    // The number of selected rows of the table list, the heading and spacer rows included.
    int64_t counttables();
    // Rewrites the table count of the list's heading and the field and index headings after
    // rows of dropped tables have left the list.
    void resetidentitycounts();
    // True when the server lists a table named "relationships".
    bool checkforrelationshipstable();
    // Fills the Structure page for one table (fields, foreign keys, indexes).
    void showtable(const QString &table);
    // Adds the pending new field row of Listbox4 to the table it shows.
    void rendernewcolumn();
    // A new field row is pending as the last row of Listbox4, not yet in its table.
    bool structaddingrow = false;
    // A table rename runs on a task; the list's selection then shows no table.
    bool changingbinarytablename = false;
    // The window is not the active window: table names are drawn grey.
    bool iaminactive = false;

    // ---- content grid events; adding, duplicating and deleting records -----------
    // Binds the content grid's events, the table chooser and the Content page's footer buttons (once, as the grid opens).
    void bindContentGridEvents();
    // Table chooser: writes the grid's pending row back before the chooser's menu opens.
    bool PopupMenu1_MouseDown(platform::PopupMenu &sender, int x, int y); // Content: table chooser
    // Table chooser: resets the search rows and the grid, then loads the chosen table.
    void PopupMenu1_Change(platform::PopupMenu &sender);
    // Refresh Tables button: pressed face, then the refill of the table lists on release.
    bool Canvas20_MouseDown(platform::Canvas &sender, int x, int y); // Content: Refresh Tables
    void Canvas20_MouseUp(platform::Canvas &sender, int x, int y);
    // Closes the search rows after row 0 and moves the controls below them back up.
    void closeextrasearchrows();
    // In-place cell editing: the open cell, the keys that move and commit, the changed columns.
    void Contentlistbox_CellGotFocus(listboxcanvasClass &grid, int64_t row, int64_t column);
    bool Contentlistbox_CellKeyDown(listboxcanvasClass &grid, int64_t row, int64_t column, const QString &key);
    void Contentlistbox_CellTextChange(listboxcanvasClass &grid, int64_t row, int64_t column);
    void Contentlistbox_CellLostFocus(listboxcanvasClass &grid, int64_t row, int64_t column);
    // Whether the grid control itself holds the keyboard focus (Select All acts on rows then).
    void Contentlistbox_GotFocus(platform::Control &sender);
    void Contentlistbox_LostFocus(platform::Control &sender);
    // Row commit when a press leaves the edited row, and at once after a popup-cell pick.
    void Contentlistbox_UpdateRow(listboxcanvasClass &grid, int64_t row, bool moved, int64_t newrow);
    void Contentlistbox_PopupChanged(listboxcanvasClass &grid, int64_t row, int64_t column, const QString &value);
    // A double click opens the cell in place (or in the cell text editor for long text).
    void Contentlistbox_DoubleClickedCell(listboxcanvasClass &grid, int64_t row, int64_t column);
    // Delete key (delete the selected rows after a question) and the up/down arrows.
    bool Contentlistbox_KeyDown(platform::Canvas &sender, const QString &key);
    // Header click sorts the loaded rows; a header drop moves its column until the next load.
    void Contentlistbox_ClickedOnHeadertoSortColumn(listboxcanvasClass &grid, int64_t column);
    void Contentlistbox_DragReorderColumns(listboxcanvasClass &grid, int64_t from, int64_t to);
    // The resize pointer over a header divider, the arrow elsewhere and on leaving.
    void Contentlistbox_MouseMove(platform::Canvas &sender, int x, int y);
    void Contentlistbox_MouseExit(platform::Control &sender);
    // Footer buttons: add a record row, delete the selected records, delete every record.
    void Canvas6_Action(FooterBarCanvas &sender);    // Content: Add a record
    void Canvas5_Action(FooterBarCanvas &sender);    // Content: Delete selected records
    void Canvas5223_Action(FooterBarCanvas &sender); // Content: Delete all records from the showing table
    // Deletes the grid's selected rows in one savepoint on a task: all of them or none. True when
    // the task started; the grid loses the rows when it has ended.
    bool deleteselectedcontentrows(bool playSuccessSound);
    // The grid after a deletion: the rows gone (positions from the last), or every row.
    void removedeletedrows(const std::vector<int64_t> &rows);
    void emptycontentgrid();
    // True (after a message) when the shown table's rows cannot be told apart and must not change.
    bool refusereadonlycontent();
    // True when the window has the database handle its connection kind needs.
    bool hascontentdatabase() const;

    // ---- record editing ----------------------------------------------------------
    // Opens a transaction before a content write when the window works in manual-commit mode
    // and none is open; false (after its message) when BEGIN failed and the write must not run.
    bool begincontentwrite();
    // The two paths of updaterecord: UPDATE of an existing row, INSERT of a new one.
    bool updateeditedrecord(int64_t row, const QString &sqlTable);
    bool insertnewrecord(int64_t row, const QString &sqlTable);
    // Reads one content row back by its identity (or the last inserted row id) into the grid.
    void loadrecord(int64_t row, bool justinserted);
    // The Set Global Value sheet's operation: one value into one column, replacing the text or
    // joined before or after it, over all rows of the last search or over the selected rows. The
    // rows are written on a task; true when it started (its completion closes the open sheet).
    bool setglobalvalue(const QString &column, const QString &value, bool allrows, const QString &method,
                        bool insertcr);
    bool setglobalvalueallrows(const QString &sqlTable, const QString &sqlColumn, int64_t gridColumn,
                               const QString &method, const QString &value, bool insertcr);
    bool setglobalvalueselectedrows(const QString &sqlTable, const QString &sqlColumn, int64_t gridColumn,
                                    const QString &method, const QString &value, bool insertcr);

    // ---- search ------------------------------------------------------------------
    // The index of the last search row: 0 while only row 0 exists.
    int parameterub = 0;
    // The WHERE text of the search rows (" where " and their conditions); reads the rows only.
    QString GetParamSearchText();
    // Binds the row-limit box, the corner square and the table list's rename editor to their
    // handlers; run once when the search area opens.
    void bindSearchCommandHandlers();
    // The Get button of the row-limit box: a page of rows, with or without the search rows.
    void PushButton6_Action(platform::PushButton &sender); // Content: "Get": load the row slice
    // Row-limit fields: select all on focus, I-beam pointer, the typed number into the limits.
    void EditField3_GotFocus(platform::TextField &sender); // Content: rows to fetch
    void EditField4_GotFocus(platform::TextField &sender); // Content: first row to fetch
    void EditField3_MouseEnter(platform::TextField &sender);
    void EditField4_MouseEnter(platform::TextField &sender);
    void EditField3_MouseExit(platform::TextField &sender);
    void EditField4_MouseExit(platform::TextField &sender);
    void EditField3_TextChange(platform::TextField &sender);
    void EditField4_TextChange(platform::TextField &sender);
    // The paging arrows: the start row a page back or forward (nothing loads until Get).
    void UpDownArrows1_Up(platform::UpDownArrows &sender); // Content: first row down / up
    void UpDownArrows1_Down(platform::UpDownArrows &sender);
    // The square above the grid's scroll bar: the header background stretched over it.
    void Canvas43_Paint(platform::Canvas &sender, platform::Graphics &g);
    // Fills the content grid from the chosen table on the UI thread, without the content task.
    void runlimitedsearch(const QString &condition, const QString &order);
    // Writes back an edited content row before a search-row control acts; false when the
    // write failed (its own messages shown).
    bool commitpendingcontentrow();
    // Moves the controls below the search rows by `delta` pixels (the grid keeps its bottom).
    void movesearchfollowers(int delta);

    // ---- table list actions ------------------------------------------------------
    // Rename in place: a double click opens the name editor, its closing starts the rename.
    void ListBox3_DoubleClick(platform::Listbox &sender);
    void ListBox3_CellGotFocus(platform::Listbox &sender, int row, int column);
    void ListBox3_CellLostFocus(platform::Listbox &sender, int row, int column);
    // The table name as it stood when the name editor opened.
    QString talbleslistboxoldtablename;
    // The rename task last started and its completion timer (null before the first).
    std::shared_ptr<class ChangebinaryTablenameThreadRB> CBTNPreemptiveTask;
    std::shared_ptr<class CHANGEBINARYNAMECOMPLETIONTIMER> CBTNTaskTimer;
    // True when the table's primary key spans two or more columns (table as written in SQL).
    bool schemashowsmultikeys(const QString &table);
    // The key columns, joined by ",", in the order of the column texts that begin with them;
    // trims comments and blanks off the texts in place.
    QString schemagetmultikeystring(const QString &table, std::vector<QString> &definitions);
    // Drops a pending new row of the field grid before a table action.
    void droppendingfieldrow();
    // Selects the table of that name in the table list and shows its structure.
    void selectandshowtable(const QString &name);
    // Drops the tables of these table-list rows (ascending) and takes them out of the lists.
    void droptablerows(const std::vector<int> &rows);

    // ---- structure page ----------------------------------------------------------
    // (The page's handlers and buttons are its page object's: structure/StructurePage.h.)
    // The grid whose edit cell the cell text editor sheet loads and writes back; null for none.
    listboxcanvasClass *editlistbox = nullptr;

    // ---- field and index editing -------------------------------------------------
    // Checks the pending new field row (the last row of Listbox4) and adds it to `table` on a
    // rebuild task; the flag is not consulted. True when the task was started.
    bool addcolumntotable(const QString &table, bool fromindexdialog);
    // Appends a new field row to Listbox4, or commits the pending one first (structure/FieldEditing.cpp).
    void addrowtostructuretable();
    // Appends the pending new field row itself, named newfield, newfield1, ..., its name in the edit cell.
    void appendnewfieldrow();
    // A new field row was asked for while another was pending: the add-field completion appends it.
    bool addcolumnontopofcolumn = false;

    // ---- table rebuild tasks -----------------------------------------------------
    // Starts a structural task (rebuild, rename, index) with its timer, after filling in the
    // window and its facade; refuses with a message while another one of this window runs,
    // as two rebuilds of one connection would mix their statements. True when started.
    bool startstructuraltask(const std::shared_ptr<class PreemptiveThreadRB> &task,
                             const std::shared_ptr<class CompletionTimerThreadRB> &timer);
    // True while a structural task of this window has not finished.
    bool structuraltaskrunning() const;
    // The completion timer of the structural task running or last run; the task counts as
    // running until its completion has run.
    std::weak_ptr<class CompletionTimerThreadRB> structuraltasktimer;
    // Changes the field in grid row `fieldindex` as `plan` says (a rename by SQLite, then a
    // rebuild where more than the name changed).
    void startfieldchange(const struct TableRebuildPlan &plan, int64_t fieldindex, const QString &fieldstring);
    // Rebuilds `table` with `newBody`, which adds the field `fieldstring`; rows copied by name.
    // A non-empty `addedColumn` is first offered to SQLite's own ADD COLUMN.
    void startaddfield(const QString &table, const QString &newBody, const QString &fieldstring,
                       const QString &addedColumn = QString());
    // Renames a table on a task.
    void starttablerename(const QString &oldName, const QString &newName);
    // Runs a finished CREATE INDEX statement for `table` on a task.
    // `closeDialog` runs when the index is made: the dialog that asked for it closes then.
    void startcreateindex(const QString &table, const QString &statement, std::function<void()> closeDialog);
    // The task pairs of the latest field change, added field and new index.
    std::shared_ptr<class ChangeFieldDefThreadRB> CFDpreemptivetask;
    std::shared_ptr<class CHANGEFIELDDEFCOMPLETIONTIMER> CFDTaskTimer;
    std::shared_ptr<class AddFieldThreadRB> AFPreemptiveTask;
    std::shared_ptr<class ADDFIELDCOMPLETIONTIMER> AFTaskTimer;
    std::shared_ptr<class AddIndexThreadRB> AIPreemptiveTask;
    std::shared_ptr<class ADDINDEXCOMPLETIONTIMER> AITaskTimer;

    // ---- long database changes on a task -------------------------------------------
    // Runs `work` (a whole-file or many-row change) on a task over the window's facade, as one
    // structural task: refused with a message while another runs; the busy wheels show until
    // `timer` (its completion) has run. `holdsfacade` false: the work uses a connection of its
    // own and leaves the window's free. True when started.
    bool startdatabasework(std::function<QString(class SuperDatabaseClass &, class FacadeWorkThreadRB &)> work,
                           const std::shared_ptr<class FacadeWorkCompletionTimer> &timer, bool holdsfacade = true);
    // Shows or hides the busy wheels of the Content and Structure pages.
    void showdatabasework(bool shown);
    // The task pair of the latest such change.
    std::shared_ptr<class FacadeWorkThreadRB> DWPreemptiveTask;
    std::shared_ptr<class FacadeWorkCompletionTimer> DWTaskTimer;

    // ---- custom query ------------------------------------------------------------
    // The query page's controls, found by name.
    ResultListbox &ListBox2() const;         // Query: query result rows
    platform::PopupMenu &PopupMenu4() const; // Query: favourite queries
    platform::PopupMenu &PopupMenu5() const; // Query: query history
    platform::Label &StaticText4() const;    // Query: query error line
    platform::Label &StaticText5() const;    // Query: query row count and times
    // Binds the result list's and the two popups' handlers (once, when the editor opens).
    void bindQueryPageHandlers();
    // The current batch task and its completion timer; replaced by each Run Query.
    std::shared_ptr<class SpecialQueryThreadRB> SQPreemptivetask;
    std::shared_ptr<class SPECIALQUERYCOMPLETIONTIMER> SQPTaskTimer;
    // The column model of the last query result that had records; column c is element c + 1.
    std::shared_ptr<class FieldSchemaClass> squeryfieldschema;
    // The query editor's recorded texts (newest first, at most 31), the Back/Forward position
    // and the flag that keeps the next editor change from being recorded.
    QStringList customqueryundos;
    int64_t customqueryundoindex = 0;
    bool dontaddundo = false;
    // The text control the Edit menu's Cut, Clear and Select All act on.
    QPointer<platform::Control> isfocus;
    // Puts a run query text at the top of the history and its popup; True when it was new
    // (the preferences file is then written).
    bool recordQueryInHistory(const QString &text);
    // The result list's handlers.
    bool ListBox2_CellBackgroundPaint(ResultListbox &sender, platform::Graphics &g, int row, int column);
    bool ListBox2_CellTextPaint(ResultListbox &sender, platform::Graphics &g, int row, int column, int x, int y);
    bool ListBox2_CellClick(ResultListbox &sender, int row, int column, int x, int y);
    void ListBox2_DoubleClick(ResultListbox &sender);
    // The favourites and history popups.
    void PopupMenu4_Change(platform::PopupMenu &sender);
    void PopupMenu5_Change(platform::PopupMenu &sender);

    // ---- pages that keep their own state ---------------------------------------------
    // The page objects this window was made with, one per page panel number (null for a page
    // that keeps its state in the window). Code of a page reaches its own through its class.
    std::array<std::unique_ptr<class MainWindowPage>, 5> pageobjects;
    // The page object of page `tab`; null when there is none.
    class MainWindowPage *pageAt(int tab) const;

    // ---- content tools -----------------------------------------------------------
    // Binds the content footer's tool segments (sums, copy, encoding, sort, limit and show
    // columns, set global value, refresh) to the handlers below; binding twice is harmless.
    void bindContentToolHandlers();
    // Sums the numeric columns into a Total row at the grid's end.
    void Canvas7_Action(FooterBarCanvas &sender); // Content: Sum numeric columns
    // Copies the drag-selected block of cells, or else the query label's text (with a flash).
    void Canvas10_Action(FooterBarCanvas &sender); // Content: Copy cells or query
    // Opens the set-global-value dialog over this window.
    void Canvas9_Action(FooterBarCanvas &sender); // Content: Set global value
    // Opens the sort dialog over this window.
    void Canvas2_Action(FooterBarCanvas &sender); // Content: Sort records
    // Opens the column selector over this window.
    void Canvas1_Action(FooterBarCanvas &sender); // Content: Limit columns for recordset
    // Shows every column of the content grid again, without reloading.
    void Canvas8_Action(FooterBarCanvas &sender); // Content: Show all columns
    // Reloads the content with the last search's condition.
    void Canvas3_Action(FooterBarCanvas &sender); // Content: Refresh last query
    // The encoding popup segment and its filler: the chosen name relabels the grid's values.
    void Canvas5311_Open(FooterBarCanvas &sender); // Content: Set displayed text encoding
    void Canvas5311_ReceivedPopupSelection(FooterBarCanvas &sender, const QString &item);
    void Canvas53111_Open(FooterBarCanvas &sender); // Content: text encoding menu
    void Canvas53111_Action(FooterBarCanvas &sender);
    // Relabels every value of the content grid in the named encoding, with the busy wheel.
    void redeclarecontentencoding(const QString &name);
    // Puts a dialog's top at this window's top and centres it horizontally on this window.
    void placedialogover(platform::Window &dialog) const;

    // ---- cell editor and single-record view --------------------------------------
    // cell text editor
    // The result list whose last clicked cell the cell text editor shows read-only; null for none.
    ListCellSource *editlistboxRB = nullptr;
    // single-record view
    // Opens the single-record view on that row of the content grid (a click at its left edge).
    void ShowRecordInSingleView(int64_t row) override;

    // ---- export and import -------------------------------------------------------
    // export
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

private:
    void createControl(const MainWindowControlSpec &spec);
    bool askToEndTransaction();
    void reportSqlError();
    void placeOnScreen();
    static int openMainWindowCount();
    QPointer<platform::Window> busyWindow_;
    // Set while connecttoserver runs: its waits for the server let timers run, and a second
    // Connect pushed meanwhile (the form's automatic one) must not replace the connection.
    bool connecting_ = false;
    // Set while the window shows its server connection as lost; the title it had before.
    bool serverconnectionlost_ = false;
    QString titleBeforeLoss_;
};

#pragma once
// The main window: one per open database. Its members are defined in the folders of the
// features they belong to (content/, structure/, ...); this header declares them all.
// Each subsystem keeps its members inside its own marked section below.
#include "platform/Window.h"

#include <atomic>
#include <cstdint>
#include <memory>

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
class Toolbar;
}

class TABLEBROWSER : public platform::Window {
    Q_OBJECT
public:
    TABLEBROWSER();
    ~TABLEBROWSER() override;

    // ---- database handles and transaction state --------------------------------------
    // The window's facade, created when the window opens and kept for its whole life.
    std::shared_ptr<SuperDatabaseClass> mySuperDb;
    // The local database of the open file; null while no file is open.
    std::shared_ptr<SQLiteDatabaseClass> myrealdb;
    // The server connection of a server window; null otherwise.
    std::shared_ptr<platform::CubeSQLServer> myServerdb;
    // True once the window has been connected to a server; never set back.
    bool AMConnectedtoServer = false;

    // Whether a transaction the window began is open. Read and written from task threads
    // too (through the facade): the flag is stored at once on any thread, while the toolbar
    // switch that follows it in manual-commit mode runs on the UI thread.
    bool INTRANSACTION() const { return mINTRANSACTION; }
    void setINTRANSACTION(bool value);

    // ---- toolbar and transactions -----------------------------------------------------
    void SetToolbarToIntransaction();
    void SetToolbarToBeginTransaction();
    void SetToolbarToAutocommit();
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
    platform::PagePanel &TabPanel1() const;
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
    void repaintContentPage();
    // Before a close: writes back the edited row of the content grid and of the field grid. A
    // row that fails asks whether to retry (the window stays open if it fails again) or to
    // discard its changes. False keeps the window open (MainWindowPendingRows.cpp).
    bool settlePendingRowsBeforeClose();

    // ---- main window layout: pages, search rows, timers and shells --------------------
    // The controls of the last three creation steps, found by name (NilObjectException when
    // missing, IllegalCastException when of another class).
    FooterBarCanvas &Canvas61() const; FooterBarCanvas &Canvas62() const; FooterBarCanvas &Canvas632() const;
    FooterBarCanvas &Canvas633() const; FooterBarCanvas &Canvas634() const; FooterBarCanvas &Canvas63() const;
    FooterBarCanvas &Canvas631() const; FooterBarCanvas &Canvas635() const; FooterBarCanvas &Canvas64() const;
    FooterBarCanvas &Canvas4() const; FooterBarCanvas &runquerybutton() const; FooterBarCanvas &Canvas65() const;
    FooterBarCanvas &Canvas66() const; FooterBarCanvas &Canvas67() const; FooterBarCanvas &Canvas68() const;
    FooterBarCanvas &SpecialQuerySplitter() const; FooterBarCanvas &Canvas69() const; FooterBarCanvas &Canvas70() const;
    FooterBarCanvas &Canvas701() const; FooterBarCanvas &Canvas161() const; FooterBarCanvas &Canvas582() const;
    FooterBarCanvas &Canvas171() const; FooterBarCanvas &Canvas181() const; FooterBarCanvas &Canvas191() const;
    FooterBarCanvas &Canvas581() const; FooterBarCanvas &Canvas121() const; FooterBarCanvas &Canvas59() const;
    FooterBarCanvas &Canvas241() const; FooterBarCanvas &Canvas251() const; FooterBarCanvas &DeleteFieldButton() const;
    FooterBarCanvas &DupFieldButton() const; FooterBarCanvas &structuresplitter1() const; FooterBarCanvas &AddfieldButton() const;
    FooterBarCanvas &Canvas37() const; FooterBarCanvas &Canvas371() const; FooterBarCanvas &Canvas372() const;
    FooterBarCanvas &Canvas373() const; FooterBarCanvas &Canvas39() const; FooterBarCanvas &Canvas391() const;
    platform::Rectangle &Rectangle2() const; platform::Rectangle &Rectangle3() const; platform::Rectangle &Rectangle4() const;
    platform::Label &qstringstatic() const; platform::Label &StaticText15() const; platform::Label &StaticText14() const;
    platform::Label &statictext23() const; platform::Label &ORDERLabel() const; platform::Label &Label5() const;
    platform::Label &StaticText20() const;
    platform::TextArea &EditField5() const; platform::TextArea &EditField2() const;
    platform::Canvas &Canvas48() const; platform::Canvas &Canvas35() const; platform::Canvas &Canvas71() const;
    platform::Canvas &Canvas30() const;
    platform::PopupMenu &PopupMenu9() const; platform::PopupMenu &ORDERPopup() const; platform::PopupMenu &PopupMenu7() const;
    platform::ProgressWheel &ProgressWheel2() const; platform::ProgressWheel &ChasingArrows2() const;
    TabControlCanvas &TabControlCanvas1() const;
    platform::PushButton &PushButton5() const; platform::PushButton &PushButton3() const; platform::PushButton &PushButton1() const;
    platform::PushButton &PushButton7() const;
    VaziScrollbarClass &ScrollBar1() const; VaziScrollbarClass &ScrollBar2() const; VaziScrollbarClass &ScrollBar3() const;

    // The search-row control sets: the member of that index, or null when there is none.
    platform::PopupMenu *PopupMenu2(int index) const;
    platform::PopupMenu *PopupMenu3(int index) const;
    platform::TextField *EditField1(int index) const;
    platform::Canvas *subtractparam(int index) const;
    platform::Canvas *addparam(int index) const;
    platform::Canvas *parampopup(int index) const;
    conjunctioncanvas *conjunction(int index) const;
    // Makes a further member of a search-row set: row 0's design state, the set's handlers,
    // registered under the set's name with the next index (one past the highest). The caller
    // moves it into its row. IllegalCastException-free: unknown set names throw NilObjectException.
    platform::Control &NewSearchRowMember(const QString &setName);

    // The window's non-visual controls: the start-up timer, the copy-flash timer and the
    // SQL dump runner. They live as long as the window.
    class _wrapper_Timer1;
    class _wrapper_Timer2;
    class _wrapper_DumpShell;
    platform::Timer &Timer1() const;
    platform::Timer &Timer2() const;
    SQLiteDumpShell &DumpShell() const;
    std::unique_ptr<_wrapper_Timer1> timer1Control;
    std::unique_ptr<_wrapper_Timer2> timer2Control;
    std::unique_ptr<_wrapper_DumpShell> dumpShellControl;
    // Values the window's Open sets on these controls: the content page's default search
    // button, the "Last N" caption and the query editor's text size, from the preferences.
    void applyLayoutOpenValues();

    // Handlers of the last three steps and of the search-row sets.
    void StaticText20_Open(platform::Label &sender);
    void Canvas61_Action(FooterBarCanvas &sender);
    void Canvas62_MovedSplitter(FooterBarCanvas &sender, int64_t delta);
    void Canvas632_Action(FooterBarCanvas &sender);
    void Canvas634_Action(FooterBarCanvas &sender);
    void Canvas63_Action(FooterBarCanvas &sender);
    void Canvas631_Action(FooterBarCanvas &sender);
    void Canvas635_Action(FooterBarCanvas &sender);
    void EditField5_GotFocus(platform::TextArea &sender);
    void EditField5_TextChange(platform::TextArea &sender);
    void EditField5_Open(platform::TextArea &sender);
    void EditField5_MouseEnter(platform::TextArea &sender);
    void EditField5_MouseExit(platform::TextArea &sender);
    void Canvas4_Action(FooterBarCanvas &sender);
    void runquerybutton_Action(FooterBarCanvas &sender);
    void Canvas65_Action(FooterBarCanvas &sender);
    void Canvas66_Action(FooterBarCanvas &sender);
    void Canvas67_Action(FooterBarCanvas &sender);
    void Canvas68_Action(FooterBarCanvas &sender);
    void SpecialQuerySplitter_MovedSplitter(FooterBarCanvas &sender, int64_t delta);
    void Canvas70_Action(FooterBarCanvas &sender);
    void Canvas701_Action(FooterBarCanvas &sender);
    void Canvas171_Action(FooterBarCanvas &sender);
    void Canvas181_Action(FooterBarCanvas &sender);
    void Canvas191_Action(FooterBarCanvas &sender);
    void Canvas581_MovedSplitter(FooterBarCanvas &sender, int64_t delta);
    void Canvas121_Action(FooterBarCanvas &sender);
    void Canvas241_Action(FooterBarCanvas &sender);
    void Canvas251_Action(FooterBarCanvas &sender);
    void DeleteFieldButton_Action(FooterBarCanvas &sender);
    void DupFieldButton_Action(FooterBarCanvas &sender);
    void structuresplitter1_MovedSplitter(FooterBarCanvas &sender, int64_t delta);
    void AddfieldButton_Action(FooterBarCanvas &sender);
    void Canvas48_MouseUp(platform::Canvas &sender, int x, int y);
    bool Canvas48_MouseDown(platform::Canvas &sender, int x, int y);
    void Canvas48_Paint(platform::Canvas &sender, platform::Graphics &g);
    bool Canvas35_MouseDown(platform::Canvas &sender, int x, int y);
    void Canvas35_Paint(platform::Canvas &sender, platform::Graphics &g);
    void Canvas35_MouseUp(platform::Canvas &sender, int x, int y);
    void PopupMenu9_Change(platform::PopupMenu &sender);
    void Canvas37_Action(FooterBarCanvas &sender);
    void Canvas371_Action(FooterBarCanvas &sender);
    void Canvas372_Action(FooterBarCanvas &sender);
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
    void ScrollBar3_ValueChanged(platform::ScrollBar &sender);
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
#define QS_MENU_ITEM_ACCESSOR(item) \
    platform::MenuItem &item() const { return MenuItemNamed(QStringLiteral(#item)); }
    QS_MENU_ITEM_ACCESSOR(HelpMenu) QS_MENU_ITEM_ACCESSOR(HelpAboutQuorMySQL) QS_MENU_ITEM_ACCESSOR(HelpMySQLDocumentation) QS_MENU_ITEM_ACCESSOR(HelpOpenHelp)
    QS_MENU_ITEM_ACCESSOR(FeedbackMenu) QS_MENU_ITEM_ACCESSOR(FeedbackFileFeatureRequest) QS_MENU_ITEM_ACCESSOR(FeedbackFileBugReport) QS_MENU_ITEM_ACCESSOR(WindowMenu)
    QS_MENU_ITEM_ACCESSOR(EditMenu) QS_MENU_ITEM_ACCESSOR(EditCOMMITTRANSACTION) QS_MENU_ITEM_ACCESSOR(EditROLLBACKTRANSACTION) QS_MENU_ITEM_ACCESSOR(UntitledSeparator1)
    QS_MENU_ITEM_ACCESSOR(EditRevertCurrentRow) QS_MENU_ITEM_ACCESSOR(EditRevertCurrentCell) QS_MENU_ITEM_ACCESSOR(UntitledSeparator0) QS_MENU_ITEM_ACCESSOR(EditSelectAll)
    QS_MENU_ITEM_ACCESSOR(EditClear) QS_MENU_ITEM_ACCESSOR(EditPaste) QS_MENU_ITEM_ACCESSOR(EditCopy) QS_MENU_ITEM_ACCESSOR(EditCut)
    QS_MENU_ITEM_ACCESSOR(Tab) QS_MENU_ITEM_ACCESSOR(TabTriggers) QS_MENU_ITEM_ACCESSOR(TabStructure) QS_MENU_ITEM_ACCESSOR(TabQuery)
    QS_MENU_ITEM_ACCESSOR(Tabviews) QS_MENU_ITEM_ACCESSOR(TabContent) QS_MENU_ITEM_ACCESSOR(FileMenu) QS_MENU_ITEM_ACCESSOR(FileQuit)
    QS_MENU_ITEM_ACCESSOR(UntitledSeparator) QS_MENU_ITEM_ACCESSOR(FileDontDing) QS_MENU_ITEM_ACCESSOR(UntitledItem2) QS_MENU_ITEM_ACCESSOR(FileRemoveGremlinsfromadatabase)
    QS_MENU_ITEM_ACCESSOR(FileDropREALBasicCreatedbcode) QS_MENU_ITEM_ACCESSOR(FileExport) QS_MENU_ITEM_ACCESSOR(ExportTable) QS_MENU_ITEM_ACCESSOR(UntitledMenu9)
    QS_MENU_ITEM_ACCESSOR(TableExcel) QS_MENU_ITEM_ACCESSOR(TableTAB) QS_MENU_ITEM_ACCESSOR(TableCSV) QS_MENU_ITEM_ACCESSOR(ExportCustomQueryResult)
    QS_MENU_ITEM_ACCESSOR(UntitledMenu10) QS_MENU_ITEM_ACCESSOR(CustomQueryResultExcel) QS_MENU_ITEM_ACCESSOR(CustomQueryResultTAB) QS_MENU_ITEM_ACCESSOR(CustomQueryResultCSV)
    QS_MENU_ITEM_ACCESSOR(ExportTableContentResult) QS_MENU_ITEM_ACCESSOR(UntitledMenu11) QS_MENU_ITEM_ACCESSOR(TableContentResultExcel) QS_MENU_ITEM_ACCESSOR(TableContentResultTAB)
    QS_MENU_ITEM_ACCESSOR(TableContentResultCSV) QS_MENU_ITEM_ACCESSOR(FileImport) QS_MENU_ITEM_ACCESSOR(UntitledMenu12) QS_MENU_ITEM_ACCESSOR(ImportCSV)
    QS_MENU_ITEM_ACCESSOR(UntitledItem1) QS_MENU_ITEM_ACCESSOR(FileCheckfornewerversion) QS_MENU_ITEM_ACCESSOR(FilePreferences) QS_MENU_ITEM_ACCESSOR(UntitledMenu1)
    QS_MENU_ITEM_ACCESSOR(FileConnecttoREALSQLServer) QS_MENU_ITEM_ACCESSOR(FileOpenSavedConnection) QS_MENU_ITEM_ACCESSOR(UntitledSeparator2) QS_MENU_ITEM_ACCESSOR(FileDecrypt)
    QS_MENU_ITEM_ACCESSOR(FileEncrypt) QS_MENU_ITEM_ACCESSOR(UntitledSeparator3) QS_MENU_ITEM_ACCESSOR(FileCloseDatabase) QS_MENU_ITEM_ACCESSOR(FileOpenRecent)
    QS_MENU_ITEM_ACCESSOR(FileOpenDatabase) QS_MENU_ITEM_ACCESSOR(FileNewField) QS_MENU_ITEM_ACCESSOR(FileDumpDatabaseassqlfile) QS_MENU_ITEM_ACCESSOR(FileDropDatabasefromServer)
    QS_MENU_ITEM_ACCESSOR(FileNewDatabase) QS_MENU_ITEM_ACCESSOR(FileCloseWindow) QS_MENU_ITEM_ACCESSOR(FileNew) QS_MENU_ITEM_ACCESSOR(UntitledMenu2)
#undef QS_MENU_ITEM_ACCESSOR
    // Binds the window's menu commands below to their item names (once, while it is made).
    static void AddMenuHandlers(platform::Window &window);
    // Sets the items whose state depends on this window before a menu shows.
    void Event_EnableMenuItems() override;
    // The commands: True ends the handling of the menu choice.
    bool _EditCopy_Action(); bool _EditSelectAll_Action(); bool _ExportQuorMysqlDump_Action();
    bool _TableContentResultCSV_Action(); bool _TableContentResultTAB_Action(); bool _CustomQueryResultCSV_Action();
    bool _CustomQueryResultTAB_Action(); bool _TableContentResultExcel_Action(); bool _CustomQueryResultExcel_Action();
    bool _ImportCSV_Action(); bool _TableCSV_Action(); bool _TableTAB_Action();
    bool _TableExcel_Action(); bool _HelpOpenHelp_Action(); bool _EditCut_Action();
    bool _EditClear_Action(); bool _TabContent_Action(); bool _TabQuery_Action();
    bool _TabStructure_Action(); bool _FileDropREALBasicCreatedbcode_Action(); bool _FileCloseDatabase_Action();
    bool _FileCloseWindow_Action(); bool _EditRevertCurrentCell_Action(); bool _EditRevertCurrentRow_Action();
    bool _EditROLLBACKTRANSACTION_Action(); bool _EditCOMMITTRANSACTION_Action(); bool _FileNewField_Action();
    bool _FileEncrypt_Action(); bool _FileDecrypt_Action(); bool _Tabviews_Action();
    bool _TabTriggers_Action(); bool _FileDropDatabasefromServer_Action(); bool _Untitled_Action();
    bool _FileDumpDatabaseassqlfile_Action(); bool _FileRemoveGremlinsfromadatabase_Action();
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
    // The start-up opening, one second after the window is created (Module1::lastaevent).
    void Timer1_Action();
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
    void loadforeignkeys(const QString &table);
    void loadViews();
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
    listboxcanvasClass &Contentlistbox() const;
    void Contentlistbox_Open(listboxcanvasClass &sender);
    void listbox1editcell_Open(platform::Control &sender);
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
    listboxcanvasClass &Listbox4() const;
    void Listbox4_Open(listboxcanvasClass &sender);
    void rpeditcell1_Open(platform::Control &sender);
    // Applies the edited field row of the field grid to the table.
    void updatestructurerow(int64_t row);

    // The table list ListBox3 (structure/TableList.cpp): row 0 is the heading "TABLES (n)",
    // row 1 a spacer, rows 2 and later one table each (column 0 the icon, column 1 the name).
    platform::Listbox &ListBox3() const;
    platform::Listbox &ListBox5() const;
    // Gives the table list its design (row height, multiple selection, band colour) and binds
    // its handlers; called once while the window creates its controls.
    void bindTableListHandlers();
    void ListBox3_Change(platform::Listbox &sender);
    bool ListBox3_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column);
    bool ListBox3_CellTextPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column, int x, int y);
    // The Structure page's "Refresh tables." footer button.
    void Canvas161_Action(FooterBarCanvas &sender);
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

    // ---- record editing ----------------------------------------------------------

    // ---- search ------------------------------------------------------------------

    // ---- table list actions ------------------------------------------------------

    // ---- structure page ----------------------------------------------------------

    // ---- field and index editing -------------------------------------------------

    // ---- field reorder and drop --------------------------------------------------

    // ---- table rebuild tasks -----------------------------------------------------

    // ---- custom query ------------------------------------------------------------

    // ---- views -------------------------------------------------------------------

    // ---- triggers and foreign keys -----------------------------------------------

    // ---- content tools -----------------------------------------------------------

    // ---- cell editor and single-record view --------------------------------------

    // ---- export and import -------------------------------------------------------

private:
    std::atomic<bool> mINTRANSACTION{false};
    void createControl(const MainWindowControlSpec &spec);
    bool askToEndTransaction();
    void syncTransactionFlag();
    void reportSqlError();
    void placeOnScreen();
    static int openMainWindowCount();
    QPointer<platform::Window> busyWindow_;
};

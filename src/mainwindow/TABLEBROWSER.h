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
class MyToolbarPopup;
struct MainWindowControlSpec;
namespace platform {
class CubeSQLServer;
class MenuBar;
class PagePanel;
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
    // The third to fifth steps belong to the remaining pages' layout: not written yet.
    void _CreateControls2() {}
    void _CreateControls3() {}
    void _CreateControls4() {}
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

    // ---- main window layout: pages, search rows, timers and shells --------------------

    // ---- application shell: menu commands and menu enabling ---------------------------

    // ---- content ----------------------------------------------------------------------

    // ---- structure --------------------------------------------------------------------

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

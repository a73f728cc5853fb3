#pragma once
// The main window as its pages, tasks and editors see it: the database facade, the window's
// running state, the controls that several folders reach, the cell editors' targets, and the
// page objects and window parts it owns. `TABLEBROWSER` (mainwindow/TABLEBROWSER.h) derives from
// it and adds the lifecycle, the opening and server connection and the control table; only the
// window's own files and the code that makes or drives whole windows include that header.
#include "core/DatabaseWindow.h"
#include "grid/GridOwner.h"
#include "mainwindow/WindowPart.h"

#include <QPointer>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SuperDatabaseClass;
class Toolbar1;
class listboxcanvasClass;
class FooterBarCanvas;
class VaziScrollbarClass;
class SQLiteDumpShell;
class ListCellSource;
class MainWindowPage;
namespace platform {
class Canvas;
class Label;
class Listbox;
class PopupMenu;
class PushButton;
class TextArea;
class Timer;
class Control;
class PagePanel;
} // namespace platform

class MainWindowBase : public DatabaseWindow, public GridOwner {
    Q_OBJECT
public:
    MainWindowBase();
    ~MainWindowBase() override;

    // ---- database ---------------------------------------------------------------------
    // The window's facade, created when the window opens and kept for its whole life. The
    // handles it routes to and the INTRANSACTION flag are DatabaseWindow's.
    std::shared_ptr<SuperDatabaseClass> mySuperDb;
    // Brings INTRANSACTION (and the toolbar) to the local connection's real state.
    void syncTransactionFlag();
    // True once the window has been readied for an opened database.
    bool windowopen = false;
    // Reads the table names and refills the table chooser, the trigger filter and ListBox3
    // (through the page that keeps them, TableNameLists.h), then runs `then`: on a local file
    // before it returns; on a server the read waits on a task, and the refilling and `then`
    // follow when the reply is in.
    void propagatetablenames(std::function<void()> then = {});
    // When the window's server connection has closed under it, shows the window as no longer
    // connected (TABLEBROWSER.h says how). True when it is not connected.
    virtual bool showserverconnectionlost() = 0;

    // ---- running state ----------------------------------------------------------------
    bool windowclosing = false;
    // Tasks of this window that are running; a close waits until there are none.
    std::atomic<int> runningtasks{0};
    // Called when a task of this window ends: repeats a close that waited for it.
    virtual void TaskEnded() = 0;
    // The window is not the active window: table names are drawn grey.
    bool iaminactive = false;
    // What the grids of the window read from it.
    bool GridOwnerIsInactive() const override { return iaminactive; }
    // What the grids ask about content rows, answered by the Content page (ContentGridAnswers.h).
    bool GridOwnerIsAddingARecord() const override; // the content record writes' flag
    // The stored value behind a content cell the grid shows in another form.
    std::optional<GridCell> GridOwnerStoredValue(const listboxcanvasClass &grid, int64_t row, int64_t col) override;
    std::optional<GridCell> GridOwnerRefusedValue(const listboxcanvasClass &grid, int64_t row, int64_t col) override;
    // Opens the single-record view on that row of the content grid (a click at its left edge).
    void ShowRecordInSingleView(int64_t row) override;

    // ---- controls several folders reach ------------------------------------------------
    // Found by name on every call (NilObjectException when missing, IllegalCastException when
    // of another class).
    Toolbar1 &Toolbar11() const;
    platform::PagePanel &TabPanel1() const;     // window: the five pages
    listboxcanvasClass &Contentlistbox() const; // Content: record grid
    listboxcanvasClass &Listbox4() const;       // Structure: field grid
    // The table list: row 0 is the heading "TABLES (n)", row 1 a spacer, rows 2 and later one
    // table each (column 0 the icon, column 1 the name).
    platform::Listbox &ListBox3() const;           // Structure: table list
    FooterBarCanvas &Canvas62() const;             // Views: splitter: view SQL / result rows
    FooterBarCanvas &SpecialQuerySplitter() const; // Query: splitter: query editor / result rows
    platform::Label &qstringstatic() const;        // Content: last content query
    platform::TextArea &EditField5() const;        // Views: view SQL
    platform::TextArea &EditField2() const;        // Query: query editor
    platform::Canvas &Canvas30() const;            // window: reload the table from scratch (off screen)
    platform::PopupMenu &PopupMenu7() const;       // window: displayed text encoding (off screen)
    platform::PushButton &PushButton5() const;     // Content: "Last N": load the last rows
    platform::PushButton &PushButton3() const;     // Content: Show All
    platform::PushButton &PushButton1() const;     // Content: Search
    platform::PushButton &PushButton7() const;     // window: developer aid "10K": add test rows
    VaziScrollbarClass &ScrollBar1() const;        // Content: record grid's vertical scroll bar
    // Makes a further member of a search-row set: row 0's design state, the set's handlers
    // (bound by the page that owns the set), registered under the set's name with the next
    // index (one past the highest). The caller moves it into its row. Unknown set names throw
    // NilObjectException.
    virtual platform::Control &NewSearchRowMember(const QString &setName) = 0;
    // The window's non-visual controls.
    virtual platform::Timer &Timer2() const = 0;    // window: ends the copy flash
    virtual SQLiteDumpShell &DumpShell() const = 0; // window: runs the sqlite3 dump

    // ---- the editors' targets ----------------------------------------------------------
    // The grid whose edit cell the cell text editor sheet loads and writes back; null for none.
    listboxcanvasClass *editlistbox = nullptr;
    // The result list whose last clicked cell the cell text editor shows read-only; null for none.
    ListCellSource *editlistboxRB = nullptr;
    // The text control the Edit menu's Cut, Clear and Select All act on.
    QPointer<platform::Control> isfocus;

    // ---- state kept by the folders above the window ---------------------------------------
    // The parts of the window's state that folders above it keep (WindowPart.h), in the order
    // they were made. Declared before the page objects, which may use them, so that they go last.
    std::vector<std::unique_ptr<WindowPart>> windowparts;
    // The page objects this window was made with, one per page panel number (null for a page
    // that keeps its state in the window). Code of a page reaches its own through its class.
    std::array<std::unique_ptr<MainWindowPage>, 5> pageobjects;
    // The page object of page `tab`; null when there is none.
    MainWindowPage *pageAt(int tab) const;
};

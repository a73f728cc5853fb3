#pragma once
// The Content page of a main window: the grid's events and the table chooser, adding,
// duplicating and deleting records, set global value, the search rows, the load commands
// (Search, Show All, Last N, Get with its row-limit box) and the footer's content tools. The
// window owns one per window; code of this folder reaches it through of(), the window's grid
// answers through ContentGridAnswers, the content load's completion through ContentView. Its
// column model and the load requests are the page's; what the content task and the editors
// share of the load is the window part ContentLoadState (contentrows/).
#include "content/ContentColumnModel.h"
#include "core/FileChangeNotice.h"
#include "mainwindow/ContentGridAnswers.h"
#include "mainwindow/MainWindowPage.h"
#include "contentrows/ContentView.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ColumnClass;
class FooterBarCanvas;
class VaziScrollbarClass;
class conjunctioncanvas;
class listboxcanvasClass;
class mysqlFieldClass;
class setglobalvaluewindow;
namespace ContentQuery {
struct LimitRequest;
} // namespace ContentQuery
namespace platform {
class Canvas;
class Control;
class Graphics;
class Label;
class PopupMenu;
class PushButton;
class Rectangle;
class ScrollBar;
class TextField;
class Timer;
class UpDownArrows;
class Window;
} // namespace platform

class ContentPage : public MainWindowPage, public ContentGridAnswers, public ContentView {
public:
    explicit ContentPage(MainWindowBase &window) : window(window) {}
    // The Content page of `window`; NilObjectException when the window was made without one.
    static ContentPage &of(const MainWindowBase &window);

    // The window the page belongs to: its database, its grid and its controls.
    MainWindowBase &window;

    void controlsCreated() override;
    // Every rollback reads the content again, whichever page is on show.
    void rolledBack() override;
    // A file was opened: the page follows the rows another door, page or window changes in it.
    void databaseOpened() override;
    // The window's close and a press beside the grid write the grid's edited row through this.
    bool writeEditedRow(int64_t row) override;
    bool writeEditedRowFirst(int64_t row) override;
    // On a server the close's write runs its steps on the window's task (RecordWrites).
    bool writeEditedRowThenClose(int64_t row, ClosingWritten then) override;
    bool writeEditedRowBeforeClose(int64_t row) override;
    // A row typed and not written when the server connection went stays in the grid, and shows
    // again once connected (RowKeptThroughLoss.cpp).
    bool keepEditedRowThroughLoss() override;
    void reconnecting() override;
    void reconnected() override;
    // What the window's grids ask about content rows (ContentGridAnswering.cpp,
    // StoredCellValue.cpp, SingleRecordViewOpening.cpp).
    bool isAddingARecord() const override;
    std::optional<GridCell> storedValue(const listboxcanvasClass &grid, int64_t row, int64_t col) override;
    std::optional<GridCell> refusedValue(const listboxcanvasClass &grid, int64_t row, int64_t col) override;
    void showRecordInSingleView(int64_t row) override;

    // ---- the page's own controls -------------------------------------------------
    // Found by name on every call (NilObjectException when missing, IllegalCastException when
    // of another class). The controls other folders reach too stay the window's accessors.
    FooterBarCanvas &Canvas4() const;        // Content: Duplicate selected records
    platform::Rectangle &Rectangle2() const; // Content: strip behind the last query; flashes on copy
    platform::Label &statictext23() const;   // Content: hidden "Untitled" label
    platform::Label &ORDERLabel() const;     // Content: "ORDER BY" label
    platform::Canvas &Canvas71() const;      // Content: corner between the scroll bars
    platform::PopupMenu &ORDERPopup() const; // Content: sort column
    VaziScrollbarClass &ScrollBar2() const;  // Content: record grid's horizontal scroll bar
    // The search-row control sets: the member of that index, or null when there is none.
    platform::PopupMenu *PopupMenu2(int index) const; // Content: search row: field
    platform::PopupMenu *PopupMenu3(int index) const; // Content: search row: comparison
    platform::TextField *EditField1(int index) const; // Content: search row: value
    platform::Canvas *subtractparam(int index) const; // Content: Delete this parameter
    platform::Canvas *addparam(int index) const;      // Content: Add a parameter
    platform::Canvas *parampopup(int index) const;    // Content: search row: distinct values picker
    conjunctioncanvas *conjunction(int index) const;  // Content: search row: AND/OR toggle

    // ---- the grid's companions ---------------------------------------------------
    // The content grid, its edit field and its scroll bars, linked when the grid opens.
    void Contentlistbox_Open(listboxcanvasClass &sender);
    void listbox1editcell_Open(platform::Control &sender); // Content: record grid's cell editor
    void ScrollBar1_ValueChanged(platform::ScrollBar &sender);
    void ScrollBar2_ValueChanged(platform::ScrollBar &sender);
    // Draws a focus frame around one cell of a list box (a platform::Listbox) on the window.
    void paintcellfocus(platform::Control &listbox, int64_t row, int64_t column);

    // ---- column model and content load -------------------------------------------
    // The content column model and the content load (content/ContentLoading.cpp).
    // Builds the grid's column model, popups, headings and widths for the table.
    void loadnewtablefieldnames(const QString &tablename);
    // The same from what the model's reads found (`failure`: the first failed read's words).
    void showtablemodel(const QString &tablename, const ContentColumnModel::Reads &reads, const QString &failure);
    // The table chosen: its model built, the first field popup set and, where the settings say
    // so, its rows loaded. On a server the reads run on a task and the rest follows their reply;
    // a choice made meanwhile makes the earlier one's stale (counted in `tablechoices`).
    void choosetable(const QString &tablename);
    uint64_t tablechoices = 0;
    // The next table choice loads its rows whatever the preference says: a row kept through a
    // lost connection waits in them.
    bool loadrowsonnextchoice = false;
    // The table's model read and shown, then `then`: on a server the reads run on a task and
    // `then` follows their reply, unless another table was chosen meanwhile (then it is dropped).
    void readtablemodel(const QString &tablename, std::function<void()> then);
    // Builds the content statement with its condition, order and row limit and starts it; after a
    // structure change the table's model is read again first. A pending edited row is written
    // first: on a server the load goes on once that write's own reply is in, the window's input
    // held meanwhile, so it waits for no other window's reply.
    void loadrecordset(const QString &condition, const QString &order);
    // The load that follows the pending row's write on a server while that write is on its way;
    // a load asked for meanwhile takes its place rather than write the row again.
    std::function<void()> loadafterwrite;
    // The rows of `table` read into the emptied grid, as loadrecordset asked.
    void loadrows(const QString &table, const QString &condition, const QString &order,
                  const ContentQuery::LimitRequest &request);
    // Primary-key columns of the shown table in grid order, names and grid column numbers,
    // each joined by ","; the row-id column counts as "rowid" in column "0".
    QString contentprimkeyname;
    QString contentprimcolumn;
    // The column setup as last built, put back before a load after the user dragged columns.
    QStringList newtableloadedheading{QString()};
    QString newtableloadedcolumns;
    QString newtablecontentprimkeyname;
    QString newtablecontentprimkeycolumn;
    std::vector<std::shared_ptr<ColumnClass>> newtableloadedcolumnrecords;
    std::vector<std::shared_ptr<mysqlFieldClass>> newtableloadedfields;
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
    // After a load, where the preferences say so (5000 rows or fewer), the columns are fitted
    // (the load's completion calls it through ContentView).
    void fitColumnsAfterLoad() override;
    // The last search again (every row after a structure change): what Refresh shows.
    void rereadShownRows() override;
    // The content grid after a rollback: its last filter again without its ordering; emptied
    // after a structure change ("danger": the columns no longer match the table).
    void reloadcontentaftertherollback();
    // A search row's member was made (row 0's with the window, later ones by addparam).
    void setMemberMade(platform::Control &member) override;

    // ---- search rows -------------------------------------------------------------
    // The index of the last search row: 0 while only row 0 exists.
    int parameterub = 0;
    // The WHERE text of the search rows (" where " and their conditions); reads the rows only.
    QString GetParamSearchText();
    // Binds the handlers below to one search-row member, by the name of its set.
    void bindSearchRowHandlers(platform::Control &member);
    // Closes the search rows after row 0 and moves the controls below them back up.
    void closeextrasearchrows();
    // Writes back an edited content row before a search-row control acts; false when the
    // write failed (its own messages shown).
    bool commitpendingcontentrow();
    // A door of the page that writes the grid's pending row before it goes on: true when the row
    // is being written first and the door's event comes back once it is (writeBeforeGoingOn).
    bool writespendingrowfirst();
    // Moves the controls below the search rows by `delta` pixels (the grid keeps its bottom).
    void movesearchfollowers(int delta);
    // A row's field and comparison popups, value field, add and delete buttons, distinct-value
    // picker and AND/OR toggle.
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

    // ---- load commands -----------------------------------------------------------
    // Search, Show All and Last N: the search rows' condition, every row, the last rows.
    void PushButton1_Action(platform::PushButton &sender); // Content: Search
    void PushButton3_Action(platform::PushButton &sender); // Content: Show All
    void PushButton5_Action(platform::PushButton &sender); // Content: "Last N": load the last rows
    // Binds the row-limit box and the corner square to their handlers; run once when the
    // controls exist.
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
    // The window's unseen encoding popup (PopupMenu7): its choice relabels the grid's values too.
    void PopupMenu7_Change(platform::PopupMenu &sender);
    // Relabels every value of the content grid in the named encoding, with the busy wheel.
    void redeclarecontentencoding(const QString &name);
    // The copy flash: the last query's strip lights up for a moment (the window's Timer2).
    void Timer2_Action(platform::Timer &sender);
    // The developer aid "10K" (shown in developer mode): adds test rows to the chosen table.
    void PushButton7_Open(platform::PushButton &sender);
    void PushButton7_Action(platform::PushButton &sender);
    // The hidden reload button: shows the table chosen in the table list from scratch.
    bool Canvas30_MouseDown(platform::Canvas &sender, int x, int y);
    void Canvas30_MouseUp(platform::Canvas &sender, int x, int y);
    // Puts a dialog's top at this window's top and centres it horizontally on this window.
    void placedialogover(platform::Window &dialog) const;

    // ---- content grid events; adding, duplicating and deleting records -----------
    // Duplicates the selected records.
    void Canvas4_Action(FooterBarCanvas &sender); // Content: Duplicate selected records
    // Binds the content grid's events, the table chooser and the Content page's footer buttons (once, as the grid opens).
    void bindContentGridEvents();
    // Table chooser: writes the grid's pending row back before the chooser's menu opens.
    bool PopupMenu1_MouseDown(platform::PopupMenu &sender, int x, int y); // Content: table chooser
    // Table chooser: resets the search rows and the grid, then loads the chosen table.
    void PopupMenu1_Change(platform::PopupMenu &sender);
    // Refresh Tables button: pressed face, then the refill of the table lists on release.
    bool Canvas20_MouseDown(platform::Canvas &sender, int x, int y); // Content: Refresh Tables
    void Canvas20_MouseUp(platform::Canvas &sender, int x, int y);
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
    // True (after a message) when the shown table's rows cannot be told apart and must not change,
    // or may not be written here at all.
    bool refusereadonlycontent();
    // True (after the refusal's message) when no row of the shown table may be written here.
    bool refusecontentwrites();
    // True when the window has the database handle its connection kind needs.
    bool hascontentdatabase() const;

    // ---- set global value --------------------------------------------------------
    // The Set Global Value sheet's operation: one value into one column, replacing the text or
    // joined before or after it, over all rows of the last search or over the selected rows. The
    // rows are written on a task; true when it started (its completion closes the open sheet).
    bool setglobalvalue(const QString &column, const QString &value, bool allrows, const QString &method,
                        bool insertcr);
    bool setglobalvalueallrows(const QString &sqlTable, const QString &sqlColumn, int64_t gridColumn,
                               const QString &method, const QString &value, bool insertcr);
    bool setglobalvalueselectedrows(const QString &sqlTable, const QString &sqlColumn, int64_t gridColumn,
                                    const QString &method, const QString &value, bool insertcr);
    // The Set Global Value sheet this page opened: the setting shows its progress there and
    // closes it once the rows are written. Null when none is open.
    QPointer<setglobalvaluewindow> globalvaluesheet;

    // ---- a cell's stored value read for its edit on a server (StoredCellValue.cpp) -----
    // The value read on a task for the edit of (row, col) by the row's identity text; the edit
    // opens again once it has come and takes it, once.
    struct StoredRead {
        int64_t row = -1;
        int64_t col = -1;
        QString idText;
        std::optional<GridCell> value;
    };
    std::optional<StoredRead> storedread;

    // ---- what other doors changed in the file (FileNoticeFollowing.cpp) -------------
    FileChangeNotice::Subscription filenotices;
    // The shown table's rows changed by another door: the grid reads what the file holds.
    void followFileNotice(const FileChangeNotice::Notice &notice);
};

#pragma once
// The table grid: a canvas the program draws itself, holding every value in a cell array,
// its columns in parallel per-column settings and column records, a selection flag per row,
// and an in-place edit field laid over one cell at a time. It owns no data source: its owner
// fills and reads the cells and properties directly, calls its operations and handles its
// events. The main window has two: the content grid and the Structure page's field grid.
//
// Conventions:
//   - rows and columns count from 0; `cell` has `listcount` rows and the column slots 0 to
//     `columncount` (one slot more than the columns shown; the extra slot is never drawn);
//   - the header band is 16 pixels high; each row below it is `defaultrowheight` high;
//   - `selectedrows` and `dirtycols` keep a placeholder 0 in element 0, entries from 1 on;
//   - the field schema's `idxfield` entry c + 1 describes column c (entry 0 is a placeholder);
//   - cells carry a NULL flag: `cell(r, c)` reads "nul" for a NULL cell (the form the owners
//     test and show), `cellisnull` tells NULL from the text "nul", `setcell` always stores a
//     text and `setcellnull` stores NULL;
//   - per-column settings (`columntype`, `columnalignment`, `CheckboxColumnReadOnly`) grow
//     with the columns: any number of columns works.
//
// The grid handles the canvas's paint, mouse and open events itself; the owner gets the
// grid's own `Open` (after the column set-up) and the events declared below. The mouse
// handling (see "mouse, wheel and keyboard gestures") is in listboxcanvasMouse*.cpp,
// listboxcanvasWheel.cpp and listboxcanvasKeys.cpp. The paint (see "full repaint, cell and
// row redraw") draws the whole grid afresh into the canvas's back buffer every time, in
// listboxcanvasPaint*.cpp; the cell and row redraws and the glyphs are in
// listboxcanvasRedraw.cpp. Row and column geometry is GridGeometry's, shared with the mouse.
#include "grid/CellCodec.h"
#include "grid/ColumnClass.h"
#include "grid/ColumnSlots.h"
#include "grid/GridCellArray.h"
#include "grid/GridPictures.h"
#include "grid/LongCellChecks.h"
#include "grid/ReversionRow.h"
#include "platform/system/Array.h"
#include "platform/memory/BlockArray.h"
#include "platform/ui/Canvas.h"

#include <QtCore/QRect>
#include <QtCore/QPointer>
#include <QtGui/QColor>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FieldSchemaClass;
class VaziScrollbarClass;
class listboxcanvaseditcell;
namespace platform {
class Graphics;
class Window;
} // namespace platform

class listboxcanvasClass : public platform::Canvas {
    Q_OBJECT
public:
    explicit listboxcanvasClass(QWidget *parent = nullptr);
    ~listboxcanvasClass() override;

    // ---- columns ------------------------------------------------------------------------
    int64_t columncount = 0;
    QString columnwidths; // design-time widths: pixels, "n*" shares, "*"
    bool hasheading = false;
    platform::Array<QString> heading;
    QString initialvalue; // design-time headings separated by tabs
    platform::Array<std::shared_ptr<ColumnClass>> column;
    ColumnSlots<int64_t> columnalignment; // 2 centred, 3 right
    ColumnSlots<int64_t> columntype;      // 0 not set, 1 text, 2 check box, 3 popup
    ColumnSlots<bool> CheckboxColumnReadOnly;
    std::shared_ptr<FieldSchemaClass> myfieldschema;
    bool loadcolsfrompopertypane = false;
    QString checkboxcols;
    QString popupcols;
    QString numericcols;
    QString checkboxcolsreadonly;
    QString valuelists; // popup value lists: groups by "|", values by ","

    // ---- looks --------------------------------------------------------------------------
    int64_t gridlineshorizontal = 0;
    int64_t gridlinesvertical = 0;
    int64_t defaultrowheight = 0;
    QString textfont;
    int64_t textsize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor greenbarcolor;
    int64_t elipsiswidth = 15;
    bool usesortarrow = false;
    bool shownullasgraphic = false; // NULL cells are drawn as the null picture
    bool showclickofftorendermess = false;
    QString showclickoffmessage;
    platform::PicturePtr mpic; // never held: every paint draws afresh
    int64_t rightcolumn = 0;
    bool rightwide = false;
    int64_t drawstartticks = 0;
    int64_t lastheight = 0;
    int64_t lastwidth = 0;

    // ---- rows, selection, scrolling -----------------------------------------------------
    int64_t lastindex = -1;
    int64_t mlistindex = 0;
    // One flag (0/1) per row; in large-page blocks, as a load grows it slice by slice.
    platform::Array<uint8_t, platform::BlockArray<uint8_t>> selected;
    int64_t selectiontype = 0;                // 1: Shift and Ctrl presses extend
    platform::Array<int64_t> selectedrows{0}; // placeholder 0, then selected rows
    int64_t mscrollposition = 0;
    int64_t mscrollpositionX = 0;
    QPointer<VaziScrollbarClass> myscrollbar;
    QPointer<VaziScrollbarClass> myHorizontalScrollbar;
    QPointer<platform::Window> parentwindow;
    int64_t focusrow = 0;
    bool hasfocus = false;

    // ---- editing ------------------------------------------------------------------------
    QPointer<listboxcanvaseditcell> activecell;
    bool recordwasedited = false;
    platform::Array<int64_t> dirtycols{0}; // placeholder 0, then edited columns
    int64_t editrow = 0;
    int64_t editcolumn = 0;
    int64_t oldeditrow = 0;
    int64_t oldeditcol = 0;
    // The edit row's cells as they were, for a revert; a cell's text is made when it is read.
    ReversionRow reversionrow;
    // A new row the file refused, kept with what was typed until the user changes it or takes
    // it back: drawn marked, and its cause shown over it. -1 when there is none.
    int64_t refusedrow = -1;
    QString refusedcause;
    std::vector<bool> reversionnulls; // beside reversionrow: which kept cells were NULL

    // ---- owners' records ----------------------------------------------------------------
    bool limitingfields = false;
    QString lastwhere;
    bool lastloadlimited = false;
    QString title;
    QString oldfieldname;
    bool tableisbeingloaded = false;
    int64_t lastsortcolumn = 0;
    QString lastsortdirection;

    // ---- mouse gesture state (kept by the mouse handling) -------------------------------
    bool enabledrag = false;
    bool enabledragreorder = false;
    bool enabledragtoselect = false;
    bool columnsresizable = false;
    int64_t olddragtorow = 0;
    int64_t olddragcol = 0;
    int64_t draggedtorow = 0;
    int64_t draggedtocolumn = 0;
    bool dragging = false;
    int64_t startclick = 0;
    int64_t dclickx = 0;
    int64_t dclicky = 0;
    bool justdragged = false;
    bool resizing = false;
    int64_t resizecolumn = 0;
    bool reorderingacol = false;
    int64_t reordercolumn = -1;
    int64_t reordercoldelta = 0;
    int64_t blankcolumn = 0;
    int64_t reordercollandloc = 0;
    bool DRAGGINGTOSELECT = false;
    bool oncolumndivider = false;
    bool oncolumnheader = false;
    bool clickedinsiderows = false;
    bool clickedoutsiderows = false;
    int64_t lastclick = 0;
    int64_t startx = 0;
    int64_t starty = 0;
    int64_t verystartx = 0;
    // Ticks of the latest press in the header band; long ago before the first one, so a
    // drag right after start-up is not held back.
    int64_t mousedownclicks = -1000;
    bool candragtoreorder = false;
    int64_t reorderrowlandloc = 0; // set to the grabbed row by every row press
    bool draggingtoreorder = false;
    int64_t dragreorderrow = 0;
    int64_t dragreordergrabbedrow = 0;
    bool dontallowmousedrag = false;
    bool clickedonapopup = false;

    // ---- cells --------------------------------------------------------------------------
    // The text of a cell in the display encoding; "nul" for a NULL cell.
    QString cell(int64_t row, int64_t col) const;
    // What the cell draws: its text, or for a BLOB and for bytes that are no text in the display
    // encoding their size and first bytes in hex, never replacement characters. The cell's
    // bytes stay as they are; only the drawing differs.
    // A long text draws as its start (CellSummary's), decoded from its first bytes only.
    QString drawntext(int64_t row, int64_t col) const;
    // Whether a cell's bytes are text in the display encoding (NULL and numbers are); a long
    // value is checked once and the answer kept while its bytes stay.
    bool cellholdstext(int64_t row, int64_t col) const;
    // The cell's text as its value, for copies: a REAL's digits that read back as the very same
    // number ("1261.3999999999999" where it shows "1261.4"), a BLOB as it draws ("[BLOB 6 bytes]
    // 68 C3 A9 6C 6C 6F", whatever its bytes), any other cell as `cell` gives it.
    QString valuetext(int64_t row, int64_t col) const;
    // Stores a text value (never NULL, also for the text "nul"); a REAL that shows `text`
    // already stays as it is.
    void setcell(int64_t row, int64_t col, const QString &text);
    void setcellnull(int64_t row, int64_t col);
    bool cellisnull(int64_t row, int64_t col) const;
    // Keeps a copy of the row's cells (reversionrow and reversionnulls) so that an edit can be
    // reverted; a row outside the grid keeps empty texts.
    void keepreversion(int64_t row);
    // Puts the kept copy back into the row: texts as texts, NULL cells as NULL.
    void restorereversion(int64_t row);
    // The cell itself (bytes and NULL flag), for loaders that keep the database's bytes.
    GridCell cellvalue(int64_t row, int64_t col) const { return cells.Get(row, col); }
    void setcellvalue(int64_t row, int64_t col, const GridCell &value) { cells.Set(row, col, value); }
    // The whole array, for bulk loads (Redim, then fill, then set lastindex and selected).
    GridCellArray cells;
    // How bytes become text; changing it relabels every cell.
    const CellCodec &codec() const { return codec_; }
    void setdisplayencoding(const platform::TextEncoding &encoding);

    // ---- computed properties ------------------------------------------------------------
    // `listindex`: the current row, -1 none. Its setter takes the value as its argument (the
    // name setlistindex belongs to the operation that also resets selectedrows).
    int64_t listindex() const { return mlistindex; }
    void listindex(int64_t row);
    // Whether a row is current: `listindex` names a row and that row is selected. A grid just
    // loaded has none, though `listindex` still reads 0: the keys then start at the first row.
    bool hascurrentrow() const;
    int64_t scrollposition() const { return mscrollposition; }
    void setscrollposition(int64_t row);
    int64_t scrollpositionX() const { return mscrollpositionX; }
    void setscrollpositionX(int64_t column);

    // ---- operations, in the grid's slot order -------------------------------------------
    void Event_Paint(platform::Graphics &g);
    bool Event_MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY);
    void Event_Open();
    bool Event_MouseDown(int64_t x, int64_t y);
    void Event_MouseUp(int64_t x, int64_t y);
    void Event_MouseDrag(int64_t x, int64_t y);
    void deleteallrows();
    // Gives back the memory of every row without drawing anything (a closed window's grid).
    void freerows();
    void addrow(const QString &text);
    // Opens the edit field on the cell; a column with a read-only reason, and a value that has
    // no text to edit (binary data, mixed line ends), are refused with a message. A value the grid shows shortened (a TIME's date,
    // a number's form) is edited as the owner stores it.
    void editcell(int64_t row, int64_t col);
    // Whether the cell opens in the edit field: its value gives back its bytes as text.
    bool editableastext(int64_t row, int64_t col) const;
    // Whether editcell opens the cell without a message: editable as text, in a column that
    // takes edits. The keys that move the edit on pass over the other cells.
    bool opensforediting(int64_t row, int64_t col) const;
    // Why the column's values can not be changed here (ColumnClass::readonlyreason); empty when
    // they can or there is no such column.
    QString columnreadonlyreason(int64_t col) const;
    void insertrow(int64_t row, const QString &text);
    void removerow(int64_t row);
    void movetonextcell(int64_t row, int64_t col);
    void candraw();
    bool passalongcellkeydownfromeditcell(int64_t row, int64_t col, const QString &key);
    void passalongtextchangefromeditcell(int64_t row, int64_t col);
    void passalongCellGotFocus(int64_t row, int64_t col);
    void passalonglostfocus(int64_t row, int64_t col);
    void reorderthecellarray(int64_t from, int64_t to);
    int64_t listcount() const { return cells.RowCount(); }
    // A grid of many rows sorts on a thread: the rows move when the order arrives, and
    // SortEnded is raised then (at once for a small grid). Texts compare in `collation` (a
    // COLLATE name; BINARY when empty); the last `keptAtEnd` rows (a total) stay at the end.
    void sortRecordsetAsc(int64_t col, bool numeric, const QString &collation = {}, int64_t keptAtEnd = 0);
    void sortRecordsetDesc(int64_t col, bool numeric, const QString &collation = {}, int64_t keptAtEnd = 0);
    bool sorting() const { return sorting_; }
    void measuretheelipsis();
    void loadcolumnsfromproperty();
    QString list(int64_t row) const;
    void recalibratescrollbar();
    void loadvaluelists();
    void showPopup(int64_t row, int64_t col);
    int64_t yPosFromEditRow(int64_t row) const;
    int64_t xPosFromEditColumn(int64_t col) const;
    void changecheckbox(int64_t row, int64_t col, int64_t value);
    void setlistindex(int64_t row);
    void hideTheEditcell();
    void InsertionSortRecordsetAsc(int64_t col, bool numeric);
    void InsertionSortRecordsetDesc(int64_t col, bool numeric);
    void DeselectAll();
    void ScrollListindexIntoView();
    int64_t NumRowsListboxCanshow() const;
    void ShowRecordInSingleView(int64_t row);

    // ---- further operations -------------------------------------------------------------
    // Removes every listed row in one pass (the owners' delete of the selected records).
    void removerows(const std::vector<int64_t> &rows);
    // Takes `rows` (made elsewhere from a copy of the grid's) in place of its own, at no cost on
    // this thread; the old rows are let go off it.
    void replacerows(GridCellArray &&rows);
    // The column under x (pixels from the grid's left edge), skipping hidden columns; -1 none.
    int64_t columnatx(int64_t x) const;
    // Whether column c is hidden (its field-schema entry says so).
    bool columnishidden(int64_t c) const;
    // Ends an edit in progress and has the owner write back a row with unsaved changes
    // (UpdateRow(editrow, False, 0)), so that nothing typed lands in another row or column
    // when rows or columns move. False when the row still has unsaved changes afterwards
    // (the write failed): then nothing may move.
    bool finishpendingedit();

    // ---- full repaint, cell and row redraw -----------------------------------------------
    // Row geometry for painting and hit testing alike: the top pixel row of `row`'s band, and
    // the row whose band holds pixel row y (GridGeometry; header band 0 to 15, rows below).
    int64_t rowtop(int64_t row) const;
    int64_t rowaty(int64_t y) const;
    // Draws one cell, or the visible cells of one row, onto the frame shown now, by the
    // grid's per-cell drawing rules; the next paint draws the whole grid again. Failures
    // (an index outside the grid) pass to the caller.
    void invalidatecell(int64_t row, int64_t col);
    void invalidaterow(int64_t row);
    // The popup glyph of a cell (x, y the cell's left and top, w its width): two solid
    // triangles near the right edge, white on the selection colour, else slate (grey while
    // the window is inactive); g's foreground colour is left as found. NilObjectException
    // when g is null.
    void drawMACsmallpopuparrows(int64_t x, int64_t y, int64_t w, platform::Graphics *g);
    // The same arrows, and the heading's sort arrows, painted pixel by pixel with blended
    // edges (rows 7 to 10 for the sort arrows, whatever x is).
    void drawWin32sortArrowUP(platform::Graphics *g, int64_t x);
    void drawWin32sortArrowDown(platform::Graphics *g, int64_t x);
    void drawWin32smallpopuparrows(int64_t x, int64_t y, int64_t w, platform::Graphics *g);
    // True while the owning window is not the active window (the main window's own flag
    // where it keeps one); headings, text and popup arrows are drawn grey then.
    bool parentwindowisinactive() const;

    // ---- mouse, wheel and keyboard gestures ---------------------------------------------
    // One press, its drags and its release form one gesture. The press decides what the
    // gesture is and records it in the gesture state above; each drag step works on that
    // state and raises nothing; the release raises at most one event and resets the flags.
    //
    //   idle --press--> loading, header no-hit, contextual heading click, Shift/Ctrl press,
    //    ^              outside the rows, or a fault: returns False (no drag, no release)
    //    |        +---> divider (oncolumndivider)  --drag--> resize steps (floor 35 px)
    //    |        +---> heading (oncolumnheader)   --drag after 20 ticks--> reorderingacol
    //    |        +---> row (DRAGGINGTOSELECT or   --drag--> block select (justdragged)
    //    |        |          candragtoreorder)     --drag--> row move (draggingtoreorder)
    //    |        +---> check-box / popup cell (dontallowmousedrag: drags ignored)
    //    |                     |
    //    +---- reset flags <-- release: sort click | DragReorderColumns | DragReorderRows |
    //                                   DoubleClickedCell | single click (row current)
    //
    // A drag only moves once the pointer is more than 5 pixels from the reference point.
    // The wheel needs no press: it steps the scroll bars by whole rows and columns.

    // The space bar on a check-box cell: "0" becomes "1", anything else "0"; the cell is
    // written first, then CheckboxChanged is raised through changecheckbox. A read-only
    // check-box column is left alone (false).
    bool togglecheckcellfromkey(int64_t row, int64_t col);

    // The keyboard's way to a cell, as a desktop table has it: the owner's KeyDown sees every
    // key first; then Left and Right move the current cell (the edit column on the current
    // row, framed while the grid has the focus) and F2 acts as a double click on it.
    void movecurrentcolumn(int step);
    int64_t rowforkeys();
    void editcurrentcell();

    // ---- events raised to the owner -----------------------------------------------------
    std::function<void(listboxcanvasClass &, int64_t row, int64_t col)> CellGotFocus;
    std::function<bool(listboxcanvasClass &, int64_t row, int64_t col, const QString &key)> CellKeyDown;
    std::function<void(listboxcanvasClass &, int64_t row, int64_t col)> CellLostFocus;
    std::function<void(listboxcanvasClass &, int64_t row, int64_t col)> CellTextChange;
    // Hides the canvas's own Open, which the grid handles (column set-up first).
    std::function<void(listboxcanvasClass &)> Open;
    std::function<void(listboxcanvasClass &, int64_t row, int64_t col, const QString &value)> PopupChanged;
    std::function<void(listboxcanvasClass &, int64_t row, int64_t col, int64_t value)> CheckboxChanged;
    std::function<void(listboxcanvasClass &, int64_t landing, int64_t grabbed)> DragReorderRows;
    std::function<void(listboxcanvasClass &, int64_t row, bool moved, int64_t newrow)> UpdateRow;
    // Asked first by a press, a release or a key that would hand the pending row to UpdateRow: true when
    // the owner writes it before the gesture goes on and has claimed the event (it comes back
    // once the row is written): the grid does nothing with the event now.
    std::function<bool(listboxcanvasClass &, int64_t row)> WritePendingRowFirst;
    std::function<void(listboxcanvasClass &, int64_t col)> ClickedOnHeadertoSortColumn;
    std::function<void(listboxcanvasClass &, int64_t from, int64_t to)> DragReorderColumns;
    std::function<void(listboxcanvasClass &, int64_t row, int64_t col)> DoubleClickedCell;
    // A single click on a cell, raised on its release once the grid has made the row current;
    // the answer is not used.
    std::function<bool(listboxcanvasClass &, int64_t row, int64_t col, int64_t x, int64_t y)> CellClick;
    std::function<void(listboxcanvasClass &)> CloseTheEditCell;
    // A heading sort is over (its rows moved, or it was dropped).
    std::function<void(listboxcanvasClass &)> SortEnded;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void resetcolumnkinds();
    void applycolumnwidths();
    void moveColumnRecords(int64_t from, int64_t to);
    void applyroworder(const std::vector<int64_t> &order);
    void sortrows(int64_t col, bool numeric, bool descending, const QString &collation, int64_t keptAtEnd);
    void applyfirstscreen(GridCellArray &first, uint64_t generation, uint64_t version);
    void applybackgroundsort(GridCellArray &sorted, uint64_t generation, uint64_t version, int64_t screenRows);
    void sortended(bool repaint = true);

    CellCodec codec_;
    GridPictures pictures_; // whole from the start: no paint finds a picture missing
    mutable LongCellChecks longcellchecks_;
    uint64_t paints_ = 0; // the grid's paints so far, so that a move paints its rows once
    bool sorting_ = false;
    uint64_t sortgeneration_ = 0;
    uint64_t sortversion_ = 0; // the rows' version the sort under way may replace

    // ---- repaint helpers ----------------------------------------------------------------
    struct RepaintPass; // the working values of one repaint (listboxcanvasRepaintPass.h)
    void paintall(platform::Graphics &g);
    void reportpaintfailure(const char *kind, const char *what);
    void refitstarwidths();
    void placecolumns(RepaintPass &pass);
    void paintheaderband(RepaintPass &pass);
    void paintcolumn(RepaintPass &pass, int64_t k);
    void paintheading(RepaintPass &pass, int64_t k, int64_t x);
    void paintdraggedheading(RepaintPass &pass, int64_t k);
    void paintpressedshade(RepaintPass &pass, int64_t k);
    void paintcolumnrows(RepaintPass &pass, int64_t k, int64_t x);
    void paintrowbackground(RepaintPass &pass, int64_t row, int64_t k, int64_t x, int64_t y);
    void paintblockcell(RepaintPass &pass, int64_t k, int64_t x, int64_t y);
    void paintdraggedcell(RepaintPass &pass, int64_t row, int64_t k, int64_t y);
    void paintcellcontent(RepaintPass &pass, int64_t row, int64_t k, int64_t x, int64_t y);
    void painttextcell(RepaintPass &pass, int64_t row, int64_t k, int64_t x, int64_t y);
    void paintcheckmark(platform::Graphics &g, int64_t row, int64_t k, int64_t x, int64_t y);
    void paintbelowrows(RepaintPass &pass);
    void paintdragoverlay(RepaintPass &pass);
    bool rowisselected(int64_t row) const;
    QColor editfieldcolour() const;
    static QColor refusedRowColour();
    void redrawcell(platform::Graphics &g, int64_t row, int64_t col, int64_t x, bool hintedit);
    void redrawtext(platform::Graphics &g, int64_t row, int64_t col, int64_t x, int64_t y);
    void redrawcheckmark(platform::Graphics &g, int64_t row, int64_t col, int64_t x, int64_t y, bool hintedit);

    // ---- keyboard helpers ---------------------------------------------------------------
    // The first column shown, or -1.
    int64_t firstshowncolumn() const;
    // Scrolls sideways until column `col` lies within the grid (as far as the bar goes).
    void scrollcolumnintoview(int64_t col);
    // Makes (`row`, `col`) the current cell: the row becomes the edit row when it is not, and
    // the column is scrolled into view.
    void makecurrentcell(int64_t row, int64_t col);
    // The frame of the current cell, drawn over the frame shown; none while editing.
    void paintcurrentcellmark();
    void paintfocusmark(const QRect &area);

    // ---- gesture helpers ----------------------------------------------------------------
    // Makes `row` the edit row as a press on it does: a row left with unsaved edits is handed
    // to the owner (UpdateRow), else the new row's values are kept for a revert; the row is
    // the only selected one.
    void makeeditrow(int64_t row);
    // Press branches; each returns the press's result.
    bool pressinheader(int64_t x, int64_t y);
    // Whether the press at (x, y), or the release at x, hands the pending row to UpdateRow.
    bool presswritesrow(int64_t x, int64_t y) const;
    bool releasewritesrow(int64_t x) const;
    // The owner writes the pending row before the event now handled goes on (WritePendingRowFirst).
    bool writependingrowfirst();
    void hidecolumnfrommenu(int64_t col);
    bool pressoutsiderows();
    bool pressshift(int64_t row);
    bool presscommand(int64_t row);
    bool pressinrows(int64_t x, int64_t y, int64_t row);
    bool pressonotherrow(int64_t x, int64_t row);
    bool pressoncurrentrow(int64_t x);
    bool presspopupcell(int64_t x, int64_t col);
    bool presscheckboxcell(int64_t col);
    bool ispopupcolumn(int64_t col) const;
    // Drag branches.
    void dragheading(int64_t x);
    void dragtoselect(int64_t x, int64_t y);
    void scrollforblockdrag(int64_t y);
    void dragrow(int64_t x, int64_t y);
    void moverowcells(int64_t from, int64_t to);
    void dragresize(int64_t x);
    // Release branches.
    void releaseinheader(int64_t x);
    void releaseclick(int64_t x, int64_t y);
    void resetgestureflags();
    // Takes the keyboard focus from whichever control of the grid's window holds it.
    void removewindowfocus();
};

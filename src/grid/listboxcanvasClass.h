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
// grid's own `Open` (after the column set-up) and the events declared below. Full repaint,
// cell redraw and mouse handling (selection by mouse, column resizing, drags, popups) are not
// built yet: the paint draws plain cells and headings, and the mouse handlers are empty.
#include "grid/CellCodec.h"
#include "grid/ColumnClass.h"
#include "grid/ColumnSlots.h"
#include "grid/GridCellArray.h"
#include "platform/Array.h"
#include "platform/Canvas.h"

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
    QString columnwidths;          // design-time widths: pixels, "n*" shares, "*"
    bool hasheading = false;
    platform::Array<QString> heading;
    QString initialvalue;          // design-time headings separated by tabs
    platform::Array<std::shared_ptr<ColumnClass>> column;
    ColumnSlots<int64_t> columnalignment;      // 2 centred, 3 right
    ColumnSlots<int64_t> columntype;           // 0 not set, 1 text, 2 check box, 3 popup
    ColumnSlots<bool> CheckboxColumnReadOnly;
    std::shared_ptr<FieldSchemaClass> myfieldschema;
    bool loadcolsfrompopertypane = false;
    QString checkboxcols;
    QString popupcols;
    QString numericcols;
    QString checkboxcolsreadonly;
    QString valuelists;            // popup value lists: groups by "|", values by ","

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
    bool shownullasgraphic = false;   // NULL cells are drawn as the null picture
    bool showclickofftorendermess = false;
    QString showclickoffmessage;
    platform::PicturePtr mpic;        // never held: every paint draws afresh
    int64_t rightcolumn = 0;
    bool rightwide = false;
    int64_t drawstartticks = 0;
    int64_t lastheight = 0;
    int64_t lastwidth = 0;

    // ---- rows, selection, scrolling -----------------------------------------------------
    int64_t lastindex = -1;
    int64_t mlistindex = 0;
    platform::Array<uint8_t> selected;              // one flag (0/1) per row
    int64_t selectiontype = 0;                      // 1: Shift and Ctrl presses extend
    platform::Array<int64_t> selectedrows{0};       // placeholder 0, then selected rows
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
    platform::Array<int64_t> dirtycols{0};          // placeholder 0, then edited columns
    int64_t editrow = 0;
    int64_t editcolumn = 0;
    int64_t oldeditrow = 0;
    int64_t oldeditcol = 0;
    platform::Array<QString> reversionrow;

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
    int64_t mousedownclicks = 0;
    bool candragtoreorder = false;
    int64_t reorderrowlandloc = 0;
    bool draggingtoreorder = false;
    int64_t dragreorderrow = 0;
    int64_t dragreordergrabbedrow = 0;
    bool dontallowmousedrag = false;
    bool clickedonapopup = false;

    // ---- cells --------------------------------------------------------------------------
    // The text of a cell in the display encoding; "nul" for a NULL cell.
    QString cell(int64_t row, int64_t col) const;
    // Stores a text value (never NULL, also for the text "nul").
    void setcell(int64_t row, int64_t col, const QString &text);
    void setcellnull(int64_t row, int64_t col);
    bool cellisnull(int64_t row, int64_t col) const;
    // The cell itself (bytes and NULL flag), for loaders that keep the database's bytes.
    GridCell &cellvalue(int64_t row, int64_t col) { return cells.at(row, col); }
    const GridCell &cellvalue(int64_t row, int64_t col) const { return cells.at(row, col); }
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
    void addrow(const QString &text);
    void editcell(int64_t row, int64_t col);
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
    void sortRecordsetAsc(int64_t col, bool numeric);
    void sortRecordsetDesc(int64_t col, bool numeric);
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

    // ---- mouse, wheel and keyboard gestures ---------------------------------------------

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
    std::function<void(listboxcanvasClass &, int64_t col)> ClickedOnHeadertoSortColumn;
    std::function<void(listboxcanvasClass &, int64_t from, int64_t to)> DragReorderColumns;
    std::function<void(listboxcanvasClass &, int64_t row, int64_t col)> DoubleClickedCell;
    std::function<void(listboxcanvasClass &)> CloseTheEditCell;

private:
    void resetcolumnkinds();
    void applycolumnwidths();
    void moveColumnRecords(int64_t from, int64_t to);
    void applyroworder(const std::vector<int64_t> &order);
    void drawheader(platform::Graphics &g);
    void drawrows(platform::Graphics &g);
    void layoutcolumns();

    CellCodec codec_;

    // ---- repaint helpers ----------------------------------------------------------------

    // ---- gesture helpers ----------------------------------------------------------------
};

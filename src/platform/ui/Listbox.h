#pragma once
// A list of rows with text cells in columns, a heading row and row selection. Rows and
// columns count from 0; a row or column outside the list raises OutOfBoundsException.
//
// Events (the list first, then the event's own arguments):
//   Change                 the selection changed (by the user or by code);
//   CellClick(row, col, x, y) -> bool   a press on a cell, x/y within the cell; true stops
//                          the list's own handling (no selection change); a press below the
//                          rows raises none;
//   DoubleClick            a double click anywhere in the list;
//   CellAction(row, col)   the user finished editing an editable cell;
//   CellBackgroundPaint(g, row, col) -> bool   paints a cell's background (g is the cell's
//                          size); true: the list draws no background (selection) itself;
//   CellTextPaint(g, row, col, x, y) -> bool   paints over the cell; x, y is where the list
//                          would draw the text (y the baseline); true: it draws no text;
//   KeyDown(key) -> bool   a key typed in the list; true: the list ignores it;
//   DragReorderRows(newPosition, parentRow) -> bool   with EnableDragReorder, the user dragged
//                          the row under the press to another place and let go: newPosition
//                          is the index the row has once moved, parentRow is -1 (the list is
//                          flat); false: the list moves the row there, true: it stays put.
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/Control.h"
#include "platform/ui/ListSelection.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <utility>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace platform {

class Graphics;

class Listbox : public Control, public ListSelection {
    Q_OBJECT
public:
    // Cell types.
    enum { TypeDefault = 0, TypeNormal = 1, TypeCheckbox = 2, TypeEditable = 3 };

    explicit Listbox(QWidget *parent = nullptr);
    ~Listbox() override;

    // ---- columns and headings --------------------------------------------------------------
    int ColumnCount() const;
    void setColumnCount(int count);
    QString ColumnWidths() const { return columnWidths_; }
    void setColumnWidths(const QString &widths);
    // The width a column has now. The widths given (pixels, "n*" shares, "*") are resolved
    // against the width the rows have (inside the frame and beside a vertical scroll bar) each
    // time that width changes.
    int Column(int column) const;
    bool HasHeading() const;
    void setHasHeading(bool heading);
    QString Heading(int column) const;
    void setHeading(int column, const QString &text);
    // All headings at once, as the runtime's tab-separated initial value.
    void setHeadings(const QStringList &headings);
    void setColumnAlignment(int column, int align);
    void setColumnType(int column, int type);

    // ---- rows --------------------------------------------------------------------------------
    // Adds a row with these cells (the rest empty); returns its index (LastIndex).
    int AddRow(const QString &first = QString());
    int AddRow(const QStringList &cells);
    // A row made away from the list (on a task's thread too): its cells' texts and the tags
    // of some of its cells (column, tag).
    struct NewRow {
        QStringList cells;
        std::vector<std::pair<int, QVariant>> tags;
    };
    // Appends the rows in one insertion, their tags set before they show.
    void AddRows(const std::vector<NewRow> &rows);
    void InsertRow(int row, const QString &first);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    int LastIndex() const { return lastIndex_; }
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant &tag);
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);
    int CellType(int row, int column) const;
    void setCellType(int row, int column, int type);
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    void setCellBold(int row, int column, bool bold);
    int RowHeight() const { return rowHeight_; }
    void setRowHeight(int height);
    // Thin lines between rows and between columns (none by default).
    bool GridLinesHorizontal() const { return gridLinesHorizontal_; }
    bool GridLinesVertical() const { return gridLinesVertical_; }
    void setGridLinesHorizontal(bool shown);
    void setGridLinesVertical(bool shown);

    // ---- selection (and scrolling: ListSelection) and editing ---------------------------------
    void setSelected(int row, bool selected);
    // Opens the editor of a cell (its type becomes editable for the edit).
    void EditCell(int row, int column);

    // ---- row dragging --------------------------------------------------------------------------
    // Whether a press on a row followed by a drag moves that row to where the mouse is let go.
    // The drag draws no drop indicator and never leaves the list.
    bool EnableDragReorder() const { return dragReorder_; }
    void setEnableDragReorder(bool enable) { dragReorder_ = enable; }

    std::function<void(Listbox &)> Change;
    std::function<void(Listbox &)> DoubleClick;
    std::function<bool(Listbox &, int row, int column, int x, int y)> CellClick;
    std::function<void(Listbox &, int row, int column)> CellAction;
    std::function<bool(Listbox &, Graphics &g, int row, int column)> CellBackgroundPaint;
    std::function<bool(Listbox &, Graphics &g, int row, int column, int x, int y)> CellTextPaint;
    std::function<bool(Listbox &, const QString &key)> KeyDown;
    std::function<bool(Listbox &, int newPosition, int parentRow)> DragReorderRows;
    // Asked while the rows are sorted after a click on a heading: sets `result` (below 0 when
    // row1 goes first, above 0 when row2 does) and returns True, or returns False to leave the
    // pair to the list's own comparison of the cells' texts. Only a list with this handler sorts
    // on a heading click.
    std::function<bool(Listbox &, int row1, int row2, int column, int &result)> CompareRows;

    // Sorts the rows by a column, as a click on its heading does: ascending, or the other way
    // round when the list is already sorted by that column.
    void SortByHeading(int column);

    QTreeWidget *tree() const { return tree_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Called after the contents were reset for a refill (all rows deleted, the column count
    // set), so that a subclass can forget what it remembered of the old contents.
    virtual void contentsReset() {}
    // Raises DoubleClick; a subclass may hold it back.
    virtual void raiseDoubleClick();

private:
    QTreeWidgetItem *rowItem(int row) const;
    void checkColumn(int column) const;
    void applyColumnWidths();
    QTreeWidgetItem *newItem(const QStringList &cells) const;
    bool mousePress(QMouseEvent *event);
    bool dragFilter(QMouseEvent *event);
    void finishDrag(const QPoint &at);
    int dropGap(const QPoint &at) const;
    void moveRow(int from, int to);
    bool rowGoesFirst(int row1, int row2, int column);
    void forgetSortOrder();
    void putRowsInOrder(const std::vector<int> &order);

    QTreeWidget *tree_;
    QString columnWidths_;
    int rowHeight_ = 0;
    bool gridLinesHorizontal_ = false;
    bool gridLinesVertical_ = false;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    int lastIndex_ = -1;
    bool editing_ = false;
    std::vector<int> columnTypes_;
    bool dragReorder_ = false;
    // The row under the press that may become a drag (-1: none), where the press was, and
    // whether the mouse has gone far enough for it to be a drag.
    int dragRow_ = -1;
    QPoint dragStart_;
    bool dragging_ = false;
};

} // namespace platform

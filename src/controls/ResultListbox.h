#pragma once
// The result list of the SQL Query and Views pages: a list of text cells in columns under a heading row, as the
// platform list box shows them, over a table model of packed rows (ResultRowsModel) instead of
// one item per row. A result of a million rows arrives in batches made on the task's thread
// (AppendRows), costs about its text in memory, and each batch is a pointer move on the
// user-interface thread; the view (a table: fixed row height, no per-row layout) draws only
// the rows it shows.
//
// It offers the list-box operations the page uses, with the list box's names and events
// (CellClick, DoubleClick, CellBackgroundPaint, CellTextPaint, CompareRows, Change), and the
// cell last clicked (ListCellSource) that the cell text viewer reads. Rows and columns count
// from 0; a cell outside the list raises OutOfBoundsException.
//
// A refill (all rows deleted, or the column count set) forgets the remembered cell (-1, -1),
// and a double click is passed on only while the remembered cell exists.
#include "controls/ListCellSource.h"
#include "controls/ResultRowsModel.h"
#include "platform/ui/Control.h"
#include "platform/ui/ListSelection.h"

#include <functional>

class QTableView;

namespace platform {
class Graphics;
}

class ResultListbox : public platform::Control, public platform::ListSelection, public ListCellSource {
    Q_OBJECT
public:
    explicit ResultListbox(QWidget *parent = nullptr);
    ~ResultListbox() override;

    // ---- columns and headings
    int ColumnCount() const { return model_.Columns(); }
    // Empties the list and gives it `count` columns (at least one) with empty headings.
    void setColumnCount(int count);
    QString ColumnWidths() const { return columnWidths_; }
    // Widths as the list box takes them ("125,125", "*", "50%,*"), resolved against the width
    // the rows have each time it changes.
    void setColumnWidths(const QString &widths);
    // Fits each column to its heading and cells, measured on a thread of its own (a million rows
    // take seconds); rows that change meanwhile (a sort, a new run) are measured again, and an
    // older fit still under way is dropped.
    void FitColumnsToContents();
    int Column(int column) const;
    bool HasHeading() const;
    void setHasHeading(bool heading);
    QString Heading(int column) const { return model_.Heading(column); }
    void setHeading(int column, const QString &text) { model_.setHeading(column, text); }
    void setHeadings(const QStringList &headings);

    // ---- rows
    int ListCount() const { return model_.Rows(); }
    int LastIndex() const { return ListCount() - 1; }
    // Appends a row of texts; returns its index.
    int AddRow(const QStringList &cells);
    int AddRow(const QString &first) { return AddRow(QStringList{first}); }
    // Appends rows packed away from the list (ResultRowsModel's layout); moved out of `rows`.
    void AppendRows(std::vector<GridRow> &rows);
    void DeleteAllRows();
    QString Cell(int row, int column) const override { return model_.Text(row, column); }
    void setCell(int row, int column, const QString &text) { model_.setText(row, column, text); }
    bool CellIsNull(int row, int column) const override { return model_.IsNull(row, column); }
    // Makes the cell SQL NULL: it shows the list's word for NULL and exports as no value.
    void setCellNull(int row, int column) { model_.setNull(row, column); }
    // The value's bytes kept beside its text, else the text in UTF-8.
    QByteArray CellBytes(int row, int column) const { return model_.Bytes(row, column); }
    bool HasEditCell() const override;
    QString FullCell(int row, int column) const override;
    std::optional<QByteArray> BlobBytes(int row, int column) const override;
    // The rows as they are now, for work on another thread (a copy shares them), and their
    // version, which any change of the rows moves on.
    const GridCellArray &Rows() const { return model_.Cells(); }
    uint64_t RowsVersion() const { return model_.Version(); }
    bool GridLinesHorizontal() const { return gridLinesHorizontal_; }
    bool GridLinesVertical() const { return gridLinesVertical_; }
    void setGridLinesHorizontal(bool shown);
    void setGridLinesVertical(bool shown);
    int RowHeight() const { return rowHeight_; }
    void setRowHeight(int height);

    // ---- selection and scrolling: ListSelection's
    // Sorts the rows by a column, as a click on its heading does: ascending, or the other way
    // round when the list is already sorted by that column.
    // Rows with equal values keep their order. A large list sorts on a thread of its own; until
    // the rows arrive, Sorting() is true (rows that change meanwhile are not reordered).
    void SortByHeading(int column);
    bool Sorting() const { return sorting_; }

    std::function<void(ResultListbox &)> Change;
    std::function<void(ResultListbox &)> DoubleClick;
    std::function<bool(ResultListbox &, int row, int column, int x, int y)> CellClick;
    std::function<bool(ResultListbox &, platform::Graphics &g, int row, int column)> CellBackgroundPaint;
    std::function<bool(ResultListbox &, platform::Graphics &g, int row, int column, int x, int y)> CellTextPaint;
    // True for a column whose cells sort by their numeric value; the others sort by text, letter
    // case ignored. Asked on the user-interface thread when the sort starts.
    std::function<bool(ResultListbox &, int column)> NumericColumn;

    QTableView *view() const { return view_; }
    // The rectangle of a row in the view's viewport (its first column to its last).
    QRect RowRect(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    uint64_t fitGeneration_ = 0;
    void applyColumnWidths();
    void contentsReset();
    bool mousePress(QMouseEvent *event);
    void sortEnded();
    void forgetSortOrder();

    ResultRowsModel model_;
    QTableView *view_;
    QString columnWidths_;
    int rowHeight_ = 0;
    bool gridLinesHorizontal_ = false;
    bool gridLinesVertical_ = false;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    bool sorting_ = false;
    uint64_t sortGeneration_ = 0;
};

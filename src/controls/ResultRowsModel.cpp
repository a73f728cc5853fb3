/*
 * Serves a result to table views out of packed rows, each holding the shown texts first and,
 * optionally, the bytes kept for them in as many cells again. Text and IsNull read the first half,
 * while Bytes prefers the second. Rows enter through AppendRows, a single typed row included, and
 * each change is bracketed or followed by the model signal that keeps views in step. Sorting
 * happens elsewhere: the model takes an order or finished rows and moves the views' indexes along.
 */
#include "controls/ResultRowsModel.h"

#include "platform/system/RuntimeExceptions.h"

#include <algorithm>
#include <new>

// Upper bounds, not counts: -1 means no rows, and 1 gives a text cell and a kept-bytes cell for
// one column.
ResultRowsModel::ResultRowsModel(QObject *parent) : QAbstractTableModel(parent) { cells_.Redim(-1, 1); }

// A table's cells have no children, so a valid parent has no rows.
int ResultRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Rows(); }

int ResultRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ResultRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return Text(index.row(), index.column());
}

QVariant ResultRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_)
        return {};
    // A heading is the expression as typed, which may hold a literal of megabytes; a heading
    // laid out whole would hold the window for seconds. Exports keep the whole (Heading).
    constexpr qsizetype kShownHeading = 200;
    const QString heading = headings_.value(section);
    // A heading of 201 characters shows its first 200 and an ellipsis; one of exactly 200 shows
    // unchanged.
    if (heading.size() > kShownHeading)
        return QString(heading.left(kShownHeading) + QChar(0x2026));
    return heading;
}

void ResultRowsModel::Reset(int columns)
{
    beginResetModel();
    columns_ = std::max(1, columns);
    headings_ = QStringList(columns_, QString());
    // With 3 columns the upper bound is 5: cells 0 to 2 hold texts, cells 3 to 5 their kept bytes.
    cells_.Redim(-1, 2 * columns_ - 1);
    endResetModel();
}

void ResultRowsModel::Clear()
{
    if (Rows() == 0)
        return;
    beginResetModel();
    cells_.Clear(); // a large result is let go of on a thread of its own
    endResetModel();
}

QString ResultRowsModel::Heading(int column) const
{
    if (column < 0 || column >= columns_)
        throw platform::OutOfBoundsException();
    return headings_.value(column);
}

void ResultRowsModel::setHeading(int column, const QString &text)
{
    if (column < 0 || column >= columns_)
        throw platform::OutOfBoundsException();
    headings_[column] = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void ResultRowsModel::setHeadings(const QStringList &headings)
{
    // Surplus headings are dropped, and columns beyond a shorter list keep the heading they had.
    const int count = std::min(int(headings.size()), columns_);
    if (count == 0)
        return;
    std::copy(headings.begin(), headings.begin() + count, headings_.begin());
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, count - 1);
}

void ResultRowsModel::AppendRows(std::vector<GridRow> &rows)
{
    if (rows.empty())
        return;
    const int first = Rows();
    // Qt takes the first and last new row, inclusive: 2 rows added to 3 are announced as 3 to 4.
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    try {
        cells_.AppendRows(rows.begin(), rows.end());
    } catch (const std::bad_alloc &) {
        // The list keeps the rows it had; the views learn it from a reset.
        cells_.Redim(first - 1, cells_.ColumnUbound());
        // Closes the announced insertion, which Qt needs paired even on failure; until the reset,
        // views count rows that are not there.
        endInsertRows();
        beginResetModel();
        endResetModel();
        rows.clear();
        throw;
    }
    endInsertRows();
    rows.clear();
}

int ResultRowsModel::AppendTextRow(const QStringList &cells)
{
    GridRow::Builder builder;
    // Missing texts become empty cells and surplus ones are ignored. The row gets no kept-bytes
    // cells, hence the size checks before those are touched.
    for (int c = 0; c < columns_; ++c)
        builder.Add(cells.value(c).toUtf8());
    std::vector<GridRow> row{builder.Take()};
    AppendRows(row);
    return Rows() - 1;
}

QString ResultRowsModel::Text(int row, int column) const
{
    if (column < 0 || column >= columns_)
        throw platform::OutOfBoundsException();
    if (cells_.IsNull(row, column))
        return nullText();
    return QString::fromUtf8(cells_.Bytes(row, column));
}

// A new text drops the bytes kept for the old one.
void ResultRowsModel::setText(int row, int column, const QString &text)
{
    if (column < 0 || column >= columns_)
        throw platform::OutOfBoundsException();
    cells_.Set(row, column, GridCell{text.toUtf8(), false});
    // Bytes prefers the kept cell, so leaving it filled would go on returning the old value.
    if (cells_.Row(row).Size() > columns_ + column)
        cells_.Set(row, columns_ + column, GridCell::Null());
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

void ResultRowsModel::setNull(int row, int column)
{
    if (column < 0 || column >= columns_)
        throw platform::OutOfBoundsException();
    cells_.Set(row, column, GridCell::Null());
    if (cells_.Row(row).Size() > columns_ + column)
        cells_.Set(row, columns_ + column, GridCell::Null());
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

bool ResultRowsModel::IsNull(int row, int column) const
{
    if (column < 0 || column >= columns_)
        throw platform::OutOfBoundsException();
    return cells_.IsNull(row, column);
}

QByteArray ResultRowsModel::Bytes(int row, int column) const
{
    if (column < 0 || column >= columns_)
        throw platform::OutOfBoundsException();
    const GridRow &cells = cells_.Row(row);
    // A short row or a NULL kept cell means the shown text is the whole value.
    if (cells.Size() > columns_ + column && !cells.IsNull(columns_ + column))
        return cells.Bytes(columns_ + column).toByteArray();
    return cells_.IsNull(row, column) ? nullText().toUtf8() : cells.Bytes(column).toByteArray();
}

void ResultRowsModel::PutRowsInOrder(const std::vector<int64_t> &order)
{
    reorder(order, [&] { cells_.PermuteRows(order); });
}

// The rows come already sorted and are moved out of `sorted`; `order` only tells where each old
// row went, so it must describe that same arrangement.
void ResultRowsModel::TakeSortedRows(GridCellArray &sorted, const std::vector<int64_t> &order)
{
    reorder(order, [&] { cells_.TakeRows(std::move(sorted)); });
}

// Only the few rows views hold on to (the current and selected ones) are looked up in the new
// order; the rows themselves move in `move`.
void ResultRowsModel::reorder(const std::vector<int64_t> &order, const std::function<void()> &move)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Inverts `order`, which lists old rows by new place: {2, 0, 1} gives {1, 2, 0}, so a selected
    // row 2 moves to 0. With no held indexes the table stays empty and costs nothing.
    std::vector<int> newRowOf(before.isEmpty() ? 0 : order.size());
    for (size_t i = 0; i < newRowOf.size(); ++i)
        newRowOf[size_t(order[i])] = int(i);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after << index(newRowOf[size_t(old.row())], old.column());
    move();
    // Must come before layoutChanged, when views read their indexes again; otherwise the selection
    // would stay on the old row numbers.
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

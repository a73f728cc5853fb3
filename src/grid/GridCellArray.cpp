#include "grid/GridCellArray.h"

#include "platform/RuntimeExceptions.h"

#include <algorithm>
#include <thread>

namespace {

// From this many rows on, letting go of the rows' memory takes the allocator long enough to
// stall the window (hundreds of milliseconds for a million rows): a thread of its own does it.
constexpr size_t kRowsReleasedInBackground = 20000;

void release(std::deque<GridRow> &&rows)
{
    if (rows.size() < kRowsReleasedInBackground)
        return; // freed on leaving, here
    // The packed rows share nothing with the grid any more; their blocks' reference counts are
    // atomic, so a snapshot still held elsewhere (a sort, the sums) stays valid.
    std::thread([old = std::move(rows)]() mutable { std::deque<GridRow>().swap(old); }).detach();
}

} // namespace

void GridCellArray::check(int64_t row, int64_t column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= slots_)
        throw platform::OutOfBoundsException();
}

GridCell GridCellArray::Get(int64_t row, int64_t column) const
{
    check(row, column);
    return rows_[size_t(row)].Cell(column);
}

void GridCellArray::Set(int64_t row, int64_t column, const GridCell &cell)
{
    ++version_;
    check(row, column);
    rows_[size_t(row)].SetCell(column, cell);
}

bool GridCellArray::IsNull(int64_t row, int64_t column) const
{
    check(row, column);
    return rows_[size_t(row)].IsNull(column);
}

QByteArrayView GridCellArray::Bytes(int64_t row, int64_t column) const
{
    check(row, column);
    return rows_[size_t(row)].Bytes(column);
}

const GridRow &GridCellArray::Row(int64_t row) const
{
    check(row, 0);
    return rows_[size_t(row)];
}

// Slots dropped by a narrower array are cleared in each row, so that widening it again
// brings back empty texts, not the old values.
void GridCellArray::Redim(int64_t rowUbound, int64_t columnUbound)
{
    ++version_;
    const int64_t rows = std::max<int64_t>(0, rowUbound + 1);
    const int64_t slots = std::max<int64_t>(0, columnUbound + 1);
    if (rows == 0)
        Clear();
    rows_.resize(size_t(rows));
    if (slots < slots_) {
        for (GridRow &row : rows_) {
            if (row.Size() <= slots)
                continue;
            GridRow::Builder kept;
            for (int64_t c = 0; c < slots; ++c)
                row.IsNull(c) ? kept.AddNull() : kept.Add(row.Bytes(c));
            row = kept.Take();
        }
    }
    slots_ = slots;
}

void GridCellArray::AppendRows(std::vector<GridRow>::iterator first, std::vector<GridRow>::iterator last)
{
    ++version_;
    rows_.insert(rows_.end(), std::make_move_iterator(first), std::make_move_iterator(last));
}

void GridCellArray::InsertRow(int64_t row)
{
    ++version_;
    if (row < 0 || row > RowCount())
        throw platform::OutOfBoundsException();
    rows_.insert(rows_.begin() + row, GridRow());
}

void GridCellArray::RemoveRow(int64_t row)
{
    ++version_;
    check(row, 0);
    rows_.erase(rows_.begin() + row);
}

void GridCellArray::RemoveRows(const std::vector<int64_t> &rows)
{
    ++version_;
    std::vector<char> doomed(rows_.size(), 0);
    for (int64_t row : rows) {
        if (row < 0 || row >= RowCount())
            throw platform::OutOfBoundsException();
        doomed[size_t(row)] = 1;
    }
    size_t kept = 0;
    for (size_t r = 0; r < rows_.size(); ++r)
        if (!doomed[r])
            rows_[kept++] = std::move(rows_[r]);
    rows_.resize(kept);
}

void GridCellArray::MoveColumn(int64_t from, int64_t to)
{
    ++version_;
    if (from < 0 || from >= slots_ || to < 0 || to >= slots_)
        throw platform::OutOfBoundsException();
    if (from == to)
        return;
    for (GridRow &row : rows_)
        if (row.Size() > std::min(from, to))
            row.MoveCell(from, to);
}

void GridCellArray::PermuteRows(const std::vector<int64_t> &order)
{
    ++version_;
    if (order.size() != rows_.size())
        throw platform::OutOfBoundsException();
    std::vector<char> seen(rows_.size(), 0);
    for (int64_t source : order) {
        if (source < 0 || source >= RowCount() || seen[size_t(source)])
            throw platform::OutOfBoundsException();
        seen[size_t(source)] = 1;
    }
    // Rows are one shared block each: the new order is a second array of handles.
    std::deque<GridRow> sorted;
    for (int64_t source : order)
        sorted.push_back(std::move(rows_[size_t(source)]));
    rows_.swap(sorted);
    release(std::move(sorted));
}

void GridCellArray::Clear()
{
    ++version_;
    std::deque<GridRow> old;
    old.swap(rows_);
    release(std::move(old));
}

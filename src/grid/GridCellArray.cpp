#include "grid/GridCellArray.h"

#include "platform/RuntimeExceptions.h"

#include <algorithm>

size_t GridCellArray::offset(int64_t row, int64_t column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= slots_)
        throw platform::OutOfBoundsException();
    return size_t(row * slots_ + column);
}

GridCell &GridCellArray::at(int64_t row, int64_t column) { return cells_[offset(row, column)]; }

const GridCell &GridCellArray::at(int64_t row, int64_t column) const { return cells_[offset(row, column)]; }

void GridCellArray::Redim(int64_t rowUbound, int64_t columnUbound)
{
    const int64_t rows = std::max<int64_t>(0, rowUbound + 1);
    const int64_t slots = std::max<int64_t>(0, columnUbound + 1);
    if (slots == slots_) {
        cells_.resize(size_t(rows * slots));
    } else {
        std::vector<GridCell> cells(size_t(rows * slots));
        const int64_t keptRows = std::min(rows, rows_);
        const int64_t keptSlots = std::min(slots, slots_);
        for (int64_t r = 0; r < keptRows; ++r)
            for (int64_t c = 0; c < keptSlots; ++c)
                cells[size_t(r * slots + c)] = std::move(cells_[size_t(r * slots_ + c)]);
        cells_ = std::move(cells);
    }
    rows_ = rows;
    slots_ = slots;
}

void GridCellArray::InsertRow(int64_t row)
{
    if (row < 0 || row > rows_)
        throw platform::OutOfBoundsException();
    cells_.insert(cells_.begin() + row * slots_, size_t(slots_), GridCell());
    ++rows_;
}

void GridCellArray::RemoveRow(int64_t row)
{
    const auto first = cells_.begin() + int64_t(offset(row, 0));
    cells_.erase(first, first + slots_);
    --rows_;
}

void GridCellArray::RemoveRows(const std::vector<int64_t> &rows)
{
    std::vector<char> doomed(size_t(rows_), 0);
    for (int64_t row : rows) {
        if (row < 0 || row >= rows_)
            throw platform::OutOfBoundsException();
        doomed[size_t(row)] = 1;
    }
    int64_t kept = 0;
    for (int64_t r = 0; r < rows_; ++r) {
        if (doomed[size_t(r)])
            continue;
        if (kept != r)
            std::move(cells_.begin() + r * slots_, cells_.begin() + (r + 1) * slots_, cells_.begin() + kept * slots_);
        ++kept;
    }
    cells_.resize(size_t(kept * slots_));
    rows_ = kept;
}

void GridCellArray::MoveColumn(int64_t from, int64_t to)
{
    if (from < 0 || from >= slots_ || to < 0 || to >= slots_)
        throw platform::OutOfBoundsException();
    if (from == to)
        return;
    for (int64_t r = 0; r < rows_; ++r) {
        auto row = cells_.begin() + r * slots_;
        if (from < to)
            std::rotate(row + from, row + from + 1, row + to + 1);
        else
            std::rotate(row + to, row + from, row + from + 1);
    }
}

// In place, one cycle of the permutation at a time, so that sorting a large grid needs no
// second copy of its cells.
void GridCellArray::PermuteRows(const std::vector<int64_t> &order)
{
    if (int64_t(order.size()) != rows_)
        throw platform::OutOfBoundsException();
    std::vector<char> seen(size_t(rows_), 0);
    for (int64_t source : order) {
        if (source < 0 || source >= rows_ || seen[size_t(source)])
            throw platform::OutOfBoundsException();
        seen[size_t(source)] = 1;
    }
    const auto row = [this](int64_t r) { return cells_.begin() + r * slots_; };
    std::vector<GridCell> kept(static_cast<size_t>(slots_));
    std::fill(seen.begin(), seen.end(), 0);
    for (int64_t start = 0; start < rows_; ++start) {
        if (seen[size_t(start)] || order[size_t(start)] == start)
            continue;
        std::move(row(start), row(start) + slots_, kept.begin());
        int64_t target = start;
        while (order[size_t(target)] != start) {
            const int64_t source = order[size_t(target)];
            std::move(row(source), row(source) + slots_, row(target));
            seen[size_t(target)] = 1;
            target = source;
        }
        std::move(kept.begin(), kept.end(), row(target));
        seen[size_t(target)] = 1;
    }
}

#include "grid/GridCellArray.h"

#include "grid/ParallelShares.h"
#include "grid/RowPages.h"
#include "platform/memory/FreeMemory.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/memory/SpilledBlocks.h"
#include "platform/system/RuntimeExceptions.h"

#include <algorithm>
#include <unordered_map>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>

namespace {

// From this many rows on, letting go of the rows' memory takes the allocator long enough to
// stall the window (hundreds of milliseconds for a million rows): a thread of its own does it.
constexpr size_t kRowsReleasedInBackground = 20000;

// Frees the rows once their last holder (the grid, or a sort's or the sums' snapshot) lets go.
// Many rows are freed on a thread of their own, off the user-interface thread; when a closing
// window asked for its memory back (platform::GiveBackFreedMemory), that thread then returns it.
struct RowsDeleter {
    template <class Rows> void operator()(Rows *rows) const
    {
        if (rows->size() < kRowsReleasedInBackground) {
            delete rows;
            return;
        }
        platform::MemoryBudget::ReleaseBegins();
        std::thread([rows] {
            delete rows;
            platform::ReturnFreeMemory();
            // Last: the program's end waits for it before the block pool goes.
            platform::MemoryBudget::ReleaseEnds();
        }).detach();
    }
};

template <class Rows, class... From> std::shared_ptr<Rows> newRows(From &&...from)
{
    return std::shared_ptr<Rows>(new Rows(std::forward<From>(from)...), RowsDeleter());
}

// target[i] = source[order[i]] for i in [first, last), the handles only: each is asked of memory
// ahead of its use (nearly every one misses the cache).
template <class Rows>
void gather(const Rows &source, const std::vector<int64_t> &order, size_t first, size_t last, Rows &target)
{
    constexpr size_t kAhead = 16;
    for (size_t i = first; i < last; ++i) {
        if (i + kAhead < last)
            __builtin_prefetch(&source[size_t(order[i + kAhead])]);
        target[i] = GridRow::Unreferenced(source[size_t(order[i])]);
    }
}

// How many of the rows [first, last) each block holds, counted run by run.
template <class Rows>
void countReferences(const Rows &source, size_t first, size_t last, std::unordered_map<RowBlock *, int64_t> &counts)
{
    RowBlock *block = nullptr;
    int64_t run = 0;
    for (size_t i = first; i < last; ++i) {
        RowBlock *const of = source[i].Block();
        if (of != block) {
            if (block != nullptr)
                counts[block] += run;
            block = of;
            run = 0;
        }
        ++run;
    }
    if (block != nullptr)
        counts[block] += run;
}

} // namespace

GridCellArray::GridCellArray() : rows_(newRows<Rows>()) {}

GridCellArray::Rows &GridCellArray::writable()
{
    if (rows_.use_count() > 1) {
        rows_ = newRows<Rows>(*rows_); // the handles only: the rows' blocks stay shared
    } else {
        // A copy on another thread may have read the rows and let go of them just now: its
        // reads come before the writes that follow.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *rows_;
}

void GridCellArray::check(int64_t row, int64_t column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= slots_)
        throw platform::OutOfBoundsException();
}

const GridRow &GridCellArray::read(int64_t row) const
{
    constexpr uint32_t kToldEvery = 4096; // about 300 KB of a large table's rows
    thread_local uint32_t reads = 0;
    if (++reads == kToldEvery && !RowPages::InPass()) {
        reads = 0;
        platform::SpilledBlocks::Touched();
    }
    return (*rows_)[size_t(row)];
}

GridCell GridCellArray::Get(int64_t row, int64_t column) const
{
    check(row, column);
    return read(row).Cell(column);
}

void GridCellArray::Set(int64_t row, int64_t column, const GridCell &cell)
{
    ++version_;
    check(row, column);
    writable()[size_t(row)].SetCell(column, cell);
}

bool GridCellArray::IsNull(int64_t row, int64_t column) const
{
    check(row, column);
    return read(row).IsNull(column);
}

CellBytes GridCellArray::Bytes(int64_t row, int64_t column) const
{
    check(row, column);
    return read(row).Bytes(column);
}

const GridRow &GridCellArray::Row(int64_t row) const
{
    check(row, 0);
    return read(row);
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
    Rows &own = writable();
    own.resize(size_t(rows));
    if (slots < slots_) {
        for (GridRow &row : own) {
            if (row.Size() <= slots)
                continue;
            GridRow::Builder kept;
            kept.AddCellsOf(row, slots);
            row = kept.Take();
        }
    }
    slots_ = slots;
}

void GridCellArray::AppendRows(std::vector<GridRow>::iterator first, std::vector<GridRow>::iterator last)
{
    ++version_;
    Rows &own = writable();
    own.reserve(own.size() + size_t(last - first));
    for (auto row = first; row != last; ++row)
        own.push_back(std::move(*row));
}

void GridCellArray::InsertRow(int64_t row)
{
    ++version_;
    if (row < 0 || row > RowCount())
        throw platform::OutOfBoundsException();
    Rows &own = writable();
    own.insert(own.begin() + row, GridRow());
}

void GridCellArray::RemoveRow(int64_t row)
{
    ++version_;
    check(row, 0);
    Rows &own = writable();
    own.erase(own.begin() + row);
}

void GridCellArray::RemoveRows(const std::vector<int64_t> &rows)
{
    ++version_;
    std::vector<char> doomed(rows_->size(), 0);
    for (int64_t row : rows) {
        if (row < 0 || row >= RowCount())
            throw platform::OutOfBoundsException();
        doomed[size_t(row)] = 1;
    }
    // The kept rows move to a new array; the removed ones go with the old array, freed off the
    // user-interface thread when there are many (a hundred thousand deleted rows take that long).
    Rows &own = writable();
    auto kept = newRows<Rows>();
    for (size_t r = 0; r < own.size(); ++r)
        if (!doomed[r])
            kept->push_back(std::move(own[r]));
    rows_ = std::move(kept);
}

void GridCellArray::MoveColumn(int64_t from, int64_t to)
{
    ++version_;
    if (from < 0 || from >= slots_ || to < 0 || to >= slots_)
        throw platform::OutOfBoundsException();
    if (from == to)
        return;
    for (GridRow &row : writable())
        if (row.Size() > std::min(from, to))
            row.MoveCell(from, to);
}

void GridCellArray::checkPermutation(const std::vector<int64_t> &order) const
{
    if (order.size() != rows_->size())
        throw platform::OutOfBoundsException();
    std::vector<char> seen(rows_->size(), 0);
    for (int64_t source : order) {
        if (source < 0 || source >= RowCount() || seen[size_t(source)])
            throw platform::OutOfBoundsException();
        seen[size_t(source)] = 1;
    }
}

GridCellArray GridCellArray::Permuted(const std::vector<int64_t> &order) const
{
    checkPermutation(order);
    return gathered([&](size_t first, size_t last, Rows &target) { gather(*rows_, order, first, last, target); });
}

GridCellArray GridCellArray::WithRowsFirst(const std::vector<int64_t> &leading) const
{
    std::vector<int64_t> sorted(leading);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end() ||
        (!sorted.empty() && (sorted.front() < 0 || sorted.back() >= RowCount())))
        throw platform::OutOfBoundsException();
    const size_t lead = leading.size();
    return gathered([&](size_t first, size_t last, Rows &target) {
        size_t i = first;
        for (; i < std::min(last, lead); ++i)
            target[i] = GridRow::Unreferenced((*rows_)[size_t(leading[i])]);
        if (i == last)
            return;
        // Past the leading rows, the k-th other row is k plus the leading rows before it.
        const size_t k = i - lead;
        size_t passed = 0;
        while (passed < sorted.size() && size_t(sorted[passed]) <= k + passed)
            ++passed;
        for (size_t row = k + passed; i < last; ++row) {
            if (passed < sorted.size() && size_t(sorted[passed]) == row) {
                ++passed;
                continue;
            }
            target[i++] = GridRow::Unreferenced((*rows_)[row]);
        }
    });
}

// Rows are one shared block each: a new order is a second array of handles, gathered on several
// threads for a large table (reading the rows in the new order misses the cache on nearly every
// row). Each row is in the new array once, so each block gains one reference for every row it
// holds: they are counted in the rows' own order, where a block's rows mostly lie together, not
// in the new one, where nearly every row is in another block.
GridCellArray GridCellArray::gathered(const std::function<void(size_t, size_t, Rows &)> &fill) const
{
    GridCellArray result;
    result.slots_ = slots_;
    result.version_ = version_;
    Rows &target = *result.rows_;
    const Rows &source = *rows_;
    const size_t count = source.size();
    const size_t shares = ParallelShares::sharesFor(count, 65536);
    std::vector<std::unordered_map<RowBlock *, int64_t>> references(shares);
    target.growSpread(count, [&](const auto &make) {
        ParallelShares::forShares(count, shares, [&](size_t first, size_t last, size_t share) {
            make(first, last);
            fill(first, last, target);
            countReferences(source, first, last, references[share]);
        });
    });
    for (const auto &counts : references)
        for (const auto &[block, count] : counts)
            GridRow::AddReferences(block, count);
    return result;
}

GridCellArray GridCellArray::Without(const std::vector<int64_t> &rows) const
{
    std::vector<char> doomed(rows_->size(), 0);
    for (int64_t row : rows) {
        if (row < 0 || row >= RowCount())
            throw platform::OutOfBoundsException();
        doomed[size_t(row)] = 1;
    }
    GridCellArray kept;
    kept.slots_ = slots_;
    kept.version_ = version_;
    for (size_t r = 0; r < rows_->size(); ++r)
        if (!doomed[r])
            kept.rows_->push_back((*rows_)[r]);
    return kept;
}

namespace {
// `row` packed again with `cell` in `column`.
GridRow withCell(GridRow::Builder &builder, const GridRow &row, int64_t column, const GridCell &cell)
{
    builder.AddCellsWith(row, column, cell);
    return builder.Take();
}

// Repacks rows by shares on several threads (each row read misses the cache in a large grid):
// `pack(builder, i)` for every i of [0, count). The first failure of any share is raised here.
template <class Pack> void packInShares(size_t count, Pack pack)
{
    const size_t shares = ParallelShares::sharesFor(count, 32768);
    std::vector<std::exception_ptr> failures(shares);
    ParallelShares::forShares(count, shares, [&](size_t first, size_t last, size_t share) {
        try {
            GridRow::Builder builder;
            for (size_t i = first; i < last; ++i)
                pack(builder, i);
        } catch (...) {
            failures[share] = std::current_exception();
        }
    });
    for (const std::exception_ptr &failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}
} // namespace

GridCellArray GridCellArray::Rewritten(int64_t column, const CellRewrite &rewrite) const
{
    if (column < 0 || column >= slots_)
        throw platform::OutOfBoundsException();
    GridCellArray result;
    result.slots_ = slots_;
    result.version_ = version_;
    Rows &target = *result.rows_;
    target.resize(rows_->size());
    packInShares(rows_->size(), [&](GridRow::Builder &builder, size_t r) {
        const GridRow &row = (*rows_)[r];
        const std::optional<GridCell> cell = rewrite(int64_t(r), row.Bytes(column), row.IsNull(column));
        target[r] = cell ? withCell(builder, row, column, *cell) : row;
    });
    return result;
}

std::vector<GridRow> GridCellArray::RewrittenRows(int64_t column, const std::vector<int64_t> &rows,
                                                  const CellRewrite &rewrite) const
{
    for (int64_t row : rows)
        check(row, column);
    std::vector<GridRow> result(rows.size());
    packInShares(rows.size(), [&](GridRow::Builder &builder, size_t i) {
        const GridRow &row = (*rows_)[size_t(rows[i])];
        if (const std::optional<GridCell> cell = rewrite(rows[i], row.Bytes(column), row.IsNull(column)))
            result[i] = withCell(builder, row, column, *cell);
    });
    return result;
}

void GridCellArray::PutRows(const std::vector<int64_t> &rows, std::vector<GridRow> &&replacements)
{
    if (rows.size() != replacements.size())
        throw platform::OutOfBoundsException();
    for (int64_t row : rows)
        check(row, 0);
    ++version_;
    Rows &own = writable();
    for (size_t i = 0; i < rows.size(); ++i)
        if (replacements[i].Size() > 0)
            std::swap(own[size_t(rows[i])], replacements[i]);
}

void GridCellArray::PermuteRows(const std::vector<int64_t> &order)
{
    ++version_;
    checkPermutation(order);
    Rows &own = writable();
    auto sorted = newRows<Rows>();
    for (int64_t source : order)
        sorted->push_back(std::move(own[size_t(source)]));
    rows_ = std::move(sorted);
}

void GridCellArray::TakeRows(GridCellArray &&other)
{
    ++version_;
    rows_ = std::exchange(other.rows_, newRows<Rows>());
    slots_ = other.slots_;
}

void GridCellArray::Clear()
{
    ++version_;
    rows_ = newRows<Rows>();
}

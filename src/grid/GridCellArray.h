#pragma once
// The grid's values: a two-dimensional array of cells, first index the row, second the column
// slot. Rows count from 0 to RowCount() - 1, slots from 0 to ColumnUbound(). Each row is one
// packed block (GridRow), so a large table costs about its text, and moving, inserting and
// removing rows and sorting move whole rows at once. Slots a row never had read as empty
// texts: widening the array costs nothing.
//
// A copy shares the rows until either side changes them (copy on write), so a snapshot for
// work on another thread (a sort, the sums) costs nothing on the user-interface thread, however
// many rows there are; that thread reads the shared rows while the grid, once it writes, goes on
// with rows of its own.
//
// Every index outside the array raises OutOfBoundsException and changes nothing.
#include "grid/GridRow.h"
#include "platform/memory/BlockArray.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GridCellArray {
public:
    GridCellArray();
    // Copies share the rows. There is no move: a moved-from array would hold no rows at all.
    GridCellArray(const GridCellArray &) = default;
    GridCellArray &operator=(const GridCellArray &) = default;

    int64_t RowCount() const { return int64_t(rows_->size()); }
    int64_t RowUbound() const { return RowCount() - 1; }
    int64_t ColumnUbound() const { return slots_ - 1; }

    // Resizes to rows 0..rowUbound and slots 0..columnUbound; a cell whose row and slot both
    // remain keeps its value, new cells are empty texts.
    void Redim(int64_t rowUbound, int64_t columnUbound);

    GridCell Get(int64_t row, int64_t column) const;
    void Set(int64_t row, int64_t column, const GridCell &cell);
    bool IsNull(int64_t row, int64_t column) const;
    // The cell's text: a text's bytes without a copy (valid until the row changes), a number's
    // made in the CellBytes.
    CellBytes Bytes(int64_t row, int64_t column) const;
    const GridRow &Row(int64_t row) const;

    // Appends rows built elsewhere (a load's batches); they are moved out of `rows`.
    void AppendRows(std::vector<GridRow>::iterator first, std::vector<GridRow>::iterator last);
    // An empty row at `row` (0 to RowCount()); the rows from there move down one place.
    void InsertRow(int64_t row);
    // Removes one row; the rows after it move up.
    void RemoveRow(int64_t row);
    // Removes every listed row (any order, repeats allowed) in one pass over the array.
    void RemoveRows(const std::vector<int64_t> &rows);
    // Moves the slot `from` of every row to `to`; the slots between shift by one place.
    void MoveColumn(int64_t from, int64_t to);
    // Puts the rows in a new order: new row i is the old row order[i]. `order` must be a
    // permutation of 0..RowCount()-1.
    void PermuteRows(const std::vector<int64_t> &order);
    // The same cells with the rows in that order, as a new array (made on a sort's thread); this
    // array is left as it was.
    GridCellArray Permuted(const std::vector<int64_t> &order) const;
    // The same cells with the listed rows first, in that order, then every other row as it stood,
    // as a new array (a sort's first screen); this array is left as it was. The rows must be
    // distinct.
    GridCellArray WithRowsFirst(const std::vector<int64_t> &leading) const;
    // The same cells without the listed rows (any order, repeats allowed), as a new array (made
    // on a deletion's thread); this array is left as it was.
    GridCellArray Without(const std::vector<int64_t> &rows) const;
    // The same cells with `column` rewritten in the rows `rewrite` gives a new cell for (it is
    // asked with each row's number and that row's old cell), as a new array of freshly packed
    // rows (made on a change's thread); the other rows are shared, this array left as it was.
    // A large array is repacked on several threads at once: `rewrite` must allow that.
    using CellRewrite = std::function<std::optional<GridCell>(int64_t row, QByteArrayView old, bool oldIsNull)>;
    GridCellArray Rewritten(int64_t column, const CellRewrite &rewrite) const;
    // The listed rows alone with `column` rewritten where `rewrite` gives a new cell, freshly
    // packed, one for each listed row in its order (an empty row where it gives none): a change
    // of some rows costs those rows, whatever the grid's size. This array is left as it was.
    std::vector<GridRow> RewrittenRows(int64_t column, const std::vector<int64_t> &rows,
                                       const CellRewrite &rewrite) const;
    // Puts `replacements[i]` in place of row `rows[i]` wherever the replacement is not an empty
    // row; the replaced rows are let go. Both lists are taken as RewrittenRows gives them.
    void PutRows(const std::vector<int64_t> &rows, std::vector<GridRow> &&replacements);
    // Takes the rows of `other` (same slots) in place of its own, at no cost: the old rows are let
    // go as Clear lets them go.
    void TakeRows(GridCellArray &&other);
    // Gives back every row's memory at once (on a thread of its own for a large grid).
    void Clear();
    // Counts the changes: any operation that writes a cell or moves, adds or removes rows
    // changes it, so that work done on a copy can tell whether it still fits.
    uint64_t Version() const { return version_; }

private:
    using Rows = platform::BlockArray<GridRow>;
    void check(int64_t row, int64_t column) const;
    // A row to read: every few thousand rows a thread reads, the watcher of the rows' file is told
    // (platform/SpilledBlocks), so that it looks whether their pages grew.
    const GridRow &read(int64_t row) const;
    void checkPermutation(const std::vector<int64_t> &order) const;
    // The rows, made this array's own first when a copy still shares them.
    Rows &writable();
    // A new array of this one's rows, as many, placed by `fill(first, last, target)` (on several
    // threads, a share each), each row's block gaining its references.
    GridCellArray gathered(const std::function<void(size_t, size_t, Rows &)> &fill) const;

    // In large-page blocks, not one array: a table arriving row by row never moves all its rows
    // to a larger array at once, and its fresh memory is faulted in by the large page (on a large
    // table, the user-interface thread would stop for either). Shared with copies; never null.
    std::shared_ptr<Rows> rows_;
    int64_t slots_ = 0;
    uint64_t version_ = 0;
};

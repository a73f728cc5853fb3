#pragma once
// The grid's values: a two-dimensional array of cells, first index the row, second the column
// slot. Rows count from 0 to RowCount() - 1, slots from 0 to ColumnUbound(). Each row is one
// packed block (GridRow), so a large table costs about its text, and moving, inserting and
// removing rows and sorting move whole rows at once. Slots a row never had read as empty
// texts: widening the array costs nothing.
//
// Every index outside the array raises OutOfBoundsException and changes nothing.
#include "grid/GridRow.h"

#include <cstdint>
#include <deque>
#include <vector>

class GridCellArray {
public:
    int64_t RowCount() const { return int64_t(rows_.size()); }
    int64_t RowUbound() const { return RowCount() - 1; }
    int64_t ColumnUbound() const { return slots_ - 1; }

    // Resizes to rows 0..rowUbound and slots 0..columnUbound; a cell whose row and slot both
    // remain keeps its value, new cells are empty texts.
    void Redim(int64_t rowUbound, int64_t columnUbound);

    GridCell Get(int64_t row, int64_t column) const;
    void Set(int64_t row, int64_t column, const GridCell &cell);
    bool IsNull(int64_t row, int64_t column) const;
    // The cell's bytes without a copy; valid until the row changes.
    QByteArrayView Bytes(int64_t row, int64_t column) const;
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
    // Gives back every row's memory at once (on a thread of its own for a large grid).
    void Clear();
    // Counts the changes: any operation that writes a cell or moves, adds or removes rows
    // changes it, so that work done on a copy can tell whether it still fits.
    uint64_t Version() const { return version_; }

private:
    void check(int64_t row, int64_t column) const;

    // In blocks, not one array: a table arriving row by row never moves all its rows to a larger
    // array at once (on a large table, the user-interface thread would stop for that).
    std::deque<GridRow> rows_;
    int64_t slots_ = 0;
    uint64_t version_ = 0;
};

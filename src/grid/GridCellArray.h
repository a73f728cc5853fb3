#pragma once
// The grid's values: a two-dimensional array of cells, first index the row, second the column
// slot. Rows count from 0 to RowCount() - 1, slots from 0 to ColumnUbound(). The cells are
// stored row after row in one block, so moving, inserting and removing rows and sorting
// move whole rows at once.
//
// Every index outside the array raises OutOfBoundsException and changes nothing.
#include "grid/GridCell.h"

#include <cstdint>
#include <vector>

class GridCellArray {
public:
    int64_t RowCount() const { return rows_; }
    int64_t RowUbound() const { return rows_ - 1; }
    int64_t ColumnUbound() const { return slots_ - 1; }

    // Resizes to rows 0..rowUbound and slots 0..columnUbound; a cell whose row and slot both
    // remain keeps its value, new cells are empty texts.
    void Redim(int64_t rowUbound, int64_t columnUbound);

    GridCell &at(int64_t row, int64_t column);
    const GridCell &at(int64_t row, int64_t column) const;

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

private:
    size_t offset(int64_t row, int64_t column) const;

    std::vector<GridCell> cells_;
    int64_t rows_ = 0;
    int64_t slots_ = 0;
};

#pragma once
// A content column declared without a type is drawn as its first value that is not NULL says,
// by the one rule every page draws its columns by (platform::FieldTypes::alignsRight): a
// column of integers from the right, as the SQL and Views pages draw the same column. The
// column model knows no values; the first rows of each load decide.
#include "grid/GridRow.h"

#include <cstdint>
#include <vector>

class GridCellArray;
class listboxcanvasClass;

class UntypedColumnAlignment {
public:
    // The grid's columns declared without a type wait for their first value.
    void start(const listboxcanvasClass &grid);
    // The grid's rows from `firstRow` on have arrived: each waiting column that has a value in
    // them takes its alignment from the first. True when one changed.
    bool follow(listboxcanvasClass &grid, int64_t firstRow);
    // The type of the column's first value that is not NULL, from `firstRow` on (Null when
    // there is none): what decides such a column, for its alignment and for its sum.
    static GridRow::Type firstValueType(const GridCellArray &cells, int64_t column, int64_t firstRow = 0);

private:
    std::vector<int64_t> waiting_;
};

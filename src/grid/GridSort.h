#pragma once
// The order in which the grid's rows sort by one column: ascending or descending, as text
// (letter case ignored) or by numeric value (the number at the start of the text, 0 when
// there is none). Rows with equal values keep their order. NULL sorts as its marker text.
//
// Each value's key is made once, then the keys are sorted: O(n log n) for n rows.
#include <cstdint>
#include <vector>

class CellCodec;
class GridCellArray;

namespace GridSort {

// New row i is old row result[i]. A column outside the array raises OutOfBoundsException
// (when there are rows).
std::vector<int64_t> rowOrder(const GridCellArray &cells, int64_t column, bool numeric, bool descending,
                              const CellCodec &codec);

} // namespace GridSort

#pragma once
// The order in which the grid's rows sort by one column: ascending or descending, as text
// (letter case ignored) or by numeric value (the number at the start of the text, 0 when
// there is none). Rows with equal values keep their order. NULL comes before every value
// ascending and after every value descending, as SQLite's ORDER BY puts it.
//
// Each value's key is made once, then the keys are sorted: O(n log n) for n rows.
#include "grid/CellCodec.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

class GridCellArray;
class QObject;

namespace GridSort {

// New row i is old row result[i]. A column outside the array raises OutOfBoundsException
// (when there are rows).
// Among the values a NULL cell reads as `nullText`; the NULL cells then go to their end.
std::vector<int64_t> rowOrder(const GridCellArray &cells, int64_t column, bool numeric, bool descending,
                              const CellCodec &codec, const QString &nullText = CellCodec::nullMarker());

// What a sort on its own thread hands back: the rows in their new order, that order, and the
// version of the rows it sorted (a list whose rows changed meanwhile drops the result).
struct SortedRows {
    GridCellArray &rows;
    const std::vector<int64_t> &order;
    uint64_t version;
};

// Sorts a snapshot of `cells` (shared, not copied) on a thread of its own, so that the window
// keeps answering: the keys, the order and the rows in that order are made there. `arrived`
// runs on the user-interface thread while `receiver` exists; the rows it does not take are let
// go on a thread too, so nothing there grows with the rows.
void inBackground(const GridCellArray &cells, int64_t column, bool numeric, bool descending, const CellCodec &codec,
                  const QString &nullText, QObject *receiver, std::function<void(SortedRows &)> arrived);

} // namespace GridSort

#pragma once
// The order of texts whose keys tie (TextSortKey: their eight bytes alike and more after them),
// found as a sort by keys alone leaves them: each run of tied rows gets keys of its next eight
// bytes, read once from its rows, and is put in order by them; the runs those leave tied go on
// the same way, eight bytes further each time. A comparison never reads a row: texts that begin
// alike (`name1000000`..., `note number N`) cost a pass over their rows for every eight bytes
// they share, in row order, each stretch of the rows' file let go once read (RowPages), so the
// sort holds its keys and its order, never the rows. Runs are put in order on several threads.
#include "grid/TextSortKey.h"

#include <cstddef>
#include <cstdint>

class GridCellArray;

namespace GridSort::TextTies {

// Marks a row of an order whose key ties with the one before it.
constexpr uint32_t kTiedBit = 0x80000000u;

// What the texts are read from and how they compare.
struct Source {
    const GridCellArray *cells;
    int64_t column;
    int64_t keptBytesFrom;
    Collation collation;
    bool descending;
};

// Puts the tied runs of `order` (rows sorted by their first keys, each marked kTiedBit where it
// ties with the row before) in order; no row is left marked.
void order(uint32_t *order, size_t count, const Source &source);

} // namespace GridSort::TextTies

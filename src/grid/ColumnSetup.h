#pragma once
// Column widths from a grid's width list: a comma list with one entry per column, each a
// pixel width ("42"), a share ("3*") or "*" (a share of 1). Shares divide what the fixed
// widths leave of the grid's width, in whole pixels; the last column takes whatever is left,
// so the widths always add up to the grid's width.
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace ColumnSetup {

// One width per column, 0 to columnCount - 1; no widths at all (an empty result) when the
// list has no entries. A list whose shares add up to 0 gives its share columns width 0.
std::vector<int64_t> columnWidths(const QString &columnwidths, int64_t columnCount, int64_t gridWidth);

} // namespace ColumnSetup

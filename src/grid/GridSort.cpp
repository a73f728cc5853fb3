#include "grid/GridSort.h"

#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "platform/Text.h"

#include <algorithm>

namespace GridSort {

namespace {

struct NumericKey {
    double value;
    int64_t row;
};

// The folded text with its first four UTF-16 units packed into one number, so that most
// comparisons never touch the text itself.
struct TextKey {
    uint64_t prefix;
    QString folded;
    int64_t row;
};

uint64_t prefixOf(const QString &folded)
{
    uint64_t prefix = 0;
    for (int i = 0; i < 4; ++i)
        prefix = (prefix << 16) | (i < folded.size() ? folded.at(i).unicode() : 0u);
    return prefix;
}

// Negative, zero or positive as a sorts before, with or after b.
int compareText(const TextKey &a, const TextKey &b)
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1;
    return QString::compare(a.folded, b.folded, Qt::CaseSensitive);
}

QString textOf(const GridCellArray &cells, int64_t row, int64_t column, const CellCodec &codec)
{
    return cells.IsNull(row, column) ? CellCodec::nullMarker() : codec.text(cells.Bytes(row, column));
}

std::vector<int64_t> rowsOf(const auto &keys)
{
    std::vector<int64_t> order;
    order.reserve(keys.size());
    for (const auto &key : keys)
        order.push_back(key.row);
    return order;
}

std::vector<int64_t> numericOrder(const GridCellArray &cells, int64_t column, bool descending, const CellCodec &codec)
{
    std::vector<NumericKey> keys;
    keys.reserve(size_t(cells.RowCount()));
    for (int64_t r = 0; r < cells.RowCount(); ++r)
        keys.push_back({platform::Val(textOf(cells, r, column, codec)), r});
    std::stable_sort(keys.begin(), keys.end(), [descending](const NumericKey &a, const NumericKey &b) {
        return descending ? a.value > b.value : a.value < b.value;
    });
    return rowsOf(keys);
}

std::vector<int64_t> textOrder(const GridCellArray &cells, int64_t column, bool descending, const CellCodec &codec)
{
    std::vector<TextKey> keys;
    keys.reserve(size_t(cells.RowCount()));
    for (int64_t r = 0; r < cells.RowCount(); ++r) {
        QString folded = textOf(cells, r, column, codec).toCaseFolded();
        keys.push_back({prefixOf(folded), std::move(folded), r});
    }
    std::stable_sort(keys.begin(), keys.end(), [descending](const TextKey &a, const TextKey &b) {
        const int c = compareText(a, b);
        return descending ? c > 0 : c < 0;
    });
    return rowsOf(keys);
}

} // namespace

std::vector<int64_t> rowOrder(const GridCellArray &cells, int64_t column, bool numeric, bool descending,
                              const CellCodec &codec)
{
    return numeric ? numericOrder(cells, column, descending, codec) : textOrder(cells, column, descending, codec);
}

} // namespace GridSort

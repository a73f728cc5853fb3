#include "grid/GridSort.h"

#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "platform/BackgroundResult.h"
#include "platform/Text.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <exception>
#include <memory>

namespace GridSort {

namespace {

struct NumericKey {
    double value;
    int64_t row;
};

// A row's folded text: its first eight UTF-16 units packed into two numbers, so that most
// comparisons never touch the text itself, and where the whole text lies in one shared buffer
// (one buffer, not a string per row: a million small allocations and their scattered memory
// would cost more than the sort).
struct TextKey {
    uint64_t high;
    uint64_t low;
    uint64_t at;
    uint32_t length;
    uint32_t row; // a grid holds far fewer rows than this counts
};

// The folded texts of every key, one after another.
class FoldedTexts {
public:
    explicit FoldedTexts(size_t rows) { units_.reserve(rows * 12); }

    // Appends the folded text of one cell; ASCII text in UTF-8 is folded as it is copied.
    TextKey add(const GridCellArray &cells, int64_t row, int64_t column, const CellCodec &codec,
                const QString &nullText)
    {
        const size_t at = units_.size();
        if (!appendAscii(cells, row, column, codec)) {
            units_.resize(at);
            const QString folded =
                (cells.IsNull(row, column) ? nullText : codec.text(cells.Bytes(row, column))).toCaseFolded();
            units_.insert(units_.end(), folded.utf16(), folded.utf16() + folded.size());
        }
        const QStringView text = view(at, uint32_t(units_.size() - at));
        return {packed(text, 0), packed(text, 4), uint64_t(at), uint32_t(text.size()), uint32_t(row)};
    }
    QStringView view(uint64_t at, uint32_t length) const { return {units_.data() + at, qsizetype(length)}; }

private:
    bool appendAscii(const GridCellArray &cells, int64_t row, int64_t column, const CellCodec &codec)
    {
        if (!codec.isUtf8() || cells.IsNull(row, column))
            return false;
        for (const char c : cells.Bytes(row, column)) {
            const auto unit = static_cast<unsigned char>(c);
            if (unit >= 0x80)
                return false;
            units_.push_back(char16_t(unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit));
        }
        return true;
    }
    static uint64_t packed(QStringView text, qsizetype first)
    {
        uint64_t prefix = 0;
        for (qsizetype i = first; i < first + 4; ++i)
            prefix = (prefix << 16) | (i < text.size() ? text.at(i).unicode() : 0u);
        return prefix;
    }

    std::vector<char16_t> units_;
};

QString textOf(const GridCellArray &cells, int64_t row, int64_t column, const CellCodec &codec, const QString &nullText)
{
    return cells.IsNull(row, column) ? nullText : codec.text(cells.Bytes(row, column));
}

std::vector<int64_t> rowsOf(const auto &keys)
{
    std::vector<int64_t> order;
    order.reserve(keys.size());
    for (const auto &key : keys)
        order.push_back(key.row);
    return order;
}

std::vector<int64_t> numericOrder(const GridCellArray &cells, int64_t column, bool descending, const CellCodec &codec,
                                  const QString &nullText)
{
    std::vector<NumericKey> keys;
    keys.reserve(size_t(cells.RowCount()));
    for (int64_t r = 0; r < cells.RowCount(); ++r)
        keys.push_back({platform::Val(textOf(cells, r, column, codec, nullText)), r});
    std::stable_sort(keys.begin(), keys.end(), [descending](const NumericKey &a, const NumericKey &b) {
        return descending ? a.value > b.value : a.value < b.value;
    });
    return rowsOf(keys);
}

// Equal texts keep their rows' order, in either direction.
std::vector<int64_t> textOrder(const GridCellArray &cells, int64_t column, bool descending, const CellCodec &codec,
                               const QString &nullText)
{
    FoldedTexts texts(size_t(cells.RowCount()));
    std::vector<TextKey> keys;
    keys.reserve(size_t(cells.RowCount()));
    for (int64_t r = 0; r < cells.RowCount(); ++r)
        keys.push_back(texts.add(cells, r, column, codec, nullText));
    const auto compare = [&texts](const TextKey &a, const TextKey &b) {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        if (a.length <= 8 && b.length <= 8)
            return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
        return texts.view(a.at, a.length).compare(texts.view(b.at, b.length), Qt::CaseSensitive);
    };
    std::sort(keys.begin(), keys.end(), [&compare, descending](const TextKey &a, const TextKey &b) {
        const int c = compare(a, b);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.row < b.row;
    });
    return rowsOf(keys);
}

} // namespace

std::vector<int64_t> rowOrder(const GridCellArray &cells, int64_t column, bool numeric, bool descending,
                              const CellCodec &codec, const QString &nullText)
{
    std::vector<int64_t> order = numeric ? numericOrder(cells, column, descending, codec, nullText)
                                         : textOrder(cells, column, descending, codec, nullText);
    // NULL is no value: it stands before every value ascending and after them descending, as
    // SQLite's ORDER BY puts it, never among the texts it would read as.
    std::stable_partition(order.begin(), order.end(), [&cells, column, descending](int64_t row) {
        return cells.IsNull(row, column) != descending;
    });
    return order;
}

void inBackground(const GridCellArray &cells, int64_t column, bool numeric, bool descending, const CellCodec &codec,
                  const QString &nullText, QObject *receiver, std::function<void(SortedRows &)> arrived)
{
    struct Sorted {
        GridCellArray rows;
        std::vector<int64_t> order;
        uint64_t version = 0;
    };
    platform::runInBackground(
        receiver,
        [rows = std::make_shared<const GridCellArray>(cells), column, numeric, descending, codec, nullText] {
            Sorted sorted;
            sorted.version = rows->Version();
            try {
                sorted.order = rowOrder(*rows, column, numeric, descending, codec, nullText);
                sorted.rows = rows->Permuted(sorted.order);
            } catch (const std::exception &e) {
                qWarning() << "QuorSQLite sort failed:" << e.what();
            }
            return sorted;
        },
        // Rows not taken are let go by their storage, on a thread of its own.
        [arrived = std::move(arrived)](Sorted &sorted) {
            SortedRows result{sorted.rows, sorted.order, sorted.version};
            arrived(result);
        });
}

} // namespace GridSort

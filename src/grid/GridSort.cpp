#include "grid/GridSort.h"

#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "grid/ParallelShares.h"
#include "platform/BackgroundResult.h"
#include "platform/Text.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>

namespace GridSort {

namespace {

struct NumericKey {
    double value;
    int64_t row;
};

// A text cell's key: its first eight bytes in the collation's form, packed so that comparing the
// numbers compares them, and where its bytes lie in the rows (the snapshot keeps them there), so
// that most comparisons never touch the text and the keys add no copy of it.
struct TextKey {
    uint64_t prefix;
    const char *at;
    uint32_t length;
    uint32_t row; // a grid holds far fewer rows than this counts
};

unsigned char folded(char c, Collation collation)
{
    const auto unit = static_cast<unsigned char>(c);
    return collation == Collation::NoCase && unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit;
}

TextKey textKey(const CellBytes &bytes, int64_t row, Collation collation)
{
    qsizetype length = bytes.size();
    if (collation == Collation::RTrim)
        while (length > 0 && bytes.data()[length - 1] == ' ')
            --length;
    uint64_t prefix = 0;
    for (qsizetype i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < length ? folded(bytes.data()[i], collation) : 0u);
    return {prefix, bytes.data(), uint32_t(length), uint32_t(row)};
}

// As SQLite's BINARY, NOCASE (ASCII letters only) and RTRIM compare two texts: byte by byte,
// the shorter first when one begins the other.
int compareTexts(const TextKey &a, const TextKey &b, Collation collation)
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1;
    const uint32_t common = std::min(a.length, b.length);
    if (common > 8) {
        if (collation == Collation::NoCase) {
            for (uint32_t i = 8; i < common; ++i)
                if (const int d = int(folded(a.at[i], collation)) - int(folded(b.at[i], collation)))
                    return d;
        } else if (const int d = std::memcmp(a.at + 8, b.at + 8, common - 8)) {
            return d;
        }
    }
    return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
}

// Sorts on several threads when there are many keys: each sorts a share, then the shares are
// merged pairwise, each merge on a thread of its own.
template <class Key, class Less> void sortKeys(std::vector<Key> &keys, Less less)
{
    constexpr size_t kShareRows = 65536;
    const size_t shares = ParallelShares::sharesFor(keys.size(), kShareRows);
    if (shares < 2) {
        std::sort(keys.begin(), keys.end(), less);
        return;
    }
    std::vector<size_t> bounds;
    for (size_t s = 0; s <= shares; ++s)
        bounds.push_back(keys.size() * s / shares);
    {
        std::vector<std::jthread> workers;
        for (size_t s = 0; s < shares; ++s)
            workers.emplace_back([&, s] { std::sort(keys.begin() + bounds[s], keys.begin() + bounds[s + 1], less); });
    }
    while (bounds.size() > 2) {
        std::vector<size_t> merged;
        std::vector<std::jthread> workers;
        for (size_t s = 0; s + 2 < bounds.size(); s += 2) {
            merged.push_back(bounds[s]);
            workers.emplace_back([&, s] {
                std::inplace_merge(keys.begin() + bounds[s], keys.begin() + bounds[s + 1], keys.begin() + bounds[s + 2],
                                   less);
            });
        }
        if (bounds.size() % 2 == 0) // an odd share out waits for the next round
            merged.push_back(bounds[bounds.size() - 2]);
        merged.push_back(bounds.back());
        workers.clear();
        bounds.swap(merged);
    }
}

void appendRows(std::vector<int64_t> &order, const auto &keys, bool reversed)
{
    if (reversed)
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            order.push_back(key->row);
    else
        for (const auto &key : keys)
            order.push_back(key.row);
}

// Numbers by their value; equal ones keep their rows' order, in either direction.
void sortNumbers(std::vector<NumericKey> &keys, bool descending)
{
    sortKeys(keys, [descending](const NumericKey &a, const NumericKey &b) {
        if (a.value != b.value)
            return descending ? a.value > b.value : a.value < b.value;
        return a.row < b.row;
    });
}

double numberOf(const GridRow &row, int64_t column)
{
    return row.TypeOf(column) == GridRow::Type::Integer ? double(row.Integer(column)) : row.Real(column);
}

// One share of the rows, read on a thread of its own: its cells' keys, kind by kind.
struct Share {
    std::vector<NumericKey> numbers;
    std::vector<TextKey> texts;
    std::vector<int64_t> nulls;
};

template <class Key> std::vector<Key> joined(std::vector<Share> &shares, std::vector<Key> Share::*keys)
{
    if (shares.size() == 1)
        return std::move(shares[0].*keys);
    size_t count = 0;
    for (const Share &share : shares)
        count += (share.*keys).size();
    std::vector<Key> all;
    all.reserve(count);
    for (Share &share : shares) {
        all.insert(all.end(), (share.*keys).begin(), (share.*keys).end());
        std::vector<Key>().swap(share.*keys);
    }
    return all;
}

// Every row's key, the shares of a large table read on several threads; each kind's keys in
// row order.
std::vector<Share> keysOf(const GridCellArray &cells, int64_t column, bool numeric, const CellCodec &codec,
                          Collation collation)
{
    const auto rows = size_t(cells.RowCount());
    std::vector<Share> shares(ParallelShares::sharesFor(rows, 65536));
    ParallelShares::forShares(rows, shares.size(), [&](size_t first, size_t last, size_t s) {
        Share &share = shares[s];
        if (numeric)
            share.numbers.reserve(last - first);
        else
            share.texts.reserve(last - first);
        for (size_t r = first; r < last; ++r) {
            const GridRow &row = cells.Row(int64_t(r));
            const GridRow::Type type = row.TypeOf(column);
            if (type == GridRow::Type::Null)
                share.nulls.push_back(int64_t(r));
            else if (type != GridRow::Type::Text)
                share.numbers.push_back({numberOf(row, column), int64_t(r)});
            else if (numeric)
                share.numbers.push_back({platform::Val(codec.text(row.Bytes(column))), int64_t(r)});
            else
                share.texts.push_back(textKey(row.Bytes(column), int64_t(r), collation));
        }
    });
    return shares;
}

// As ORDER BY puts them: a text column's numbers first, by value, then its texts in the
// column's collation; a numeric column's values all by number. Equal ones keep their rows'
// order, in either direction. NULL stands before every value ascending and after them
// descending.
std::vector<int64_t> sortedRows(const GridCellArray &cells, int64_t column, bool numeric, bool descending,
                                const CellCodec &codec, Collation collation)
{
    std::vector<Share> shares = keysOf(cells, column, numeric, codec, collation);
    std::vector<NumericKey> numbers = joined(shares, &Share::numbers);
    std::vector<TextKey> texts = joined(shares, &Share::texts);
    const std::vector<int64_t> nulls = joined(shares, &Share::nulls);
    sortNumbers(numbers, descending);
    sortKeys(texts, [collation, descending](const TextKey &a, const TextKey &b) {
        const int c = compareTexts(a, b, collation);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.row < b.row;
    });
    std::vector<int64_t> order;
    order.reserve(size_t(cells.RowCount()));
    if (!descending) {
        order.insert(order.end(), nulls.begin(), nulls.end());
        appendRows(order, numbers, false);
    }
    appendRows(order, texts, false);
    if (descending) {
        appendRows(order, numbers, false);
        order.insert(order.end(), nulls.begin(), nulls.end());
    }
    return order;
}

} // namespace

Collation collationNamed(const QString &name)
{
    if (name.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0)
        return Collation::NoCase;
    if (name.compare(QLatin1String("RTRIM"), Qt::CaseInsensitive) == 0)
        return Collation::RTrim;
    return Collation::Binary;
}

std::vector<int64_t> rowOrder(const GridCellArray &cells, int64_t column, bool numeric, bool descending,
                              const CellCodec &codec, const QString &, Collation collation, int64_t keptAtEnd)
{
    if (cells.RowCount() > 0)
        (void)cells.IsNull(0, column); // a column outside the array raises here
    std::vector<int64_t> order = sortedRows(cells, column, numeric, descending, codec, collation);
    const int64_t kept = std::clamp<int64_t>(keptAtEnd, 0, cells.RowCount());
    if (kept > 0) {
        const int64_t first = cells.RowCount() - kept;
        std::erase_if(order, [first](int64_t row) { return row >= first; });
        for (int64_t row = first; row < cells.RowCount(); ++row)
            order.push_back(row);
    }
    return order;
}

void inBackground(const GridCellArray &cells, int64_t column, bool numeric, bool descending, const CellCodec &codec,
                  const QString &nullText, QObject *receiver, std::function<void(SortedRows &)> arrived,
                  Collation collation, int64_t keptAtEnd)
{
    struct Sorted {
        GridCellArray rows;
        std::vector<int64_t> order;
        uint64_t version = 0;
    };
    platform::runInBackground(
        receiver,
        [rows = std::make_shared<const GridCellArray>(cells), column, numeric, descending, codec, nullText, collation,
         keptAtEnd] {
            Sorted sorted;
            sorted.version = rows->Version();
            try {
                sorted.order = rowOrder(*rows, column, numeric, descending, codec, nullText, collation, keptAtEnd);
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

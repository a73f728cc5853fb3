#include "grid/GridSort.h"

#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "grid/ParallelShares.h"
#include "platform/BackgroundResult.h"
#include "platform/Text.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QPointer>

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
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

constexpr size_t kShareRows = 65536;

// Runs every task on a thread of its own; all have ended when it returns.
void runTogether(std::vector<std::function<void()>> &tasks)
{
    std::vector<std::jthread> workers;
    for (auto &task : tasks)
        workers.emplace_back(std::move(task));
}

// How many of the first `k` keys of the merge of a and b come from a (a total order: no ties).
template <class Key, class Less>
size_t takenFromFirst(const Key *a, size_t na, const Key *b, size_t nb, size_t k, const Less &less)
{
    size_t low = k > nb ? k - nb : 0;
    size_t high = std::min(k, na);
    while (low < high) {
        const size_t i = low + (high - low) / 2;
        if (less(b[k - i - 1], a[i]))
            high = i;
        else
            low = i + 1;
    }
    return low;
}

// Sorts on several threads when there are many keys: each sorts a share, then the shares are
// merged pairwise into a second buffer and back, each merge cut into pieces that run on threads
// of their own, so every round keeps every thread busy.
template <class Key, class Less> void sortKeys(std::vector<Key> &keys, Less less)
{
    const size_t shares = ParallelShares::sharesFor(keys.size(), kShareRows);
    if (shares < 2) {
        std::sort(keys.begin(), keys.end(), less);
        return;
    }
    std::vector<size_t> bounds;
    for (size_t s = 0; s <= shares; ++s)
        bounds.push_back(keys.size() * s / shares);
    ParallelShares::forShares(shares, shares, [&](size_t s, size_t, size_t) {
        std::sort(keys.begin() + ptrdiff_t(bounds[s]), keys.begin() + ptrdiff_t(bounds[s + 1]), less);
    });
    std::vector<Key> other(keys.size());
    Key *from = keys.data();
    Key *to = other.data();
    while (bounds.size() > 2) {
        std::vector<size_t> merged;
        std::vector<std::function<void()>> tasks;
        const size_t pieces = std::max<size_t>(1, shares / ((bounds.size() - 1) / 2));
        for (size_t s = 0; s + 2 < bounds.size(); s += 2) {
            merged.push_back(bounds[s]);
            const Key *a = from + bounds[s];
            const Key *b = from + bounds[s + 1];
            const size_t na = bounds[s + 1] - bounds[s];
            const size_t nb = bounds[s + 2] - bounds[s + 1];
            Key *out = to + bounds[s];
            for (size_t p = 0; p < pieces; ++p) {
                const size_t first = (na + nb) * p / pieces;
                const size_t last = (na + nb) * (p + 1) / pieces;
                tasks.emplace_back([=, &less] {
                    const size_t i = takenFromFirst(a, na, b, nb, first, less);
                    const size_t j = takenFromFirst(a, na, b, nb, last, less);
                    std::merge(a + i, a + j, b + (first - i), b + (last - j), out + first, less);
                });
            }
        }
        if (bounds.size() % 2 == 0) { // an odd share out is carried to the next round
            const size_t odd = bounds[bounds.size() - 2];
            merged.push_back(odd);
            tasks.emplace_back([=] { std::copy(from + odd, from + bounds.back(), to + odd); });
        }
        merged.push_back(bounds.back());
        runTogether(tasks);
        std::swap(from, to);
        bounds.swap(merged);
    }
    if (from != keys.data())
        keys.swap(other);
}

void appendRows(std::vector<int64_t> &order, const auto &keys)
{
    for (const auto &key : keys)
        order.push_back(key.row);
}

// Numbers by their value, texts in the collation; equal ones keep their rows' order, in either
// direction (the row breaks every tie, so any arrangement of the keys sorts to one order).
struct NumberLess {
    bool descending;
    bool operator()(const NumericKey &a, const NumericKey &b) const
    {
        if (a.value != b.value)
            return descending ? a.value > b.value : a.value < b.value;
        return a.row < b.row;
    }
};

struct TextLess {
    Collation collation;
    bool descending;
    bool operator()(const TextKey &a, const TextKey &b) const
    {
        const int c = compareTexts(a, b, collation);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.row < b.row;
    }
};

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

// One kind's keys of every share, in share order; copied on several threads.
template <class Key> std::vector<Key> joined(std::vector<Share> &shares, std::vector<Key> Share::*keys)
{
    if (shares.size() == 1)
        return std::move(shares[0].*keys);
    std::vector<size_t> offsets{0};
    for (const Share &share : shares)
        offsets.push_back(offsets.back() + (share.*keys).size());
    std::vector<Key> all(offsets.back());
    ParallelShares::forShares(shares.size(), shares.size(), [&](size_t s, size_t, size_t) {
        std::copy((shares[s].*keys).begin(), (shares[s].*keys).end(), all.begin() + ptrdiff_t(offsets[s]));
        std::vector<Key>().swap(shares[s].*keys);
    });
    return all;
}

// The first `count` keys of one kind in order (fewer when there are fewer): each share's first
// ones are found on a thread of its own, then the first of those. The shares' keys are left in
// another arrangement.
template <class Key, class Less>
std::vector<Key> firstKeys(std::vector<Share> &shares, std::vector<Key> Share::*keys, size_t count, Less less)
{
    const auto firstOf = [count](std::vector<Key> &of) { return of.begin() + ptrdiff_t(std::min(count, of.size())); };
    ParallelShares::forShares(shares.size(), shares.size(), [&](size_t s, size_t, size_t) {
        std::vector<Key> &of = shares[s].*keys;
        std::partial_sort(of.begin(), firstOf(of), of.end(), less);
    });
    std::vector<Key> candidates;
    for (Share &share : shares)
        candidates.insert(candidates.end(), (share.*keys).begin(), firstOf(share.*keys));
    std::partial_sort(candidates.begin(), firstOf(candidates), candidates.end(), less);
    candidates.resize(std::min(count, candidates.size()));
    return candidates;
}

// Every sorted row's key, made once: the shares of a large table are read on several threads;
// each kind's keys in row order. The last `keptAtEnd` rows (a total's) have none.
class Keys {
public:
    Keys(const GridCellArray &cells, const Request &request, const CellCodec &codec)
        : request_(request), rows_(cells.RowCount()), sorted_(rows_ - std::clamp<int64_t>(request.keptAtEnd, 0, rows_))
    {
        if (rows_ > 0)
            (void)cells.IsNull(0, request.column); // a column outside the array raises here
        shares_.resize(ParallelShares::sharesFor(size_t(sorted_), kShareRows));
        ParallelShares::forShares(size_t(sorted_), shares_.size(), [&](size_t first, size_t last, size_t s) {
            read(cells, codec, first, last, shares_[s]);
        });
    }

    // The first `count` rows of the order, found without ordering the rest (before all()):
    // ascending NULLs (in row order), then numbers, then texts; descending the other way round.
    std::vector<int64_t> leading(size_t count)
    {
        std::vector<int64_t> order;
        const auto take = [&](auto keys, auto less) {
            for (const auto &key : firstKeys(shares_, keys, count - std::min(count, order.size()), less))
                order.push_back(key.row);
        };
        const auto takeNulls = [&] {
            for (const Share &share : shares_)
                for (auto row = share.nulls.begin(); row != share.nulls.end() && order.size() < count; ++row)
                    order.push_back(*row);
        };
        if (!request_.descending) {
            takeNulls();
            take(&Share::numbers, numberLess());
        }
        take(&Share::texts, textLess());
        if (request_.descending) {
            take(&Share::numbers, numberLess());
            takeNulls();
        }
        return order;
    }

    // The whole order; a total's rows after the others, as they were.
    std::vector<int64_t> all()
    {
        numbers_ = joined(shares_, &Share::numbers);
        texts_ = joined(shares_, &Share::texts);
        nulls_ = joined(shares_, &Share::nulls);
        sortKeys(numbers_, numberLess());
        sortKeys(texts_, textLess());
        std::vector<int64_t> order;
        order.reserve(size_t(rows_));
        if (!request_.descending) {
            order.insert(order.end(), nulls_.begin(), nulls_.end());
            appendRows(order, numbers_);
        }
        appendRows(order, texts_);
        if (request_.descending) {
            appendRows(order, numbers_);
            order.insert(order.end(), nulls_.begin(), nulls_.end());
        }
        for (int64_t row = sorted_; row < rows_; ++row)
            order.push_back(row);
        return order;
    }

    int64_t rows() const { return rows_; }

private:
    NumberLess numberLess() const { return {request_.descending}; }
    TextLess textLess() const { return {request_.collation, request_.descending}; }

    void read(const GridCellArray &cells, const CellCodec &codec, size_t first, size_t last, Share &share) const
    {
        const int64_t column = request_.column;
        if (request_.numeric)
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
            else if (request_.numeric)
                share.numbers.push_back({platform::Val(codec.text(row.Bytes(column))), int64_t(r)});
            else
                share.texts.push_back(textKey(row.Bytes(column), int64_t(r), request_.collation));
        }
    }

    Request request_;
    int64_t rows_;
    int64_t sorted_;
    std::vector<Share> shares_; // as read; joined by kind for the whole order
    std::vector<NumericKey> numbers_;
    std::vector<TextKey> texts_;
    std::vector<int64_t> nulls_;
};

// The rows `leading` names first, in that order, then every other row as it stood.
std::vector<int64_t> leadingThenTheRest(const std::vector<int64_t> &leading, int64_t rows)
{
    std::vector<char> placed(size_t(rows), 0);
    std::vector<int64_t> order(leading);
    order.reserve(size_t(rows));
    for (int64_t row : leading)
        placed[size_t(row)] = 1;
    for (int64_t row = 0; row < rows; ++row)
        if (!placed[size_t(row)])
            order.push_back(row);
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
    return Keys(cells, {column, numeric, descending, collation, keptAtEnd}, codec).all();
}

std::vector<int64_t> leadingRows(const GridCellArray &cells, const Request &request, const CellCodec &codec,
                                 int64_t count)
{
    return Keys(cells, request, codec).leading(size_t(std::max<int64_t>(0, count)));
}

namespace {

struct Sorted {
    GridCellArray rows;
    std::vector<int64_t> order;
    uint64_t version = 0;
};

// Hands `sorted` to `arrived` on the user-interface thread while `alive` exists.
void handOver(QPointer<QObject> alive, std::shared_ptr<Sorted> sorted, std::function<void(SortedRows &)> arrived)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [alive, sorted, arrived = std::move(arrived)] {
            if (!alive)
                return;
            SortedRows result{sorted->rows, sorted->order, sorted->version};
            arrived(result);
        },
        Qt::QueuedConnection);
}

// The keys are made once for both: the first screen's rows are picked from them, then the whole
// order is made. Either failing (no memory) ends the sort with what was handed over so far.
Sorted sortWithFirstScreen(const GridCellArray &rows, const Request &request, const CellCodec &codec, int64_t firstRows,
                           const QPointer<QObject> &alive, const std::function<void(SortedRows &)> &firstArrived)
{
    Sorted sorted;
    sorted.version = rows.Version();
    try {
        Keys keys(rows, request, codec);
        if (firstRows > 0 && firstArrived && firstRows < keys.rows() / 2) {
            auto first = std::make_shared<Sorted>();
            first->order = leadingThenTheRest(keys.leading(size_t(firstRows)), keys.rows());
            first->rows = rows.Permuted(first->order);
            first->version = sorted.version;
            handOver(alive, std::move(first), firstArrived);
        }
        sorted.order = keys.all();
        sorted.rows = rows.Permuted(sorted.order);
    } catch (const std::exception &e) {
        qWarning() << "QuorSQLite sort failed:" << e.what();
    }
    return sorted;
}

} // namespace

void inBackground(const GridCellArray &cells, const Request &request, const CellCodec &codec, QObject *receiver,
                  int64_t firstRows, std::function<void(SortedRows &)> firstArrived,
                  std::function<void(SortedRows &)> arrived)
{
    const QPointer<QObject> alive(receiver);
    platform::runInBackground(
        receiver,
        [rows = std::make_shared<const GridCellArray>(cells), request, codec, firstRows, alive,
         firstArrived = std::move(firstArrived)] {
            return sortWithFirstScreen(*rows, request, codec, firstRows, alive, firstArrived);
        },
        // Rows not taken are let go by their storage, on a thread of its own.
        [arrived = std::move(arrived)](Sorted &sorted) {
            SortedRows result{sorted.rows, sorted.order, sorted.version};
            arrived(result);
        });
}

void inBackground(const GridCellArray &cells, int64_t column, bool numeric, bool descending, const CellCodec &codec,
                  const QString &, QObject *receiver, std::function<void(SortedRows &)> arrived, Collation collation,
                  int64_t keptAtEnd)
{
    inBackground(cells, {column, numeric, descending, collation, keptAtEnd}, codec, receiver, 0, {},
                 std::move(arrived));
}

} // namespace GridSort

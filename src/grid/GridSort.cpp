#include "grid/GridSort.h"

#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "grid/ParallelShares.h"
#include "grid/RowPages.h"
#include "grid/TextSortKey.h"
#include "grid/TextTies.h"
#include "platform/system/BackgroundResult.h"
#include "platform/memory/MappedAllocator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QPointer>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>

namespace GridSort {

namespace {

// A number cell's key: its integer or its REAL's bits, which kind, and its row.
struct NumericKey {
    uint64_t bits;
    uint32_t row; // a grid holds far fewer rows than this counts
    uint32_t isReal;
    platform::StoredNumber number() const
    {
        if (isReal)
            return {true, 0, std::bit_cast<double>(bits)};
        return {false, std::bit_cast<int64_t>(bits), 0};
    }
};

// Which row of the grid as it stood stands at each place of the first screen's rows: its
// leading rows first, then every other row as it stood.
class FirstScreenPlaces {
public:
    explicit FirstScreenPlaces(const std::vector<int64_t> &leading) : leading_(leading)
    {
        std::vector<int64_t> sorted(leading);
        std::sort(sorted.begin(), sorted.end());
        for (size_t j = 0; j < sorted.size(); ++j)
            passed_.push_back(sorted[j] - int64_t(j));
    }
    // Past the leading rows, the k-th other row is k plus the leading rows before it.
    int64_t rowAt(int64_t place) const
    {
        const int64_t lead = int64_t(leading_.size());
        if (place < lead)
            return leading_[size_t(place)];
        const int64_t k = place - lead;
        return k + int64_t(std::upper_bound(passed_.begin(), passed_.end(), k) - passed_.begin());
    }

private:
    std::vector<int64_t> leading_; // by place
    std::vector<int64_t> passed_;  // the sorted leading rows, the j-th less j
};

constexpr size_t kShareRows = 65536;

// Numbers by their value, texts in the collation; equal ones keep their rows' order, in either
// direction (the row breaks every tie, so the keys are in a total order: no two are equal).
struct NumberLess {
    bool descending;
    bool operator()(const NumericKey &a, const NumericKey &b) const
    {
        const int c = platform::compareNumbers(a.number(), b.number());
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.row < b.row;
    }
};

// An order of rows as a sort makes it: half the size of the order it hands back, while the keys
// are held beside it.
using Order = std::vector<uint32_t, platform::MappedAllocator<uint32_t>>;

std::vector<int64_t> widened(Order &&order)
{
    std::vector<int64_t> wide(order.begin(), order.end());
    Order().swap(order);
    return wide;
}

int64_t rowOf(const NumericKey &key) { return key.row; }
int64_t rowOf(const TextKey &key) { return int64_t(key.row()); }

// Keys of one kind in order, from `at` to `end`.
template <class Key> struct Run {
    const Key *at;
    const Key *end;
    size_t size() const { return size_t(end - at); }
};

// Writes the rows of the runs' keys into `out` in their merged order: a tournament of the runs'
// heads, where each key costs one match per level (three for eight runs) and the keys are read
// once, in place.
// Where `marks` says so, a row whose key ties with the one before it (`before` for the first) is
// marked for TextTies.
template <class Key, class Less, class Marks>
void mergeRuns(std::vector<Run<Key>> runs, uint32_t *out, const Less &less, const Marks &marks,
               const Key *before = nullptr)
{
    const auto put = [&](const Key &key) {
        *out++ = uint32_t(rowOf(key)) | (before != nullptr && marks(*before, key) ? TextTies::kTiedBit : 0);
        before = &key;
    };
    if (runs.size() < 2) {
        for (const Run<Key> &run : runs)
            for (const Key *key = run.at; key != run.end; ++key)
                put(*key);
        return;
    }
    size_t leaves = 2;
    while (leaves < runs.size())
        leaves *= 2;
    runs.resize(leaves, Run<Key>{nullptr, nullptr});
    size_t total = 0;
    for (const Run<Key> &run : runs)
        total += run.size();
    const auto beats = [&](size_t a, size_t b) {
        return runs[a].at != runs[a].end && (runs[b].at == runs[b].end || less(*runs[a].at, *runs[b].at));
    };
    std::vector<size_t> winners(2 * leaves), losers(leaves);
    for (size_t leaf = 0; leaf < leaves; ++leaf)
        winners[leaves + leaf] = leaf;
    for (size_t node = leaves - 1; node >= 1; --node) {
        const size_t a = winners[2 * node], b = winners[2 * node + 1];
        winners[node] = beats(a, b) ? a : b;
        losers[node] = winners[node] == a ? b : a;
    }
    size_t winner = winners[1];
    for (size_t n = 0; n < total; ++n) {
        put(*runs[winner].at);
        ++runs[winner].at;
        for (size_t node = (leaves + winner) / 2; node >= 1; node /= 2)
            if (beats(losers[node], winner))
                std::swap(losers[node], winner);
    }
}

// Where each piece of the merge of `runs` begins in every run: the pieces' bounds are keys
// drawn at even steps from all the runs and put in order, so the pieces come out about equal
// whatever the values (every key is distinct, and each run is sampled by its size).
template <class Key, class Less>
std::vector<std::vector<const Key *>> pieceBounds(const std::vector<Run<Key>> &runs, size_t total, size_t pieces,
                                                  const Less &less)
{
    std::vector<Key> samples;
    const size_t step = std::max<size_t>(1, total / (pieces * 128));
    for (const Run<Key> &run : runs)
        for (const Key *key = run.at + step / 2; key < run.end; key += step)
            samples.push_back(*key);
    std::sort(samples.begin(), samples.end(), less);
    std::vector<std::vector<const Key *>> bounds(pieces + 1);
    for (size_t p = 0; p <= pieces; ++p) {
        for (const Run<Key> &run : runs) {
            if (p == 0 || p == pieces || samples.empty())
                bounds[p].push_back(p == pieces ? run.end : run.at);
            else
                bounds[p].push_back(std::lower_bound(run.at, run.end, samples[samples.size() * p / pieces], less));
        }
    }
    return bounds;
}

// Writes the rows of the sorted runs into `out` in their merged order, on several threads when
// there are many: each merges one piece of the order, read from every run.
template <class Key, class Less, class Marks>
void mergeInto(const std::vector<Run<Key>> &runs, uint32_t *out, const Less &less, const Marks &marks)
{
    size_t total = 0;
    for (const Run<Key> &run : runs)
        total += run.size();
    const size_t pieces = ParallelShares::sharesFor(total, kShareRows);
    if (pieces < 2 || runs.size() < 2) {
        mergeRuns(runs, out, less, marks);
        return;
    }
    const std::vector<std::vector<const Key *>> bounds = pieceBounds(runs, total, pieces, less);
    std::vector<size_t> offsets(pieces + 1, 0);
    for (size_t p = 0; p <= pieces; ++p)
        for (size_t r = 0; r < runs.size(); ++r)
            offsets[p] += size_t(bounds[p][r] - runs[r].at);
    ParallelShares::forShares(pieces, pieces, [&](size_t p, size_t, size_t) {
        std::vector<Run<Key>> piece;
        const Key *before = nullptr; // the last key of the pieces before
        for (size_t r = 0; r < runs.size(); ++r) {
            piece.push_back({bounds[p][r], bounds[p + 1][r]});
            if (bounds[p][r] != runs[r].at && (before == nullptr || less(*before, bounds[p][r][-1])))
                before = bounds[p][r] - 1;
        }
        mergeRuns(std::move(piece), out + offsets[p], less, marks, before);
    });
}

NumericKey numericKey(const GridRow &row, int64_t column, int64_t r)
{
    if (row.TypeOf(column) == GridRow::Type::Integer)
        return {std::bit_cast<uint64_t>(row.Integer(column)), uint32_t(r), 0};
    return {std::bit_cast<uint64_t>(row.Real(column)), uint32_t(r), 1};
}

// One share of the rows, read on a thread of its own: its cells' keys, kind by kind, put in
// order on the same thread while they are still in its cache.
// Their buffers are mapped from the system, so that they go back to it when the sort ends.
template <class T> using Scratch = std::vector<T, platform::MappedAllocator<T>>;
struct Share {
    Scratch<NumericKey> numbers;
    Scratch<TextKey> texts;
    Scratch<int64_t> nulls;
};

// Puts the first `first` keys in order (all when `first` is 0), the rest after them.
template <class Sequence, class Less> void arrange(Sequence &keys, size_t first, const Less &less)
{
    if (first == 0 || first >= keys.size())
        std::sort(keys.begin(), keys.end(), less);
    else
        std::partial_sort(keys.begin(), keys.begin() + ptrdiff_t(first), keys.end(), less);
}

// Puts the keys after the first `first` in order too.
template <class Sequence, class Less> void arrangeRest(Sequence &keys, size_t first, const Less &less)
{
    if (first > 0 && first < keys.size())
        std::sort(keys.begin() + ptrdiff_t(first), keys.end(), less);
}

// The first `count` keys of one kind in order (fewer when there are fewer), from shares whose
// first `count` keys are in order.
template <class Key, class Less>
std::vector<Key> firstKeys(const std::vector<Share> &shares, Scratch<Key> Share::*keys, size_t count, Less less)
{
    std::vector<Key> candidates;
    for (const Share &share : shares)
        candidates.insert(candidates.end(), (share.*keys).begin(),
                          (share.*keys).begin() + ptrdiff_t(std::min(count, (share.*keys).size())));
    const auto last = candidates.begin() + ptrdiff_t(std::min(count, candidates.size()));
    std::partial_sort(candidates.begin(), last, candidates.end(), less);
    candidates.erase(last, candidates.end());
    return candidates;
}

template <class Key> std::vector<Run<Key>> runsOf(const std::vector<Share> &shares, Scratch<Key> Share::*keys)
{
    std::vector<Run<Key>> runs;
    for (const Share &share : shares)
        if (!(share.*keys).empty())
            runs.push_back({(share.*keys).data(), (share.*keys).data() + (share.*keys).size()});
    return runs;
}

// The rows first..last-1 in the order they lie in their blocks, when they are spread over many
// (a sorted grid's rows, whose blocks are in the order they were loaded): each stretch of the
// rows' pages is then read once and let go, not once for every row. Nothing when the rows lie in
// few runs of blocks, as a table loaded and not yet sorted does. Four bytes a row: where a row
// lies is looked up again for each comparison, from its handle, which is in memory.
std::optional<Scratch<uint32_t>> inBlockOrder(const GridCellArray &cells, size_t first, size_t last)
{
    constexpr size_t kFewRuns = 64;
    size_t runs = 0;
    const RowBlock *previous = nullptr;
    for (size_t r = first; r < last && runs <= kFewRuns; ++r) {
        const RowBlock *block = cells.Row(int64_t(r)).Block();
        runs += block != previous ? 1 : 0;
        previous = block;
    }
    if (runs <= kFewRuns)
        return std::nullopt;
    Scratch<uint32_t> placed(last - first);
    std::iota(placed.begin(), placed.end(), uint32_t(first));
    std::sort(placed.begin(), placed.end(), [&](uint32_t a, uint32_t b) {
        return cells.Row(int64_t(a)).Address() < cells.Row(int64_t(b)).Address();
    });
    return placed;
}

// Every sorted row's key, made once: the shares of a large table are read on several threads,
// each share's keys put in order there; the whole order merges the shares. Each kind's keys in
// row order. The last `keptAtEnd` rows (a total's) have none. With `first` rows asked for ahead,
// only each share's first `first` keys are put in order at first, so that leading() can pick
// them; all() orders the rest.
class Keys {
public:
    Keys(const GridCellArray &cells, const Request &request, const CellCodec &codec, size_t first = 0)
        : cells_(cells), request_(request), rows_(cells.RowCount()),
          sorted_(rows_ - std::clamp<int64_t>(request.keptAtEnd, 0, rows_)), first_(first)
    {
        if (rows_ > 0)
            (void)cells.IsNull(0, request.column); // a column outside the array raises here
        shares_.resize(ParallelShares::sharesFor(size_t(sorted_), kShareRows));
        ParallelShares::forShares(size_t(sorted_), shares_.size(), [&](size_t from, size_t to, size_t s) {
            read(cells, codec, from, to, shares_[s]);
            arrange(shares_[s].numbers, first_, numberLess());
            arrange(shares_[s].texts, first_, keyLess());
        });
    }

    // The first `count` rows of the order (at most the `first` asked for ahead, unless that was
    // 0), found without ordering the rest: ascending NULLs (in row order), then numbers, then
    // texts; descending the other way round. Nothing when more than `bound` texts tie with the
    // last text among them (texts that all begin alike): settling those costs what the whole
    // order does.
    std::optional<std::vector<int64_t>> leading(size_t count, size_t bound) const
    {
        std::vector<int64_t> order;
        const auto take = [&](auto keys, auto less) {
            for (const auto &key : firstKeys(shares_, keys, count - std::min(count, order.size()), less))
                order.push_back(rowOf(key));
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
        const std::optional<Order> texts = leadingTexts(count - std::min(count, order.size()), bound);
        if (!texts)
            return std::nullopt;
        order.insert(order.end(), texts->begin(), texts->end());
        if (request_.descending) {
            take(&Share::numbers, numberLess());
            takeNulls();
        }
        return order;
    }

    // The whole order; a total's rows after the others, as they were.
    Order all()
    {
        if (first_ > 0)
            ParallelShares::forShares(shares_.size(), shares_.size(), [&](size_t s, size_t, size_t) {
                arrangeRest(shares_[s].numbers, first_, numberLess());
                std::sort(shares_[s].texts.begin(), shares_[s].texts.end(), keyLess());
            });
        size_t numbers = 0, texts = 0;
        for (const Share &share : shares_) {
            numbers += share.numbers.size();
            texts += share.texts.size();
        }
        Order order(static_cast<size_t>(rows_));
        uint32_t *at = order.data();
        if (!request_.descending)
            at = appendNulls(at);
        mergeInto(runsOf(shares_, &Share::numbers), request_.descending ? at + texts : at, numberLess(),
                  [](const NumericKey &, const NumericKey &) { return false; });
        uint32_t *textsAt = request_.descending ? at : at + numbers;
        mergeInto(runsOf(shares_, &Share::texts), textsAt, keyLess(), tied);
        freeTextKeys();
        TextTies::order(textsAt, texts, this->texts());
        at += numbers + texts;
        if (request_.descending)
            at = appendNulls(at);
        for (int64_t row = sorted_; row < rows_; ++row)
            *at++ = uint32_t(row);
        return order;
    }

    int64_t rows() const { return rows_; }

private:
    NumberLess numberLess() const { return {request_.descending}; }
    KeyLess keyLess() const { return {request_.descending}; }
    TextTies::Source texts() const
    {
        return {&cells_, request_.column, request_.keptBytesFrom, request_.collation, request_.descending};
    }

    // The first `count` texts' rows: every key up to the count-th's, those that tie settled.
    std::optional<Order> leadingTexts(size_t count, size_t bound) const
    {
        const std::vector<TextKey> first = firstKeys(shares_, &Share::texts, count, keyLess());
        if (first.empty())
            return Order();
        std::vector<TextKey> candidates;
        for (const Share &share : shares_)
            for (const TextKey &key : share.texts) {
                const int c = compareKeys(key, first.back());
                if (request_.descending ? c < 0 : c > 0)
                    continue;
                if (candidates.size() == bound)
                    return std::nullopt;
                candidates.push_back(key);
            }
        std::sort(candidates.begin(), candidates.end(), keyLess());
        Order order(candidates.size());
        for (size_t j = 0; j < candidates.size(); ++j)
            order[j] = candidates[j].row() | (j > 0 && tied(candidates[j - 1], candidates[j]) ? TextTies::kTiedBit : 0);
        TextTies::order(order.data(), order.size(), texts());
        order.resize(std::min(count, order.size()));
        return order;
    }

    // What TextTies needs room for: the texts' keys are in the order by now.
    void freeTextKeys()
    {
        for (Share &share : shares_)
            Scratch<TextKey>().swap(share.texts);
    }

    uint32_t *appendNulls(uint32_t *at) const
    {
        for (const Share &share : shares_)
            at = std::copy(share.nulls.begin(), share.nulls.end(), at);
        return at;
    }

    void read(const GridCellArray &cells, const CellCodec &, size_t first, size_t last, Share &share) const
    {
        const int64_t column = request_.column;
        if (request_.numeric)
            share.numbers.reserve(last - first);
        else
            share.texts.reserve(last - first);
        RowPages pages;
        const std::optional<Scratch<uint32_t>> placed = inBlockOrder(cells, first, last);
        for (size_t i = first; i < last; ++i) {
            const size_t r = placed ? (*placed)[i - first] : i;
            const GridRow &row = cells.Row(int64_t(r));
            pages.Reading(row);
            const GridRow::Type type = row.TypeOf(column);
            if (type == GridRow::Type::Null)
                share.nulls.push_back(int64_t(r));
            else if (type == GridRow::Type::Blob) // after every text, in a number column too
                share.texts.push_back(
                    textKey(sortedBytes(row, column, request_.keptBytesFrom), int64_t(r), Collation::Binary, true));
            else if (type != GridRow::Type::Text)
                share.numbers.push_back(numericKey(row, column, int64_t(r)));
            else
                share.texts.push_back(
                    textKey(sortedBytes(row, column, request_.keptBytesFrom), int64_t(r), request_.collation));
        }
        if (placed) // the NULLs stand in the order in row order
            std::sort(share.nulls.begin(), share.nulls.end());
    }

    const GridCellArray &cells_;
    Request request_;
    int64_t rows_;
    int64_t sorted_;
    size_t first_;
    std::vector<Share> shares_;
};

// Puts `order`, of the first screen's rows, in the rows of the grid as it stood.
void toRowsAsTheyStood(std::vector<int64_t> &order, const FirstScreenPlaces &places)
{
    ParallelShares::forShares(order.size(), ParallelShares::sharesFor(order.size(), kShareRows),
                              [&](size_t first, size_t last, size_t) {
                                  for (size_t i = first; i < last; ++i)
                                      order[i] = places.rowAt(order[i]);
                              });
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
    Order order = Keys(cells, {column, numeric, descending, collation, keptAtEnd}, codec).all();
    return widened(std::move(order));
}

std::vector<int64_t> rowOrder(const GridCellArray &cells, const Request &request, const CellCodec &codec)
{
    return widened(Keys(cells, request, codec).all());
}

std::vector<int64_t> leadingRows(const GridCellArray &cells, const Request &request, const CellCodec &codec,
                                 int64_t count)
{
    const size_t first = size_t(std::max<int64_t>(0, count));
    return *Keys(cells, request, codec, first).leading(first, std::numeric_limits<size_t>::max());
}

namespace {

struct Sorted {
    GridCellArray rows;
    std::vector<int64_t> order;
    uint64_t version = 0;
};

// A first screen whose texts tie with more than this many others (a column whose texts all begin
// alike) is not sorted ahead: it would cost what the whole order does.
constexpr size_t kFirstScreenTies = 262144;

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

// The first screen's rows are picked from keys of their own, which are let go before those rows
// are gathered; the grid then takes them, and the whole order is sorted from them, the sort
// letting its snapshot go: the rows' handles are held twice only while no keys are, and the
// whole order's rows are gathered after its keys are let go. The first screen's rows stand in
// the grid's order but for the leading rows, which come first among their equals too, so ties
// keep the order they had. Either failing (no memory) ends the sort with what was handed over
// so far.
Sorted sortWithFirstScreen(std::shared_ptr<const GridCellArray> snapshot, const Request &request,
                           const CellCodec &codec, int64_t firstRows, const QPointer<QObject> &alive,
                           const std::function<void(SortedRows &)> &firstArrived)
{
    Sorted sorted;
    sorted.version = snapshot->Version();
    try {
        GridCellArray held = *snapshot; // shares the rows
        snapshot.reset();
        std::optional<FirstScreenPlaces> places;
        std::optional<std::vector<int64_t>> leading;
        if (firstRows > 0 && firstArrived && firstRows < held.RowCount() / 2)
            leading = Keys(held, request, codec, size_t(firstRows)).leading(size_t(firstRows), kFirstScreenTies);
        if (leading) {
            auto first = std::make_shared<Sorted>();
            first->order = std::move(*leading);
            first->rows = held.WithRowsFirst(first->order);
            first->version = sorted.version;
            held = first->rows;
            places.emplace(first->order);
            handOver(alive, std::move(first), firstArrived);
        }
        Order order = Keys(held, request, codec).all(); // the keys go here, before the order widens
        sorted.order = widened(std::move(order));
        sorted.rows = held.Permuted(sorted.order);
        if (places)
            toRowsAsTheyStood(sorted.order, *places);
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
         firstArrived = std::move(firstArrived)]() mutable {
            return sortWithFirstScreen(std::move(rows), request, codec, firstRows, alive, firstArrived);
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

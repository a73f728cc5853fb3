#include "grid/TextTies.h"

#include "grid/GridCellArray.h"
#include "grid/ParallelShares.h"
#include "grid/RowPages.h"
#include "platform/memory/MappedAllocator.h"

#include <algorithm>
#include <mutex>
#include <numeric>
#include <vector>

namespace GridSort::TextTies {

namespace {

template <class T> using Scratch = std::vector<T, platform::MappedAllocator<T>>;

constexpr qsizetype kKeyBytes = 8;
// A run this long is put in order on its own, its keys made on several threads.
constexpr size_t kLongRun = 131072;
// Shorter runs are read together, up to this many rows at a time.
constexpr size_t kPassRows = size_t(1) << 20;
constexpr size_t kShareRows = 32768;

// Rows order[start, start + count), tied on their first `skipped` bytes.
struct Tied {
    size_t start;
    size_t count;
    qsizetype skipped;
};

// The tied runs among order[start, start + count), their marks taken off.
void collectRuns(uint32_t *order, size_t start, size_t count, qsizetype skipped, std::vector<Tied> &into)
{
    for (size_t i = start, end = start + count; i < end;) {
        size_t j = i + 1;
        for (; j < end && (order[j] & kTiedBit) != 0; ++j)
            order[j] &= ~kTiedBit;
        if (j - i > 1)
            into.push_back({i, j - i, skipped});
        i = j;
    }
}

uintptr_t whereRowLies(const Source &source, uint32_t row)
{
    return reinterpret_cast<uintptr_t>(source.cells->Row(int64_t(row)).Address());
}

TextKey keyOf(const Source &source, uint32_t row, qsizetype skipped, RowPages &pages)
{
    const GridRow &read = source.cells->Row(int64_t(row));
    pages.Reading(read);
    const bool blob = read.TypeOf(source.column) == GridRow::Type::Blob;
    return textKey(sortedBytes(read, source.column, source.keptBytesFrom), int64_t(row), source.collation, blob,
                   skipped);
}

// Writes the rows of `keys`, in order, to `rows`, marking each that ties with the one before, and
// notes the runs left tied.
void putInOrder(uint32_t *order, const Tied &run, TextKey *keys, const Source &source, std::vector<Tied> &left)
{
    std::sort(keys, keys + run.count, KeyLess{source.descending});
    uint32_t *rows = order + run.start;
    for (size_t j = 0; j < run.count; ++j)
        rows[j] = keys[j].row() | (j > 0 && tied(keys[j - 1], keys[j]) ? kTiedBit : 0);
    collectRuns(order, run.start, run.count, run.skipped + kKeyBytes, left);
}

// Writes the rows of `keys`, each stretch between `bounds` in order, to `rows` in their merged
// order, each marked that ties with the one before: a look at every stretch's head per row, few
// stretches as there are.
void mergeStretches(const Scratch<TextKey> &keys, const std::vector<size_t> &bounds, uint32_t *rows,
                    const KeyLess &less)
{
    std::vector<size_t> heads(bounds.begin(), bounds.end() - 1);
    const TextKey *previous = nullptr;
    for (size_t out = 0; out < keys.size(); ++out) {
        size_t best = heads.size();
        for (size_t s = 0; s < heads.size(); ++s)
            if (heads[s] < bounds[s + 1] && (best == heads.size() || less(keys[heads[s]], keys[heads[best]])))
                best = s;
        const TextKey &key = keys[heads[best]++];
        rows[out] = key.row() | (previous != nullptr && tied(*previous, key) ? kTiedBit : 0);
        previous = &key;
    }
}

// One long run, its keys made on several threads: each share of its rows read in the order they
// lie in their blocks (a grid sorted before has them all over the rows' file; their order in the
// run is about to be made anew), each stretch of the rows' pages read once and let go.
void orderLongRun(uint32_t *order, const Tied &run, const Source &source, std::vector<Tied> &left)
{
    uint32_t *rows = order + run.start;
    const auto before = [&](uint32_t a, uint32_t b) { return whereRowLies(source, a) < whereRowLies(source, b); };
    Scratch<TextKey> keys(run.count);
    const KeyLess less{source.descending};
    const size_t shares = ParallelShares::sharesFor(run.count, kShareRows);
    std::vector<size_t> bounds;
    for (size_t s = 0; s <= shares; ++s)
        bounds.push_back(run.count * s / shares);
    ParallelShares::forShares(run.count, shares, [&](size_t first, size_t last, size_t) {
        if (!std::is_sorted(rows + first, rows + last, before))
            std::sort(rows + first, rows + last, before);
        RowPages pages;
        for (size_t j = first; j < last; ++j)
            keys[j] = keyOf(source, rows[j], run.skipped, pages);
        std::sort(keys.begin() + ptrdiff_t(first), keys.begin() + ptrdiff_t(last), less);
    });
    mergeStretches(keys, bounds, rows, less); // the rows' own order is no longer needed
    collectRuns(order, run.start, run.count, run.skipped + kKeyBytes, left);
}

// Short runs read together: each share of their rows, on a thread of its own, in the order the
// rows lie, so that the rows' file is read in a few sweeps however the runs' rows lie in it;
// then each run put in order by its keys.
void orderShortRuns(uint32_t *order, const std::vector<Tied> &runs, const Source &source, std::vector<Tied> &left)
{
    std::vector<size_t> bases;
    size_t total = 0;
    for (const Tied &run : runs) {
        bases.push_back(total);
        total += run.count;
    }
    Scratch<uint32_t> rows(total), byPlace(total);
    Scratch<TextKey> keys(total);
    for (size_t k = 0; k < runs.size(); ++k)
        std::copy(order + runs[k].start, order + runs[k].start + runs[k].count, rows.begin() + ptrdiff_t(bases[k]));
    std::iota(byPlace.begin(), byPlace.end(), uint32_t(0));
    const size_t shares = ParallelShares::sharesFor(total, kShareRows);
    ParallelShares::forShares(total, shares, [&](size_t first, size_t last, size_t) {
        std::sort(byPlace.begin() + ptrdiff_t(first), byPlace.begin() + ptrdiff_t(last), [&](uint32_t a, uint32_t b) {
            return whereRowLies(source, rows[a]) < whereRowLies(source, rows[b]);
        });
        RowPages pages;
        for (size_t i = first; i < last; ++i)
            keys[byPlace[i]] = keyOf(source, rows[byPlace[i]], runs.front().skipped, pages);
    });
    std::mutex leftLock;
    ParallelShares::forShares(runs.size(), ParallelShares::sharesFor(total, kShareRows) > 1 ? shares : 1,
                              [&](size_t first, size_t last, size_t) {
                                  std::vector<Tied> mine;
                                  for (size_t k = first; k < last; ++k)
                                      putInOrder(order, runs[k], keys.data() + bases[k], source, mine);
                                  const std::lock_guard<std::mutex> lock(leftLock);
                                  left.insert(left.end(), mine.begin(), mine.end());
                              });
}

} // namespace

void order(uint32_t *order, size_t count, const Source &source)
{
    std::vector<Tied> runs;
    collectRuns(order, 0, count, kKeyBytes, runs);
    // Pass by pass, eight bytes further each: every run of a pass is tied on as many bytes.
    while (!runs.empty()) {
        std::vector<Tied> left, together;
        size_t rows = 0;
        for (const Tied &run : runs) {
            if (run.count >= kLongRun) {
                orderLongRun(order, run, source, left);
                continue;
            }
            together.push_back(run);
            rows += run.count;
            if (rows >= kPassRows) {
                orderShortRuns(order, together, source, left);
                together.clear();
                rows = 0;
            }
        }
        if (!together.empty())
            orderShortRuns(order, together, source, left);
        runs = std::move(left);
    }
}

} // namespace GridSort::TextTies

// The chunked sequence behind a large grid's per-row data: every change keeps the elements in
// order across the small first buffer, its move into a pool block and the borders between
// blocks; each element is constructed and destroyed exactly once; blocks let go go back to the
// pool for the next sequence.
#include "platform/memory/BlockArray.h"
#include "platform/memory/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using platform::BlockArray;

namespace {

// Sixteen bytes, as a grid row's handle; counts the live elements, and a moved-from element
// says so, so that a lost or doubled element shows.
struct Tracked {
    static inline int64_t live = 0;
    int64_t value = 0;
    int64_t spare = 0;

    Tracked() { ++live; }
    explicit Tracked(int64_t v) : value(v) { ++live; }
    Tracked(const Tracked &other) : value(other.value) { ++live; }
    Tracked(Tracked &&other) noexcept : value(std::exchange(other.value, -1)) { ++live; }
    Tracked &operator=(const Tracked &other) = default;
    Tracked &operator=(Tracked &&other) noexcept
    {
        value = std::exchange(other.value, -1);
        return *this;
    }
    ~Tracked() { --live; }
};

using Array = BlockArray<Tracked>;
constexpr int64_t kChunk = int64_t(Array::kChunk);
constexpr int64_t kSmall = int64_t(Array::kSmallBytes / sizeof(Tracked));

// The same steps on the array and on a deque; the array must read as the deque.
struct Pair {
    Array array;
    std::deque<int64_t> model;
    int64_t next = 0;

    void append(int64_t count)
    {
        for (int64_t i = 0; i < count; ++i, ++next) {
            array.push_back(Tracked(next));
            model.push_back(next);
        }
    }
    void insert(int64_t at)
    {
        array.insert(array.begin() + at, Tracked(next));
        model.insert(model.begin() + at, next++);
    }
    void erase(int64_t at)
    {
        array.erase(array.begin() + at);
        model.erase(model.begin() + at);
    }
    void appendCopyOf(int64_t at)
    {
        array.push_back(array[size_t(at)]);
        model.push_back(model[size_t(at)]);
    }
    void resize(int64_t count)
    {
        array.resize(size_t(count));
        model.resize(size_t(count), 0);
    }
};

// The first index where the array and the deque differ, or "" when they agree.
std::string difference(const Array &array, const std::deque<int64_t> &model)
{
    if (array.size() != model.size())
        return "size " + std::to_string(array.size()) + " against " + std::to_string(model.size());
    int64_t i = 0;
    for (const Tracked &each : array) {
        if (each.value != model[size_t(i)])
            return "at " + std::to_string(i) + ": " + std::to_string(each.value) + " against " +
                   std::to_string(model[size_t(i)]);
        ++i;
    }
    return {};
}

// An empty pool, then an array of `size` elements that all hold `value`, let go: its blocks wait
// in the pool for the next array.
template <class Blocks> void letGoFilled(size_t size, typename Blocks::value_type value)
{
    platform::BlockPool::Empty();
    Blocks filled;
    filled.resize(size);
    std::fill(filled.begin(), filled.end(), value);
}

} // namespace

// Places that matter: the small buffer's end, the first block's end (the border between two
// blocks), the very front and the very end.
TEST(BlockArray, EveryChangeKeepsTheElementsInOrderAcrossBlockBorders)
{
    struct Case {
        const char *name;
        int64_t start;
        std::function<void(Pair &)> change;
    };
    const std::vector<Case> cases{
        {"appended past the small buffer", 10, [](Pair &p) { p.append(kSmall + 5); }},
        {"appended past two blocks", 0, [](Pair &p) { p.append(2 * kChunk + 3); }},
        {"inserted at the front of two blocks", kChunk + 1, [](Pair &p) { p.insert(0); }},
        {"inserted where a block is full", kChunk, [](Pair &p) { p.insert(kChunk - 1); }},
        {"inserted at a border", 2 * kChunk - 1, [](Pair &p) { p.insert(kChunk); }},
        {"inserted at the end", kChunk, [](Pair &p) { p.insert(kChunk); }},
        {"inserted into a small one", 3, [](Pair &p) { p.insert(1); }},
        {"inserted into a full small one", 16, [](Pair &p) { p.insert(1); }},
        {"inserted into the largest small one, full", kSmall, [](Pair &p) { p.insert(kSmall / 2); }},
        {"appended a copy of its own element when full", 16, [](Pair &p) { p.appendCopyOf(15); }},
        {"appended a copy of its own element when a block is full", kChunk, [](Pair &p) { p.appendCopyOf(0); }},
        {"erased at a border", kChunk + 10, [](Pair &p) { p.erase(kChunk - 1); }},
        {"erased so a block empties", kChunk + 1, [](Pair &p) { p.erase(0); }},
        {"erased the last", 5, [](Pair &p) { p.erase(4); }},
        {"shrunk to a block's end", 2 * kChunk + 7, [](Pair &p) { p.resize(kChunk); }},
        {"shrunk and grown again", kChunk + 7,
         [](Pair &p) {
             p.resize(3);
             p.resize(kChunk + 2);
             p.append(4);
         }},
        {"grown from nothing", 0, [](Pair &p) { p.resize(kSmall * 3); }},
        {"emptied and filled", kChunk + 3,
         [](Pair &p) {
             p.resize(0);
             p.append(kSmall + 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            Pair pair;
            pair.append(c.start);
            c.change(pair);
            EXPECT_EQ(difference(pair.array, pair.model), "");
            EXPECT_EQ(Tracked::live, int64_t(pair.array.size()));
        }
        EXPECT_EQ(Tracked::live, 0);
    }
}

// A copy is its own: changing either leaves the other as it was (the grid's copy on write
// relies on it), and a moved-from array is empty and usable.
TEST(BlockArray, CopiesAreIndependentAndMovesLeaveAnEmptyArray)
{
    {
        Pair pair;
        pair.append(kChunk + 5);
        Array copy = pair.array;
        copy.erase(copy.begin());
        copy.push_back(Tracked(-7));
        EXPECT_EQ(difference(pair.array, pair.model), "");
        EXPECT_EQ(copy.front().value, 1);
        EXPECT_EQ(copy.back().value, -7);

        Array moved = std::move(copy);
        EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): what a move leaves is the point
        copy.push_back(Tracked(3));
        EXPECT_EQ(copy.size(), 1u);
        EXPECT_EQ(moved.size(), size_t(kChunk + 5));
        moved = pair.array;
        EXPECT_EQ(difference(moved, pair.model), "");
    }
    EXPECT_EQ(Tracked::live, 0);
}

// The blocks of an array let go are kept for the next one, which takes them instead of fresh
// memory from the system and still starts from zeros (a grid's selection flags rely on it).
TEST(BlockArray, BlocksLetGoServeTheNextArrayFromZeros)
{
    using Flags = BlockArray<uint8_t>;
    constexpr size_t kFlagChunk = Flags::kChunk;
    letGoFilled<Flags>(3 * kFlagChunk, uint8_t(1));
    EXPECT_EQ(platform::BlockPool::KeptBlocks(), 3u);
    Flags next;
    next.resize(2 * kFlagChunk + 1);
    EXPECT_EQ(platform::BlockPool::KeptBlocks(), 0u);
    EXPECT_EQ(std::count(next.begin(), next.end(), uint8_t(1)), 0);
    next.resize(1); // back to one block: the others wait for the next array
    EXPECT_EQ(platform::BlockPool::KeptBlocks(), 2u);
    next.clear();
    EXPECT_EQ(platform::BlockPool::KeptBlocks(), 3u);
    platform::BlockPool::Empty();
}

// Grown by pieces on threads of their own, over blocks that held other values: the elements there
// stay, the new ones are zeros, each made once.
TEST(BlockArray, GrowingInPiecesOnThreadsMakesEachNewElementOnce)
{
    using Numbers = BlockArray<int64_t>;
    constexpr size_t kChunk = Numbers::kChunk;
    letGoFilled<Numbers>(3 * kChunk, int64_t(7));
    Numbers numbers{1, 2, 3};
    numbers.growSpread(2 * kChunk + 5, [&](const auto &make) {
        const size_t cut = kChunk + 11; // pieces that do not follow the blocks' borders
        std::thread other([&] { make(cut, 2 * kChunk + 5); });
        make(3, cut);
        other.join();
    });
    ASSERT_EQ(numbers.size(), 2 * kChunk + 5);
    EXPECT_EQ(numbers[0] + numbers[1] + numbers[2], 6);
    EXPECT_EQ(std::count(numbers.begin() + 3, numbers.end(), int64_t(0)), std::ptrdiff_t(2 * kChunk + 2));
    platform::BlockPool::Empty();
}

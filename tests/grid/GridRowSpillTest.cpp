// A large table's rows live in a file of the process's own, not in its memory: once built they
// leave the process's resident pages, and every cell reads back as it was written, in any order,
// after the pages went. Where the file would not save memory or must not hold the rows (a folder
// in memory, none at all, a process holding decrypted rows) the rows are in memory as before.
#include "grid/GridCellArray.h"
#include "grid/GridSort.h"
#include "platform/memory/SecretMemory.h"
#include "platform/memory/SpilledBlocks.h"
#include "support/Eventually.h"
#include "support/ProcessMemory.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int64_t kMb = 1024 * 1024;
constexpr int kColumns = 6;

QByteArray cellText(int row, int column) { return QByteArray::number(row * 31 + column).rightJustified(14, 'r'); }

// Rows as a load makes them: texts, integers, REALs and NULLs.
GridCellArray built(int rows)
{
    GridCellArray cells;
    cells.Redim(-1, kColumns - 1);
    GridRow::Builder builder;
    std::vector<GridRow> batch;
    for (int r = 0; r < rows; ++r) {
        builder.AddInteger(r);
        builder.Add(cellText(r, 1));
        builder.AddReal(r / 7.0);
        if (r % 5 == 0)
            builder.AddNull();
        else
            builder.Add(cellText(r, 3));
        builder.AddInteger(int64_t(r) * 1000003);
        builder.Add(cellText(r, 5));
        batch.push_back(builder.Take());
        if (batch.size() == 1000) {
            cells.AppendRows(batch.begin(), batch.end());
            batch.clear();
        }
    }
    cells.AppendRows(batch.begin(), batch.end());
    return cells;
}

// The first row (visited from the last when `backwards`) whose cells differ from what was built
// as that row (the row as many from the end when `reversed`), or -1.
int64_t firstWrongRow(const GridCellArray &cells, bool backwards, bool reversed = false)
{
    const int64_t count = cells.RowCount();
    for (int64_t i = 0; i < count; ++i) {
        const int64_t at = backwards ? count - 1 - i : i;
        const int64_t r = reversed ? count - 1 - at : at;
        const int row = int(r);
        const GridRow &packed = cells.Row(at);
        if (packed.Integer(0) != r || packed.Bytes(1).view() != cellText(row, 1) || packed.Real(2) != row / 7.0 ||
            packed.IsNull(3) != (row % 5 == 0) || (row % 5 != 0 && packed.Bytes(3).view() != cellText(row, 3)) ||
            packed.Integer(4) != int64_t(r) * 1000003 || packed.Bytes(5).view() != cellText(row, 5))
            return at;
    }
    return -1;
}

} // namespace

TEST(GridRowSpill, ALargeTablesRowsLeaveTheProcessAndReadBackAsTheyWere)
{
    constexpr int kRows = 400000; // about 24 MB of packed rows, 3 MB of handles
    const int64_t before = ProcessMemory::residentBytes();
    GridCellArray cells = built(kRows);
    const int64_t rowBytes = int64_t(platform::SpilledBlocks::LiveBlocks()) * 2 * kMb;
    ASSERT_GT(rowBytes, 20 * kMb) << "the rows are not in the file";
    // Held in memory, the rows would be 24 MB and more; the handles and a few pages stay.
    EXPECT_TRUE(eventually([&] { return ProcessMemory::residentBytes() - before < 12 * kMb; }))
        << (ProcessMemory::residentBytes() - before) / kMb << " MB resident for the rows";
    EXPECT_EQ(firstWrongRow(cells, false), -1);
    // Reading every row brought their pages back; the watcher, told of the reads, lets them go
    // again (no clock wakes it).
    EXPECT_TRUE(eventually([&] { return ProcessMemory::residentBytes() - before < 12 * kMb; }))
        << (ProcessMemory::residentBytes() - before) / kMb << " MB resident after every row was read";
    platform::SpilledBlocks::Cool();
    EXPECT_EQ(firstWrongRow(cells, true), -1);
    // A sort's order reads the rows as they were too.
    std::vector<int64_t> reversed(static_cast<size_t>(kRows));
    for (int64_t i = 0; i < kRows; ++i)
        reversed[size_t(i)] = kRows - 1 - i;
    const GridCellArray turned = cells.Permuted(reversed);
    platform::SpilledBlocks::Cool();
    EXPECT_EQ(firstWrongRow(turned, false, true), -1);
    // An edit and a deletion among rows whose pages went: the grid shows the new values.
    cells.Set(7, 1, GridCell::Integer(-5));
    cells.RemoveRow(0);
    platform::SpilledBlocks::Cool();
    EXPECT_EQ(cells.Row(6).Integer(1), -5);
    EXPECT_EQ(cells.Row(6).Integer(0), 7);
    EXPECT_EQ(cells.Row(7).Bytes(1).view(), cellText(8, 1));
    EXPECT_EQ(cells.RowCount(), kRows - 1);
}

namespace {

// Rows of long texts whose first eight bytes differ, the last column's texts alike for their
// first twelve (`note number N`), and a number: about 200 bytes a row, many times what a sort
// holds beside them.
QByteArray wideText(int row, int column)
{
    const uint32_t scrambled = uint32_t(row) * 2654435761u + uint32_t(column);
    if (column == kColumns)
        return "note number " + QByteArray::number(scrambled % 1000000) + QByteArray(12, 'n');
    return QByteArray::number(scrambled, 16).rightJustified(8, '0') + QByteArray(22, char('a' + column));
}

GridCellArray wideRows(int rows)
{
    GridCellArray cells;
    cells.Redim(-1, kColumns);
    GridRow::Builder builder;
    std::vector<GridRow> batch;
    for (int r = 0; r < rows; ++r) {
        builder.AddInteger(int64_t(uint32_t(r) * 2246822519u));
        for (int c = 1; c <= kColumns; ++c)
            builder.Add(wideText(r, c));
        batch.push_back(builder.Take());
        if (batch.size() == 1000) {
            cells.AppendRows(batch.begin(), batch.end());
            batch.clear();
        }
    }
    cells.AppendRows(batch.begin(), batch.end());
    return cells;
}

} // namespace

// A sort reads every row of the column, and texts that begin alike again from their rows for
// each eight bytes they share: it lets each stretch of the rows' file it has read go from the
// process, so that its peak is its keys and order, not the rows, whether the rows lie as loaded
// or all over the file (a grid sorted before). The peak is the process's most resident pages (the kernel's high-water mark),
// so a moment's pile of pages counts, however briefly the watcher let it stand.
TEST(GridRowSpill, ASortHoldsFewOfTheRowsPagesAtItsPeak)
{
    constexpr int kRows = 400000;
    GridCellArray cells = wideRows(kRows);
    const int64_t rowBytes = int64_t(platform::SpilledBlocks::LiveBlocks()) * 2 * kMb;
    ASSERT_GT(rowBytes, 60 * kMb) << "the rows are not in the file";
    const CellCodec codec;
    const std::vector<std::pair<const char *, GridSort::Request>> cases{
        {"a number column, rows as loaded", {0, true, false}},
        {"a text column, rows as loaded", {2, false, false}},
        {"a text column, rows sorted before", {3, false, true}},
        {"texts that begin alike, rows sorted before", {kColumns, false, false}},
    };
    for (const auto &[name, request] : cases) {
        SCOPED_TRACE(name);
        platform::SpilledBlocks::Cool();
        const int64_t before = ProcessMemory::residentBytes();
        ProcessMemory::resetPeak();
        const std::vector<int64_t> order = GridSort::rowOrder(cells, request, codec);
        const int64_t peak = ProcessMemory::peakBytes() - before;
        // Its keys, order and the order widened are about 40 bytes a row: 16 MB.
        EXPECT_LT(peak, rowBytes / 3) << peak / kMb << " MB at the peak of a sort of " << rowBytes / kMb
                                      << " MB of rows";
        ASSERT_EQ(order.size(), size_t(kRows));
        const GridRow &first = cells.Row(order.front()), &last = cells.Row(order.back());
        if (request.numeric)
            EXPECT_LT(first.Integer(0), last.Integer(0));
        else
            EXPECT_EQ(first.Bytes(request.column).view() < last.Bytes(request.column).view(), !request.descending);
        cells = cells.Permuted(order); // the next case sorts rows that lie all over the file
    }
}

// A heading sort on its thread, as the grid starts it (the first screen asked for ahead), of
// texts that all begin alike: the first screen's rows tie with every other row on their keys,
// and are not found by comparisons that read rows back, so the peak stays the sort's own.
TEST(GridRowSpill, ASortWithAFirstScreenOfTextsThatBeginAlikeHoldsFewOfTheRowsPages)
{
    constexpr int kRows = 400000;
    const GridCellArray cells = wideRows(kRows);
    const int64_t rowBytes = int64_t(platform::SpilledBlocks::LiveBlocks()) * 2 * kMb;
    ASSERT_GT(rowBytes, 60 * kMb) << "the rows are not in the file";
    platform::SpilledBlocks::Cool();
    const int64_t before = ProcessMemory::residentBytes();
    ProcessMemory::resetPeak();
    QObject receiver;
    std::vector<int64_t> order;
    GridSort::inBackground(
        cells, {kColumns, false, false}, CellCodec(), &receiver, 50, [](GridSort::SortedRows &) {},
        [&](GridSort::SortedRows &whole) { order = whole.order; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !order.empty(); }, 120000));
    const int64_t peak = ProcessMemory::peakBytes() - before;
    EXPECT_LT(peak, rowBytes / 3) << peak / kMb << " MB at the peak of a sort of " << rowBytes / kMb << " MB of rows";
    EXPECT_LT(cells.Row(order.front()).Bytes(kColumns).view(), cells.Row(order.back()).Bytes(kColumns).view());
}

// Each in a process of its own, where the file is decided on the first large block.
TEST(GridRowSpillDeathTest, WhereTheFileWouldNotServeTheRowsAreInMemory)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::pair<const char *, std::function<void()>>> cases{
        {"the temporary and cache folders in memory",
         [] {
             setenv("TMPDIR", "/dev/shm", 1);
             setenv("XDG_CACHE_HOME", "/dev/shm", 1);
         }},
        {"no folder for the file",
         [] {
             setenv("TMPDIR", "/nonexistent/folder", 1);
             setenv("XDG_CACHE_HOME", "/proc/nonexistent", 1);
         }},
        {"a process holding decrypted rows", [] { platform::SecretMemory::KeepOutOfDumps(); }},
    };
    for (const auto &[name, setUp] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EXIT(
            {
                setUp();
                const GridCellArray cells = built(60000);
                const bool inMemory = platform::SpilledBlocks::LiveBlocks() == 0;
                std::exit(inMemory && firstWrongRow(cells, false) == -1 ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

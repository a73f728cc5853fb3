// A closing window's large grid gives its memory back to the system, though the rows were built
// on a load's thread and are freed on yet another, and a large block has come and gone before
// (a sort's order, a dump's buffer), after which the C library by itself keeps up to 64 MB at
// the end of each thread's memory.
#include "grid/GridCellArray.h"
#include "platform/memory/BlockPool.h"
#include "platform/memory/FreeMemory.h"
#include "platform/memory/SpilledBlocks.h"
#include "support/Eventually.h"
#include "support/ProcessMemory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int kRows = 300000;
constexpr int kColumns = 8;
constexpr int64_t kMb = 1024 * 1024;

// A large block that comes and goes, as a sort's order or a dump's buffer does.
void aLargeBlockComesAndGoes()
{
    std::vector<char> block(30 * kMb, 'x');
    ASSERT_EQ(block[kMb], 'x');
}

// Rows built the way a load builds them: on a thread of their own, in batches.
GridCellArray loadedOnAWorker()
{
    GridCellArray loaded;
    std::thread worker([&loaded] {
        loaded.Redim(-1, kColumns - 1);
        GridRow::Builder builder;
        std::vector<GridRow> batch;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c)
                builder.Add(QByteArray::number(r * kColumns + c).rightJustified(12, 'x'));
            batch.push_back(builder.Take());
            if (batch.size() == 1000) {
                loaded.AppendRows(batch.begin(), batch.end());
                batch.clear();
            }
        }
        loaded.AppendRows(batch.begin(), batch.end());
    });
    worker.join();
    return loaded;
}

bool residentFallsTo(int64_t limit)
{
    return eventually([limit] { return ProcessMemory::residentBytes() <= limit; });
}

} // namespace

TEST(GridCellArray, LettingGoOfALargeGridOnCloseGivesItsMemoryBack)
{
    const std::vector<std::pair<const char *, std::function<void(std::optional<GridCellArray> &)>>> ways{
        {"cleared", [](std::optional<GridCellArray> &grid) { grid->Clear(); }},
        {"destroyed", [](std::optional<GridCellArray> &grid) { grid.reset(); }},
    };
    aLargeBlockComesAndGoes();
    for (const auto &[name, letGo] : ways) {
        SCOPED_TRACE(name);
        const int64_t before = ProcessMemory::residentBytes();
        std::optional<GridCellArray> grid;
        grid.emplace();
        grid->TakeRows(loadedOnAWorker());
        ASSERT_EQ(grid->RowCount(), kRows);
        // The rows' blocks in the process's own file count as held: they must go too.
        const int64_t spilled = int64_t(platform::SpilledBlocks::LiveBlocks() * platform::BlockPool::kBlockBytes);
        const int64_t held = ProcessMemory::residentBytes() - before + spilled;
        ASSERT_GT(held, 30 * kMb);       // the rows really take memory
        platform::GiveBackFreedMemory(); // as a window does when it closes
        letGo(grid);
        EXPECT_TRUE(residentFallsTo(before + held / 5))
            << "kept " << (ProcessMemory::residentBytes() - before) / kMb << " MB of " << held / kMb << " MB";
        EXPECT_TRUE(eventually([] { return platform::SpilledBlocks::LiveBlocks() == 0; }));
    }
}

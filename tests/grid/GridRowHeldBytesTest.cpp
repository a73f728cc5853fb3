// What a load counts for its rows against the memory budget (GridRow::HeldBytes) is what the
// row storage really takes for them: rows of every kind of cell, built as a load builds them and
// kept in a grid's array, take within a block's slack of the sum of their HeldBytes, measured
// by the charges of the rows' memory.
#include "grid/GridCellArray.h"
#include "grid/GridRow.h"
#include "platform/memory/BlockPool.h"
#include "platform/memory/MemoryBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kRows = 1000000;

GridRow mixedRow(GridRow::Builder &builder, int i)
{
    builder.AddInteger(i);
    builder.AddInteger(int64_t(i) << 40);
    builder.AddReal(i / 7.0);
    if (i % 3 == 0)
        builder.AddNull();
    else
        builder.Add(QByteArray(i % 90, 'x'));
    return builder.Take();
}

} // namespace

TEST(GridRowHeldBytesTest, TheBytesALoadCountsForItsRowsAreWhatTheGridHoldsForThem)
{
    while (platform::MemoryBudget::Releasing()) // rows of an earlier test on their way back
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int64_t before = platform::MemoryBudget::Held();
    int64_t counted = 0;
    {
        GridCellArray cells;
        cells.Redim(-1, 4);
        GridRow::Builder builder;
        std::vector<GridRow> batch;
        for (int i = 0; i < kRows; ++i) {
            batch.push_back(mixedRow(builder, i));
            counted += batch.back().HeldBytes();
            if (batch.size() == 4096 || i == kRows - 1) {
                cells.AppendRows(batch.begin(), batch.end());
                batch.clear();
            }
        }
        const int64_t held = platform::MemoryBudget::Held() - before;
        // The block the builder still fills, and the last of the handles' blocks.
        const auto slack = int64_t(2 * platform::BlockPool::kBlockBytes);
        EXPECT_GE(held + slack, counted) << "the budget counts more than the rows take: " << held;
        EXPECT_LE(held, counted + counted / 100 + slack) << "the rows take more than the budget counts: " << held;
    }
}

// What a large table's rows take: their packed cells and one word a row for its handle in the
// grid's row list, which HeldBytes tells and the memory budget is charged with; no per-row
// object or pointer besides.
#include "grid/GridCellArray.h"
#include "grid/GridRow.h"
#include "platform/BlockPool.h"
#include "platform/MemoryBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int64_t kRows = 400000;

// Rows shaped as a table's (an integer key, a REAL, a NULL, texts of a few lengths), built the
// way a load builds them: one builder, batches appended to the grid's rows.
GridCellArray loadedRows()
{
    GridCellArray cells;
    cells.Redim(-1, 4);
    GridRow::Builder builder;
    std::vector<GridRow> batch;
    for (int64_t r = 0; r < kRows; ++r) {
        builder.AddInteger(r + 1);
        builder.Add(QByteArray("name ").append(QByteArray::number(r)));
        builder.AddReal(double(r) / 7.0);
        r % 3 == 0 ? builder.AddNull() : builder.Add(QByteArray(int(r % 17), 'x'));
        builder.AddInteger(r % 90);
        batch.push_back(builder.Take());
        if (batch.size() == 8192) {
            cells.AppendRows(batch.begin(), batch.end());
            batch.clear();
        }
    }
    cells.AppendRows(batch.begin(), batch.end());
    return cells;
}

} // namespace

TEST(GridRowFootprint, ARowTakesItsCellsAndOneWord)
{
    EXPECT_EQ(sizeof(GridRow), sizeof(void *));
    while (platform::MemoryBudget::Releasing()) // rows of an earlier test on their way back
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int64_t before = platform::MemoryBudget::Held();
    {
        const GridCellArray cells = loadedRows();
        const int64_t held = platform::MemoryBudget::Held() - before;
        int64_t told = 0;
        for (int64_t r = 0; r < cells.RowCount(); ++r)
            told += cells.Row(r).HeldBytes();
        // Besides: the blocks' headers and unused ends, and the row list's last large block.
        EXPECT_GE(held, told);
        EXPECT_LE(double(held), double(told) * 1.02 + double(platform::BlockPool::kBlockBytes)) << held / kRows << " bytes a row held, told " << told / kRows;
        EXPECT_EQ(cells.Row(kRows - 1).Bytes(1), QByteArray("name ").append(QByteArray::number(kRows - 1)));
    }
    EXPECT_EQ(GridRow().HeldBytes(), int64_t(sizeof(GridRow)));
}

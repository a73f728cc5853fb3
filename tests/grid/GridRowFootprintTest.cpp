// What a large table's rows take: their packed cells and one word a row for its handle in the
// grid's row list, which HeldBytes tells and the memory budget is charged with; no per-row
// object or pointer besides.
#include "grid/GridCellArray.h"
#include "grid/GridRow.h"
#include "platform/memory/BlockPool.h"
#include "platform/memory/MemoryBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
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
        // Besides: the blocks' headers and unused ends, the builder's first large block (begun
        // when its small ones were outgrown) and the row list's last one.
        EXPECT_GE(held, told);
        EXPECT_LE(double(held), double(told) * 1.02 + 2.0 * double(platform::BlockPool::kBlockBytes))
            << held / kRows << " bytes a row held, told " << told / kRows;
        EXPECT_EQ(cells.Row(kRows - 1).Bytes(1), QByteArray("name ").append(QByteArray::number(kRows - 1)));
    }
    EXPECT_EQ(GridRow().HeldBytes(), int64_t(sizeof(GridRow)));
}

namespace {
int64_t heldOf(const std::function<void(GridRow::Builder &)> &cells)
{
    GridRow::Builder builder;
    cells(builder);
    return builder.Take().HeldBytes();
}
} // namespace

// As the file keeps them: a REAL of a whole value in the bytes of that integer, and a row id
// kept again in the row's hidden slot in a bit of the row's header; each reads back as it was.
TEST(GridRowFootprint, WholeRealsAndARepeatedRowIdTakeNoMoreThanTheFile)
{
    EXPECT_EQ(heldOf([](auto &b) { b.AddReal(150.0); }), heldOf([](auto &b) { b.AddInteger(150); }));
    EXPECT_EQ(heldOf([](auto &b) {
                  b.AddInteger(987654);
                  b.Add("x");
                  b.AddInteger(987654);
              }),
              heldOf([](auto &b) {
                  b.AddInteger(987654);
                  b.Add("x");
              }));
    const double reals[] = {150.0, -0.0, 0.5, 9007199254740992.0, -1e15};
    GridRow::Builder builder;
    for (const double value : reals)
        builder.AddReal(value);
    builder.Add("same");
    builder.Add("same");
    builder.AddInteger(150);
    const GridRow row = builder.Take();
    for (int64_t c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        char text[64];
        EXPECT_EQ(row.Bytes(c).toByteArray(), QByteArray(text, qsizetype(GridRow::RealText(reals[c], text, 64))));
        EXPECT_EQ(row.TypeOf(c), GridRow::Type::Real);
        EXPECT_EQ(row.Real(c), reals[c]);
    }
    EXPECT_TRUE(std::signbit(row.Real(1)));
    EXPECT_EQ(row.Bytes(5).toByteArray(), "same");
    EXPECT_EQ(row.Bytes(6).toByteArray(), "same");
    EXPECT_EQ(row.TypeOf(7), GridRow::Type::Integer);
    EXPECT_EQ(row.Integer(7), 150);
    EXPECT_EQ(row.Real(0), 150.0);
    EXPECT_TRUE(std::signbit(row.Real(1)));
    EXPECT_EQ(row.Integer(0), 0) << "a REAL stays a REAL";
}

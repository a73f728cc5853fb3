// One column rewritten in some rows of a large cell array, as a change of many rows makes them
// on its threads: the rows made for a list of rows alone, put in place of theirs, and the
// repacking of a large array in shares, whose failure in any share reaches the caller.
#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "platform/system/RuntimeExceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// More rows than several shares of the repacking hold; column 0 the row's number, column 1 a text.
constexpr int64_t kRows = 200000;

GridCellArray numberedRows()
{
    const CellCodec codec;
    GridCellArray cells;
    cells.Redim(kRows - 1, 1);
    for (int64_t r = 0; r < kRows; ++r) {
        cells.Set(r, 0, codec.cellOf(QByteArray::number(r)));
        cells.Set(r, 1, codec.cellOf(QByteArray("old")));
    }
    return cells;
}

QByteArray text(const GridCellArray &cells, int64_t row, int64_t column)
{
    return cells.Bytes(row, column).view().toByteArray();
}

// "new" plus the old text, for every row but the multiples of 7.
std::optional<GridCell> renamed(int64_t row, QByteArrayView old, bool)
{
    if (row % 7 == 0)
        return std::nullopt;
    return CellCodec().cellOf(QStringLiteral("new ") + QString::fromUtf8(old));
}

TEST(GridRowsRewrite, RewrittenRowsPutInPlaceChangeThoseRowsAlone)
{
    GridCellArray cells = numberedRows();
    const GridCellArray before = cells;
    std::vector<int64_t> listed;
    for (int64_t r = kRows - 1; r >= 0; r -= 3) // out of order, across every share
        listed.push_back(r);
    std::vector<GridRow> rows = cells.RewrittenRows(1, listed, renamed);
    ASSERT_EQ(rows.size(), listed.size());
    EXPECT_EQ(text(before, kRows - 1, 1), QByteArray("old")) << "the array made from is left alone";
    const uint64_t version = cells.Version();
    cells.PutRows(listed, std::move(rows));
    EXPECT_NE(cells.Version(), version);
    for (int64_t r = 0; r < kRows; ++r) {
        const bool changed = (kRows - 1 - r) % 3 == 0 && r % 7 != 0;
        ASSERT_EQ(text(cells, r, 1), changed ? QByteArray("new old") : QByteArray("old")) << r;
        ASSERT_EQ(text(cells, r, 0), QByteArray::number(r)) << r;
    }
    EXPECT_EQ(text(before, kRows - 1, 1), QByteArray("old")) << "a copy keeps its own rows";
}

TEST(GridRowsRewrite, ALargeArrayIsRewrittenWhole)
{
    const GridCellArray cells = numberedRows();
    const GridCellArray rewritten = cells.Rewritten(1, renamed);
    ASSERT_EQ(rewritten.RowCount(), kRows);
    for (int64_t r = 0; r < kRows; ++r) {
        ASSERT_EQ(text(rewritten, r, 1), r % 7 ? QByteArray("new old") : QByteArray("old")) << r;
        ASSERT_EQ(text(rewritten, r, 0), QByteArray::number(r)) << r;
    }
}

TEST(GridRowsRewrite, AFailureInAnyShareReachesTheCaller)
{
    GridCellArray cells = numberedRows();
    const auto failsLate = [](int64_t row, QByteArrayView, bool) -> std::optional<GridCell> {
        if (row == kRows - 2)
            throw std::runtime_error("no memory");
        return GridCell::Null();
    };
    EXPECT_THROW((void)cells.Rewritten(1, failsLate), std::runtime_error);
    std::vector<int64_t> all(static_cast<size_t>(kRows));
    for (int64_t r = 0; r < kRows; ++r)
        all[size_t(r)] = r;
    EXPECT_THROW((void)cells.RewrittenRows(1, all, failsLate), std::runtime_error);
    EXPECT_THROW((void)cells.RewrittenRows(2, {0}, renamed), platform::OutOfBoundsException);
    EXPECT_THROW(cells.PutRows({kRows}, std::vector<GridRow>(1)), platform::OutOfBoundsException);
    EXPECT_THROW(cells.PutRows({0, 1}, std::vector<GridRow>(1)), platform::OutOfBoundsException);
    EXPECT_EQ(text(cells, kRows - 2, 1), QByteArray("old"));
}

} // namespace

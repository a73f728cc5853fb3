// A row packed again with one cell replaced (an edit, Set Global Value) or cut to fewer cells
// (a narrower grid) reads the old row's tags once; the row it packs is byte for byte the one
// packing it cell by cell gives: a repeat of cell 0 stays a repeat, a text the old row refers
// to in an earlier row is copied whole, a cell past the row's end is an empty text.
#include "grid/GridCell.h"
#include "grid/GridRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// The row's packed bytes in hexadecimal, as a failure shows them.
std::string packed(const GridRow &row)
{
    if (row.Address() == nullptr)
        return {};
    const QByteArray bytes(static_cast<const char *>(row.Address()),
                           qsizetype(row.HeldBytes() - int64_t(sizeof(GridRow))));
    return bytes.toHex(' ').toStdString();
}

// Enough bytes of rows for the builder's next rows to go into whole pool blocks, where a text
// its column repeats is kept once and referred to.
void fill(GridRow::Builder &builder)
{
    const QByteArray filler(1000, 'f');
    for (int r = 0; r < 3000; ++r) {
        builder.AddInteger(r);
        builder.Add(filler);
        (void)builder.Take();
    }
}

// Rows of every kind of cell, made by one builder so that the later rows refer to texts of
// the earlier ones.
std::vector<GridRow> rowsOfEveryKind()
{
    GridRow::Builder builder;
    fill(builder);
    std::vector<GridRow> rows;
    rows.emplace_back(); // an empty row: no block at all
    for (const int64_t value :
         {int64_t(0), int64_t(-128), int64_t(127), int64_t(128), int64_t(-32769), int64_t(1) << 23, int64_t(1) << 31,
          int64_t(1) << 40, -(int64_t(1) << 47), int64_t(1) << 55, std::numeric_limits<int64_t>::min(),
          std::numeric_limits<int64_t>::max()})
        builder.AddInteger(value);
    for (const double value : {0.1, 2.0, 1e15, -1e15, 0.5, -0.0, std::numeric_limits<double>::infinity(), 1e300})
        builder.AddReal(value);
    rows.push_back(builder.Take());
    // A row id first and again last (the header's bit), and in the middle (a repeat tag).
    builder.AddInteger(4242);
    builder.Add("Berlin Mitte");
    builder.AddInteger(4242);
    builder.AddNull();
    builder.AddInteger(4242);
    rows.push_back(builder.Take());
    // Texts: empty, long enough for a tag of two bytes, a BLOB and a text of the same bytes,
    // the Booleans, NULLs.
    builder.Add("row text");
    builder.Add("");
    builder.Add(QByteArray(300, 'x'));
    builder.AddBlob("same bytes");
    builder.Add("same bytes");
    builder.AddNull();
    builder.AddBoolean(true, true);
    builder.AddBoolean(false, false);
    builder.AddNull();
    builder.AddBlob(QByteArray("\0\1\2", 3));
    rows.push_back(builder.Take());
    // Two rows whose later one refers to the earlier one's texts, and a third that refers to the
    // second one's.
    for (const int64_t id : {7, 8, 9}) {
        builder.AddInteger(id);
        builder.Add("Shared city name");
        builder.AddReal(0.25);
        builder.Add(id == 7 ? "own text" : "A second shared text");
        builder.Add("A second shared text");
        builder.AddInteger(id);
        rows.push_back(builder.Take());
    }
    return rows;
}

// The row packed again cell by cell, `cell` in place of cell `column`.
void addCellByCell(GridRow::Builder &builder, const GridRow &row, int64_t column, const GridCell &cell)
{
    for (int64_t c = 0; c < std::max(row.Size(), column + 1); ++c) {
        if (c == column)
            builder.AddCell(cell);
        else
            builder.AddCellOf(row, c);
    }
}

const GridCell replacements[] = {
    GridCell{"Berlin Mitte", false},         // a text another row's same column may hold
    GridCell{"A second shared text", false}, // one the rows refer to
    GridCell::Null(),
    GridCell::Blob("blob"),
    GridCell{"", false},
};

} // namespace

TEST(GridRowRepack, TheTableOfRowsRepacksAsCellByCell)
{
    const std::vector<GridRow> rows = rowsOfEveryKind();
    ASSERT_LT(rows[5].HeldBytes(), rows[4].HeldBytes()) << "the fixture has rows that refer to earlier ones";
    // Into fresh rows, and into builders that have made many rows (where the new texts
    // themselves are referred to by the rows after).
    GridRow::Builder manyByCell;
    GridRow::Builder manyInOnePass;
    fill(manyByCell);
    fill(manyInOnePass);
    for (size_t r = 0; r < rows.size(); ++r) {
        const GridRow &row = rows[r];
        for (int64_t column = 0; column <= row.Size() + 2; ++column) {
            for (const GridCell &cell : replacements) {
                SCOPED_TRACE(testing::Message()
                             << "row " << r << " column " << column << " cell " << cell.bytes.constData());
                GridRow::Builder byCell;
                GridRow::Builder inOnePass;
                addCellByCell(byCell, row, column, cell);
                inOnePass.AddCellsWith(row, column, cell);
                EXPECT_EQ(packed(inOnePass.Take()), packed(byCell.Take()));
                addCellByCell(manyByCell, row, column, cell);
                manyInOnePass.AddCellsWith(row, column, cell);
                EXPECT_EQ(packed(manyInOnePass.Take()), packed(manyByCell.Take()));
            }
            GridRow::Builder byCell;
            GridRow::Builder inOnePass;
            for (int64_t c = 0; c < column; ++c)
                byCell.AddCellOf(row, c);
            inOnePass.AddCellsOf(row, column);
            EXPECT_EQ(packed(inOnePass.Take()), packed(byCell.Take())) << "the first " << column << " cells";
            // The first `column` cells backwards, as a moved column reorders them.
            std::vector<int64_t> backwards(static_cast<size_t>(column));
            for (int64_t c = 0; c < column; ++c)
                backwards[size_t(c)] = column - 1 - c;
            GridRow::Builder reorderedByCell;
            GridRow::Builder reorderedInOnePass;
            for (const int64_t c : backwards)
                reorderedByCell.AddCellOf(row, c);
            reorderedInOnePass.AddCellsInOrder(row, backwards);
            EXPECT_EQ(packed(reorderedInOnePass.Take()), packed(reorderedByCell.Take()))
                << "the first " << column << " cells backwards";
        }
    }
}

// The one-pass row reads back as the old one with the new cell, its shared texts whole after
// the rows they were in are gone.
TEST(GridRowRepack, ARepackedRowOutlivesTheRowsItReferredTo)
{
    GridRow repacked;
    {
        const std::vector<GridRow> rows = rowsOfEveryKind();
        GridRow::Builder builder;
        builder.AddCellsWith(rows[6], 3, GridCell{"changed", false});
        repacked = builder.Take();
    }
    ASSERT_EQ(repacked.Size(), 6);
    EXPECT_EQ(repacked.Integer(0), 9);
    EXPECT_EQ(repacked.Bytes(1), "Shared city name");
    EXPECT_EQ(repacked.Real(2), 0.25);
    EXPECT_EQ(repacked.Bytes(3), "changed");
    EXPECT_EQ(repacked.Bytes(4), "A second shared text");
    EXPECT_EQ(repacked.Integer(5), 9);
}

// What a load's rows share to cost no more than the file: a text its column repeats is kept
// once and referred to by the rows after it in its block, and a REAL with few binary digits
// takes a float's bytes. Every cell still reads back as it was, across blocks, after the rows
// it refers to are gone, and when a row is rewritten.
#include "grid/GridCellArray.h"
#include "grid/GridRow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Enough rows for several whole pool blocks, so that rows cross from block to block.
constexpr int64_t kRows = 150000;

// Row r's texts: a city of 97 (shared), a name of its own, a short code (too short to share), a
// city in the second text column too (the same bytes, another column), a text equal to cell 0
// (kept as a repeat), and now and then a NULL.
QByteArray city(int64_t r) { return "City " + QByteArray::number(r % 97); }
QByteArray name(int64_t r) { return "Person " + QByteArray::number(r); }
QByteArray code(int64_t r) { return QByteArray::number(r % 7); }
QByteArray other(int64_t r) { return r % 11 == 0 ? QByteArray() : city(r + 1); }

void buildRow(GridRow::Builder &builder, int64_t r)
{
    builder.Add(city(r / 3)); // cell 0: a text, never shared
    builder.Add(city(r));
    builder.Add(name(r));
    builder.Add(code(r));
    r % 11 == 0 ? builder.AddNull() : builder.Add(other(r));
    builder.Add(city(r / 3));
}

void expectRow(const GridRow &row, int64_t r)
{
    ASSERT_EQ(row.Size(), 6);
    EXPECT_EQ(row.Bytes(0), city(r / 3)) << r;
    EXPECT_EQ(row.Bytes(1), city(r)) << r;
    EXPECT_EQ(row.Bytes(2), name(r)) << r;
    EXPECT_EQ(row.Bytes(3), code(r)) << r;
    EXPECT_EQ(row.IsNull(4), r % 11 == 0) << r;
    if (r % 11 != 0) {
        EXPECT_EQ(row.Bytes(4), other(r)) << r;
    }
    EXPECT_EQ(row.Bytes(5), city(r / 3)) << r;
    EXPECT_EQ(row.TypeOf(1), GridRow::Type::Text);
}

GridCellArray loaded()
{
    GridCellArray cells;
    cells.Redim(-1, 5);
    GridRow::Builder builder;
    std::vector<GridRow> batch;
    for (int64_t r = 0; r < kRows; ++r) {
        if (r % 1000 == 999) { // a row begun and dropped (memory ran out) leaves nothing behind
            builder.Add("dropped");
            builder.Add(city(r));
            builder.Discard();
        }
        buildRow(builder, r);
        batch.push_back(builder.Take());
    }
    cells.AppendRows(batch.begin(), batch.end());
    return cells;
}

int64_t heldOf(const GridCellArray &cells)
{
    int64_t held = 0;
    for (int64_t r = 0; r < cells.RowCount(); ++r)
        held += cells.Row(r).HeldBytes();
    return held;
}

} // namespace

TEST(GridRowSharing, RepeatedTextsAreKeptOnceAndReadBackInEveryRow)
{
    GridCellArray cells = loaded();
    for (int64_t r = 0; r < kRows; ++r)
        expectRow(cells.Row(r), r);

    // The same rows made one at a time, each a builder of its own: nothing to share.
    GridCellArray single;
    single.Redim(-1, 5);
    std::vector<GridRow> rows;
    for (int64_t r = 0; r < kRows; ++r) {
        GridRow::Builder builder;
        buildRow(builder, r);
        rows.push_back(builder.Take());
    }
    single.AppendRows(rows.begin(), rows.end());
    // The two city columns (7 or 8 bytes each, three bytes a reference) in nearly every row.
    EXPECT_LT(double(heldOf(cells)), double(heldOf(single)) - 7.0 * double(kRows));

    // The rows referred to go; the rows after them still read their texts.
    std::vector<int64_t> firstHalf;
    for (int64_t r = 0; r < kRows / 2; ++r)
        firstHalf.push_back(r);
    cells.RemoveRows(firstHalf);
    for (int64_t r = 0; r < cells.RowCount(); ++r)
        expectRow(cells.Row(r), r + kRows / 2);

    // A rewritten row keeps its shared texts whole in its own block.
    GridRow row = cells.Row(10);
    row.SetCell(3, GridCell{"changed", false});
    row.MoveCell(1, 5);
    EXPECT_EQ(row.Bytes(5), city(10 + kRows / 2));
    EXPECT_EQ(row.Bytes(2), "changed");
    EXPECT_EQ(row.Bytes(1), name(10 + kRows / 2));
    EXPECT_EQ(row.Bytes(4), city((10 + kRows / 2) / 3)) << "the repeat of cell 0, one place to the left";
}

// A REAL that a float holds exactly takes its 4 bytes; any other keeps its 8; each reads back
// as the very number and shows SQLite's text of it.
TEST(GridRowSharing, AFewBinaryDigitsRealTakesAFloatsBytes)
{
    struct Case {
        double value;
        bool narrow;
    };
    const Case cases[] = {
        {162.5, true},
        {-0.25, true},
        {-0.0, true},
        {std::numeric_limits<double>::infinity(), true},
        {-std::numeric_limits<double>::infinity(), true},
        {double(std::numeric_limits<float>::max()), true},
        {0.1, false},
        {1261.3999999999999, false},
        {1e-300, false},
        {1e300, false},
        {16777217.5, false},
    };
    const auto heldOfReal = [](double value) {
        GridRow::Builder builder;
        builder.AddReal(value);
        return builder.Take();
    };
    const int64_t full = heldOfReal(0.1).HeldBytes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const GridRow row = heldOfReal(c.value);
        EXPECT_EQ(row.HeldBytes(), c.narrow ? full - 4 : full);
        EXPECT_EQ(row.TypeOf(0), GridRow::Type::Real);
        EXPECT_EQ(std::signbit(row.Real(0)), std::signbit(c.value));
        EXPECT_EQ(row.Real(0), c.value);
        char text[64];
        EXPECT_EQ(row.Bytes(0), QByteArrayView(text, qsizetype(GridRow::RealText(c.value, text, sizeof text))));
        EXPECT_EQ(row.Cell(0).real, c.value);
    }
}

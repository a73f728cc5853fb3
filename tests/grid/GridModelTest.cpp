// The grid's pure model: the cell array, the row order of a sort, the column widths from a
// width list, the display encoding of cells and the growing per-column settings.
#include "grid/CellCodec.h"
#include "grid/CellTextCheck.h"
#include "grid/ColumnSetup.h"
#include "grid/ColumnSlots.h"
#include "grid/GridCellArray.h"
#include "grid/GridSort.h"
#include "platform/system/RuntimeExceptions.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// A one-row-per-text array; column 1 holds the original row number, to follow the rows.
GridCellArray columnOf(const std::vector<QString> &texts, const CellCodec &codec = CellCodec())
{
    GridCellArray cells;
    cells.Redim(int64_t(texts.size()) - 1, 1);
    for (size_t r = 0; r < texts.size(); ++r) {
        cells.Set(int64_t(r), 0, codec.cellOf(texts[r]));
        cells.Set(int64_t(r), 1, codec.cellOf(QString::number(r)));
    }
    return cells;
}

QStringList rowTexts(const GridCellArray &cells, int64_t column)
{
    const CellCodec codec;
    QStringList texts;
    for (int64_t r = 0; r < cells.RowCount(); ++r)
        texts << codec.text(cells.Get(r, column));
    return texts;
}

} // namespace

TEST(GridCellArray, RowOperationsKeepEveryCellOfARow)
{
    GridCellArray cells = columnOf({"T", "P", "Q", "R"});
    cells.InsertRow(1);
    EXPECT_EQ(rowTexts(cells, 0), QStringList({"T", "", "P", "Q", "R"}));
    cells.RemoveRow(0);
    EXPECT_EQ(rowTexts(cells, 1), QStringList({"", "1", "2", "3"}));
    cells.RemoveRows({3, 0, 3}); // any order, repeats allowed
    EXPECT_EQ(rowTexts(cells, 0), QStringList({"P", "Q"}));
    EXPECT_EQ(rowTexts(cells, 1), QStringList({"1", "2"}));
    EXPECT_THROW(cells.RemoveRows({0, 2}), platform::OutOfBoundsException);
    EXPECT_EQ(cells.RowCount(), 2);
    cells.Redim(2, 3); // more slots: old values stay where they were
    EXPECT_EQ(rowTexts(cells, 1), QStringList({"1", "2", ""}));
    EXPECT_THROW(cells.InsertRow(4), platform::OutOfBoundsException);
}

// A snapshot for a sort's or the sums' thread must cost nothing on the user-interface thread:
// the copy shares the rows, and each side's later writes stay its own.
TEST(GridCellArray, ACopySharesTheRowsUntilEitherSideChangesThem)
{
    const CellCodec codec;
    GridCellArray cells = columnOf({"c", "a", "b"});
    const GridCellArray snapshot = cells;
    EXPECT_EQ(&snapshot.Row(2), &cells.Row(2)) << "the copy holds the very same rows";
    cells.Set(0, 0, codec.cellOf(QStringLiteral("x")));
    cells.PermuteRows({2, 1, 0});
    EXPECT_EQ(rowTexts(cells, 0), QStringList({"b", "a", "x"}));
    EXPECT_EQ(rowTexts(snapshot, 0), QStringList({"c", "a", "b"}));

    // The sort's thread makes the rows in their new order; the grid takes them whole.
    GridCellArray sorted = snapshot.Permuted({1, 2, 0});
    EXPECT_EQ(rowTexts(snapshot, 0), QStringList({"c", "a", "b"}));
    EXPECT_THROW((void)snapshot.Permuted({0, 0, 1}), platform::OutOfBoundsException);
    // A deletion's thread makes the rows left; the grid takes them whole.
    EXPECT_EQ(rowTexts(snapshot.Without({2, 0, 2}), 0), QStringList({"a"}));
    EXPECT_EQ(snapshot.Without({}).RowCount(), 3);
    EXPECT_THROW((void)snapshot.Without({3}), platform::OutOfBoundsException);
    const uint64_t before = cells.Version();
    cells.TakeRows(std::move(sorted));
    EXPECT_NE(cells.Version(), before);
    EXPECT_EQ(rowTexts(cells, 0), QStringList({"a", "b", "c"}));
    EXPECT_EQ(rowTexts(cells, 1), QStringList({"1", "2", "0"}));
    cells.Clear();
    EXPECT_EQ(cells.RowCount(), 0);
    EXPECT_EQ(rowTexts(snapshot, 0), QStringList({"c", "a", "b"}));
}

// A setting's thread makes the rows with one column rewritten: the rows it names get the new
// cell (NULL and the old cells kept apart), short rows grow to the column, the others are the
// very same rows, and the array it was made from is left as it was.
TEST(GridCellArray, RewrittenChangesOneColumnOfTheRowsItNames)
{
    const CellCodec codec;
    GridCellArray cells = columnOf({"a", "b", "c"});
    cells.Set(1, 0, GridCell::Null());
    cells.Redim(3, 2); // a fourth row that never had a cell, and a third slot
    const GridCellArray rewritten =
        cells.Rewritten(2, [&](int64_t row, QByteArrayView old, bool oldIsNull) -> std::optional<GridCell> {
            if (row == 2)
                return std::nullopt;
            return row == 3
                       ? GridCell::Null()
                       : codec.cellOf(QStringLiteral("new %1").arg(old.isEmpty() && !oldIsNull ? "empty" : "other"));
        });
    EXPECT_EQ(rowTexts(rewritten, 2), QStringList({"new empty", "new empty", "", "nul"}));
    EXPECT_TRUE(rewritten.IsNull(3, 2));
    EXPECT_TRUE(rewritten.IsNull(1, 0)) << "the other cells of a rewritten row keep their NULL";
    EXPECT_EQ(rowTexts(rewritten, 1), QStringList({"0", "1", "2", ""}));
    EXPECT_EQ(rewritten.Bytes(2, 0).data(), cells.Bytes(2, 0).data()) << "a row not named is shared, not copied";
    EXPECT_EQ(rowTexts(cells, 2), QStringList({"", "", "", ""}));
    EXPECT_THROW((void)cells.Rewritten(3, [](int64_t, QByteArrayView, bool) { return std::optional<GridCell>(); }),
                 platform::OutOfBoundsException);
}

TEST(GridCellArray, MovingAColumnShiftsTheOnesBetween)
{
    struct Case {
        int64_t from, to;
        QString expected;
    };
    const Case cases[] = {{0, 3, "BCDAE"}, {3, 0, "DABCE"}, {2, 2, "ABCDE"}, {4, 0, "EABCD"}};
    const CellCodec codec;
    for (const Case &c : cases) {
        GridCellArray cells;
        cells.Redim(1, 4);
        for (int64_t r = 0; r < 2; ++r)
            for (int64_t k = 0; k < 5; ++k)
                cells.Set(r, k, codec.cellOf(QString(QChar(char16_t(u'A' + k)))));
        cells.MoveColumn(c.from, c.to);
        for (int64_t r = 0; r < 2; ++r) {
            QString row;
            for (int64_t k = 0; k < 5; ++k)
                row += codec.text(cells.Get(r, k));
            EXPECT_EQ(row, c.expected) << c.from << "->" << c.to;
        }
    }
}

// The packed rows keep each cell's bytes and NULL flag apart: NULL, the text "nul", an empty
// text and bytes that are not UTF-8 all come back as they went in, whatever their neighbours.
TEST(GridCellArray, PackedRowsKeepNullTextAndBytesApart)
{
    const GridCell cells[] = {
        GridCell::Null(),
        GridCell{"nul", false},
        GridCell{"", false},
        GridCell{QByteArray("\xE9t\xE9", 3), false},
        GridCell{QByteArray(70000, 'x'), false},
        GridCell::Null(),
        GridCell{"null", false},
        GridCell{"8", false},
        GridCell::Null(),
    };
    const int64_t count = int64_t(std::size(cells));
    GridRow::Builder builder;
    for (const GridCell &cell : cells)
        cell.isnull ? builder.AddNull() : builder.Add(cell.bytes);
    std::vector<GridRow> rows{builder.Take()};
    GridCellArray array;
    array.Redim(-1, count + 1);
    array.AppendRows(rows.begin(), rows.end());
    for (int64_t c = 0; c < count; ++c) {
        EXPECT_EQ(array.Get(0, c), cells[c]) << "slot " << c;
        EXPECT_EQ(array.IsNull(0, c), cells[c].isnull) << "slot " << c;
    }
    EXPECT_EQ(array.Get(0, count), GridCell()); // a slot the row never had: an empty text
    // Writing one cell changes that cell only.
    array.Set(0, 2, GridCell::Null());
    array.Set(0, 0, GridCell{"nul", false});
    array.Set(0, count + 1, GridCell{"past", false});
    EXPECT_EQ(array.Get(0, 0), (GridCell{"nul", false}));
    EXPECT_TRUE(array.IsNull(0, 2));
    EXPECT_EQ(array.Get(0, 3), cells[3]);
    EXPECT_EQ(array.Get(0, 8), GridCell::Null());
    EXPECT_EQ(array.Get(0, count), GridCell());
    EXPECT_EQ(array.Get(0, count + 1), (GridCell{"past", false}));
    EXPECT_THROW(array.Get(0, count + 2), platform::OutOfBoundsException);
    EXPECT_THROW(array.Set(1, 0, GridCell()), platform::OutOfBoundsException);
}

// Narrowing the array drops the slots past its new end: widening it again shows empty texts.
TEST(GridCellArray, NarrowingForgetsTheDroppedSlots)
{
    GridCellArray cells = columnOf({"a", "b"});
    cells.Set(1, 1, GridCell::Null());
    cells.Redim(1, 0);
    cells.Redim(1, 2);
    EXPECT_EQ(rowTexts(cells, 0), QStringList({"a", "b"}));
    EXPECT_EQ(rowTexts(cells, 1), QStringList({"", ""}));
    EXPECT_FALSE(cells.IsNull(1, 1));
}

// Texts sort as texts, byte by byte, in a numeric column too (ORDER BY never reads a text as a
// number); equal values keep their rows' order either way.
TEST(GridSort, OrdersAreStableAndTextsSortAsTextsInEitherMode)
{
    struct Case {
        std::vector<QString> values;
        bool numeric, descending;
        std::vector<int64_t> expected;
    };
    const Case cases[] = {
        {{"b", "B", "a"}, false, false, {1, 2, 0}}, // BINARY: capitals before small letters
        {{"b", "b", "a"}, false, false, {2, 0, 1}},
        {{"10", "9", "abc", ""}, true, false, {3, 0, 1, 2}},
        {{"10", "9", "abc", ""}, false, false, {3, 0, 1, 2}},
        {{"10", "9", "abc", ""}, true, true, {2, 1, 0, 3}},
        {{"1", "3", "3", "2"}, true, true, {1, 2, 3, 0}},
        {{"2", "2", "3"}, true, true, {2, 0, 1}},
        {{"-1.5", "20x", "+3"}, true, false, {2, 0, 1}},
        {{"", "nul"}, false, true, {1, 0}},
        {{}, true, false, {}},
    };
    for (const Case &c : cases) {
        const GridCellArray cells = columnOf(c.values);
        EXPECT_EQ(GridSort::rowOrder(cells, 0, c.numeric, c.descending, CellCodec()), c.expected)
            << (c.values.empty() ? QString() : c.values[0]).toStdString() << " numeric " << c.numeric;
    }
}

// NULL comes first ascending and last descending, in both modes, as ORDER BY puts it; the
// text "nul" is a text like any other.
TEST(GridSort, NullSortsBeforeEveryValueAscendingAndABadColumnIsRefused)
{
    GridCellArray cells = columnOf({"zz", "", "a", "nul", "", "-3"});
    cells.Set(1, 0, GridCell::Null());
    cells.Set(4, 0, GridCell::Null());
    EXPECT_EQ(GridSort::rowOrder(cells, 0, false, false, CellCodec()), (std::vector<int64_t>{1, 4, 5, 2, 3, 0}));
    EXPECT_EQ(GridSort::rowOrder(cells, 0, false, true, CellCodec()), (std::vector<int64_t>{0, 3, 2, 5, 1, 4}));
    EXPECT_EQ(GridSort::rowOrder(cells, 0, true, false, CellCodec()), (std::vector<int64_t>{1, 4, 5, 2, 3, 0}));
    EXPECT_EQ(GridSort::rowOrder(cells, 0, true, true, CellCodec()), (std::vector<int64_t>{0, 3, 2, 5, 1, 4}));
    EXPECT_THROW(GridSort::rowOrder(cells, 5, false, false, CellCodec()), platform::OutOfBoundsException);
}

TEST(ColumnSetup, WidthsFromPixelsAndShares)
{
    struct Case {
        QString list;
        int64_t columns, width;
        std::vector<int64_t> expected;
    };
    const QString structure = QStringLiteral("3*,2*,*,*,3*,42,42,42");
    const Case cases[] = {
        {structure, 8, 881, {225, 150, 75, 75, 225, 42, 42, 47}},
        {structure, 8, 900, {231, 154, 77, 77, 231, 42, 42, 46}},
        {"100,*", 3, 500, {100, 400, 0}},      // a column without an entry gets 0
        {"100,*,7,9", 3, 500, {100, 384, 16}}, // extra entries still take their pixels
        {"42", 1, 300, {300}},                 // one column takes the whole width
        {"1.5*,*", 2, 200, {150, 50}},         // shares total 2 (1.5 cut), unit 100
        {"*,*", 2, 100, {50, 50}},
        {"", 3, 500, {}},            // no list: no widths at all
        {"0*,10", 2, 100, {0, 100}}, // no shares to divide: share columns get 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColumnSetup::columnWidths(c.list, c.columns, c.width), c.expected) << c.list.toStdString();
}

TEST(CellCodec, NullAndTheTextNulDifferAndBytesAreRelabelled)
{
    const CellCodec utf8;
    EXPECT_EQ(utf8.text(GridCell::Null()), QStringLiteral("nul"));
    EXPECT_FALSE(utf8.cellOf(QStringLiteral("nul")).isnull);
    EXPECT_NE(utf8.cellOf(QStringLiteral("nul")), GridCell::Null());

    GridCell cell;
    cell.bytes = QByteArray("caf\xE9", 4);
    const CellCodec latin(platform::TextEncoding(QStringLiteral("windows-1252")));
    EXPECT_EQ(latin.text(cell), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(latin.cellOf(QStringLiteral("caf\u00e9")).bytes, cell.bytes);
    EXPECT_EQ(utf8.cellOf(QStringLiteral("caf\u00e9")).bytes, QByteArray("caf\xC3\xA9"));
}

// A cell holding exactly these bytes (embedded NULs included).
GridCell bytes(const char *data, int size)
{
    GridCell cell;
    cell.bytes = QByteArray(data, size);
    return cell;
}

// Only bytes that their text gives back count as text; anything else is binary data, which is
// never written back from a text rendering.
TEST(CellTextCheck, HoldsTextOnlyWhenTheTextGivesBackTheBytes)
{
    const CellCodec utf8;
    const CellCodec cyrillic(platform::TextEncoding(QStringLiteral("windows-1251")));
    struct Case {
        const char *what;
        GridCell cell;
        bool utf8Text, cyrillicText;
    } cases[] = {
        {"NULL", GridCell::Null(), true, true},
        {"empty", bytes("", 0), true, true},
        {"ASCII with control bytes", bytes("\x00\x01 hi\r\n", 7), true, true},
        {"UTF-8 text", bytes("caf\xC3\xA9", 5), true, true},
        {"a PNG signature", bytes("\x89PNG\r\n\x1A\n", 8), false, true},
        {"a lone 0xFF", bytes("hello\xFF", 6), false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CellTextCheck::holdsText(utf8, c.cell), c.utf8Text) << c.what;
        EXPECT_EQ(CellTextCheck::holdsText(cyrillic, c.cell), c.cyrillicText) << c.what;
    }
}

// An editor shows a value as text only when it gives back its bytes: no control bytes but TAB,
// LF and CR, and one line end throughout, which every edit gets back.
TEST(CellTextCheck, EditableAsTextOnlyWithPrintableTextAndOneLineEnd)
{
    const CellCodec utf8;
    struct Case {
        const char *what;
        GridCell cell;
        bool shows, editable;
    } cases[] = {
        {"NULL", GridCell::Null(), true, true},
        {"tab and CR LF", bytes("a\tb\r\nc", 6), true, true},
        {"NUL and control bytes", bytes("\x00\x01\x02", 3), false, false},
        {"an escape", bytes("\x1b[0m", 5), false, false},
        {"mixed line ends", bytes("a\r\nb\nc", 6), true, false},
        {"invalid UTF-8", bytes("\xC3\x28\xA0\xFF", 4), false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CellTextCheck::showsAsText(utf8, c.cell), c.shows) << c.what;
        EXPECT_EQ(CellTextCheck::editableAsText(utf8, c.cell), c.editable) << c.what;
    }
    EXPECT_EQ(CellTextCheck::uniformLineEnd(QStringLiteral("a\rb\rc")), QStringLiteral("\r"));
    EXPECT_EQ(CellTextCheck::uniformLineEnd(QStringLiteral("one line")), QStringLiteral("\n"));
    EXPECT_EQ(CellTextCheck::withLineEnd(QStringLiteral("a\nb\r\nc\rd"), QStringLiteral("\r\n")),
              QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(CellTextCheck::withLineEnd(QStringLiteral("a\r\nb"), QStringLiteral("\n")), QStringLiteral("a\nb"));
}

TEST(ColumnSlots, GrowWhenWrittenPastTheEnd)
{
    ColumnSlots<int64_t> kinds;
    EXPECT_EQ(kinds.Ubound(), 200);
    kinds[1999] = 3;
    EXPECT_EQ(kinds.Ubound(), 1999);
    EXPECT_EQ(kinds[1999], 3);
    const ColumnSlots<bool> flags;
    EXPECT_FALSE(flags[5000]);
    EXPECT_THROW(kinds[-1] = 1, platform::OutOfBoundsException);
}

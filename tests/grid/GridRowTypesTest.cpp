// A grid row keeps each value in its own type: integers at the edges of each byte width, reals,
// texts long enough for a tag of more than one byte, NULL and the empty text, BLOBs beside texts
// of the same bytes; the texts shown for numbers; and rows rewritten by an edit or a column move
// keep the other cells' types.
#include "grid/GridRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <variant>
#include <vector>

namespace {
struct Blob {
    QByteArray bytes;
};
using Value = std::variant<std::monostate, int64_t, double, QByteArray, Blob>;

GridRow rowOf(const std::vector<Value> &values)
{
    GridRow::Builder builder;
    for (const Value &value : values) {
        if (std::holds_alternative<std::monostate>(value))
            builder.AddNull();
        else if (const auto *integer = std::get_if<int64_t>(&value))
            builder.AddInteger(*integer);
        else if (const auto *real = std::get_if<double>(&value))
            builder.AddReal(*real);
        else if (const auto *blob = std::get_if<Blob>(&value))
            builder.AddBlob(blob->bytes);
        else
            builder.Add(std::get<QByteArray>(value));
    }
    return builder.Take();
}

void expectHolds(const GridRow &row, const std::vector<Value> &values)
{
    ASSERT_EQ(row.Size(), int64_t(values.size()));
    for (size_t c = 0; c < values.size(); ++c) {
        SCOPED_TRACE(testing::Message() << "cell " << c);
        const Value &value = values[c];
        const auto column = int64_t(c);
        if (std::holds_alternative<std::monostate>(value)) {
            EXPECT_TRUE(row.IsNull(column));
        } else if (const auto *integer = std::get_if<int64_t>(&value)) {
            EXPECT_EQ(row.TypeOf(column), GridRow::Type::Integer);
            EXPECT_EQ(row.Integer(column), *integer);
            EXPECT_EQ(row.Bytes(column).toByteArray(), QByteArray::number(qlonglong(*integer)));
        } else if (const auto *real = std::get_if<double>(&value)) {
            EXPECT_EQ(row.TypeOf(column), GridRow::Type::Real);
            EXPECT_EQ(row.Real(column), *real);
        } else if (const auto *blob = std::get_if<Blob>(&value)) {
            EXPECT_EQ(row.TypeOf(column), GridRow::Type::Blob);
            EXPECT_EQ(row.Bytes(column).toByteArray(), blob->bytes);
            EXPECT_EQ(row.Cell(column), GridCell::Blob(blob->bytes));
        } else {
            EXPECT_EQ(row.TypeOf(column), GridRow::Type::Text);
            EXPECT_FALSE(row.IsNull(column));
            EXPECT_EQ(row.Bytes(column).toByteArray(), std::get<QByteArray>(value));
        }
    }
}

const std::vector<Value> kValues = {
    int64_t(0),
    int64_t(127),
    int64_t(128),
    int64_t(-128),
    int64_t(-129),
    int64_t(32767),
    int64_t(-32769),
    int64_t(1) << 40,
    std::numeric_limits<int64_t>::max(),
    std::numeric_limits<int64_t>::min(),
    std::monostate{},
    QByteArray(),
    QByteArray(300, 'x'), // its tag takes two bytes
    1261.3999999999999,
    -0.0,
    QByteArray("after"),
    Blob{"h\xC3\xA9llo"}, // valid UTF-8
    QByteArray("h\xC3\xA9llo"),
    Blob{{}},
    Blob{QByteArray(300, 'x')},
    QByteArray(300, 'x'),
};

// A BLOB and a text of the same bytes are two values: neither stands in for the other as the
// repeat of cell 0, nor through an edit of another cell.
TEST(GridRowTypes, ABlobIsNeverTheTextOfTheSameBytes)
{
    const std::vector<std::vector<Value>> rows = {
        {Blob{"same"}, QByteArray("same"), Blob{"same"}},
        {QByteArray("same"), Blob{"same"}, QByteArray("same")},
    };
    for (const std::vector<Value> &values : rows) {
        GridRow row = rowOf(values);
        expectHolds(row, values);
        row.SetCell(1, GridCell::Blob("other"));
        std::vector<Value> expected = values;
        expected[1] = Blob{"other"};
        expectHolds(row, expected);
    }
}
} // namespace

TEST(GridRowTypes, EachValueReadsBackInItsOwnType) { expectHolds(rowOf(kValues), kValues); }

TEST(GridRowTypes, ARowOfManyCellsFindsEachOne)
{
    std::vector<Value> values;
    for (int64_t c = 0; c < 400; ++c) // more cells than a one-byte count holds
        values.push_back(c % 3 == 0   ? Value(c * 1000)
                         : c % 3 == 1 ? Value(double(c) / 4)
                                      : Value(QByteArray::number(c)));
    expectHolds(rowOf(values), values);
}

// A REAL shows its one text (the shortest that reads back as the very same double, in SQLite's
// notation: always a fraction digit, an exponent of two digits at least, -0.0 with its sign);
// as a value (Cell) it keeps its number, and a cell put back stays that REAL.
TEST(GridRowTypes, ARealShowsItsOneTextAndKeepsItsNumber)
{
    const struct {
        double value;
        const char *shown;
        const char *full;
    } cases[] = {
        {1261.3999999999999, "1261.3999999999999", "1261.3999999999999"},
        {1.0, "1.0", "1.0"},
        {-2.5, "-2.5", "-2.5"},
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {1e20, "1.0e+20", "1.0e+20"},
        {1.5e-7, "1.5e-07", "1.5e-07"},
        {123456789012345.0, "123456789012345.0", "123456789012345.0"},
        {1e15, "1.0e+15", "1.0e+15"},
        {3.141592653589793, "3.141592653589793", "3.141592653589793"},
        {0.0001, "0.0001", "0.0001"},
        {std::numeric_limits<double>::infinity(), "Inf", "Inf"},
        {1.7976931348623157e308, "1.7976931348623157e+308", "1.7976931348623157e+308"},
        {-0.0, "-0.0", "-0.0"},
        {123456789012345678.0, "1.2345678901234568e+17", "1.2345678901234568e+17"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        const GridRow row = rowOf({c.value, QByteArray("next")});
        EXPECT_EQ(row.Bytes(0).toByteArray(), QByteArray(c.shown));
        const GridCell cell = row.Cell(0);
        EXPECT_EQ(cell.bytes, QByteArray(c.shown));
        EXPECT_EQ(cell.valueBytes(), QByteArray(c.full));
        GridRow copy = rowOf({QByteArray("before"), QByteArray("next")});
        copy.SetCell(0, cell);
        ASSERT_EQ(copy.TypeOf(0), GridRow::Type::Real);
        const double back = copy.Real(0);
        EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << "the very same double";
    }
}

// An edit stores typed text in one cell; a column move reorders cells: the others keep their type.
TEST(GridRowTypes, RewritingACellKeepsTheOthersTypes)
{
    GridRow row = rowOf(kValues);
    row.SetCell(2, GridCell{"typed", false});
    std::vector<Value> expected = kValues;
    expected[2] = QByteArray("typed");
    expectHolds(row, expected);

    row.MoveCell(0, int64_t(kValues.size()) - 1);
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    expectHolds(row, expected);

    row.SetCell(int64_t(kValues.size()) + 1, GridCell::Null()); // past the end: an empty text between
    expected.push_back(QByteArray());
    expected.push_back(std::monostate{});
    expectHolds(row, expected);
}

// How a content load's values become grid rows on the load's thread: every kind of value and
// column, NULL beside the texts "nul" and "null", the row id slots, another display encoding,
// a result that lacks a shown column, and the hand-over of rows while the query still runs.
#include "RowsOfOne.h"

#include <gtest/gtest.h>

#include <iterator>
#include <thread>

namespace {
using platform::DatabaseValue;

using Kind = ContentRowMaker::Kind;

// The shown columns; the result's fields come in another order (s before t) and other case.
std::vector<ContentRowMaker::Column> columns()
{
    return {{"rowid", Kind::Other}, {"n", Kind::Other}, {"r", Kind::Other},
            {"b", Kind::Boolean},   {"t", Kind::Time},  {"s", Kind::Other}};
}
const QStringList kFields = {"rowid", "N", "r", "b", "s", "t"};

DatabaseValue text(const char *t) { return DatabaseValue::fromText(QString::fromUtf8(t)); }
DatabaseValue null() { return DatabaseValue(); }

// The cells a row shows; nullptr for NULL. Slot 6 is the hidden row id.
struct Case {
    std::vector<DatabaseValue> fields; // in kFields order
    std::vector<const char *> cells;   // slots 0 to 6
};
} // namespace

TEST(ContentRowMaker, EachKindOfValueBecomesItsDisplayText)
{
    const Case cases[] = {
        {{DatabaseValue::fromInteger(7), DatabaseValue::fromInteger(42), DatabaseValue::fromReal(1.5), text("true"),
          text("nul"), text("2017-03-05 14:30:00")},
         {"7", "42", "1.5", "True", "14:30:00", "nul", "7"}},
        {{DatabaseValue::fromInteger(8), text("+7"), DatabaseValue::fromReal(1e20), DatabaseValue::fromInteger(0),
          text("   "), null()},
         {"8", "+7", "1.0e+20", "False", nullptr, "", "8"}},
        {{DatabaseValue::fromInteger(9), DatabaseValue::fromReal(3.0), DatabaseValue::fromReal(1.5e-7), null(), null(),
          text("09:15:00")},
         {"9", "3.0", "1.5e-07", nullptr, "09:15:00", nullptr, "9"}},
        // A text in a number column is the text it is, never read as a number.
        {{DatabaseValue::fromInteger(10), text("12abc"), text("2.50"), text("1"), text("null"), text("")},
         {"10", "12abc", "2.50", "True", "", "null", "10"}},
        {{null(), DatabaseValue::fromInteger(-3), null(), text("x"), text(" é "), null()},
         {nullptr, "-3", nullptr, "False", nullptr, " é ", ""}},
        // Reals show their one text, in every kind of column: whole ones keep ".0", and the
        // shortest digits that read back as the same double, 1261.3999999999999 in full.
        {{DatabaseValue::fromInteger(11), DatabaseValue::fromReal(-2.0), DatabaseValue::fromReal(150.0),
          DatabaseValue::fromInteger(1), DatabaseValue::fromReal(3.0), null()},
         {"11", "-2.0", "150.0", "True", nullptr, "3.0", "11"}},
        {{DatabaseValue::fromInteger(13), DatabaseValue::fromReal(1261.3999999999999),
          DatabaseValue::fromReal(0.1 + 0.2), null(), DatabaseValue::fromReal(-1e15), null()},
         {"13", "1261.3999999999999", "0.30000000000000004", nullptr, nullptr, "-1.0e+15", "13"}},
        {{DatabaseValue::fromInteger(12), DatabaseValue::fromReal(0.5), DatabaseValue::fromReal(-0.25), text("0"),
          DatabaseValue::fromInteger(12), null()},
         {"12", "0.5", "-0.25", "False", nullptr, "12", "12"}},
    };
    ContentRowMaker maker(columns(), CellCodec(), true, QStringLiteral("true,false"));
    maker.Columns(kFields);
    for (const Case &c : cases) {
        std::vector<DatabaseValue> values = c.fields;
        maker.Row(values);
    }
    maker.Flush();
    const std::vector<GridRow> rows = maker.TakeRows();
    ASSERT_EQ(rows.size(), std::size(cases));
    EXPECT_EQ(maker.rowsread, int64_t(std::size(cases)));
    EXPECT_FALSE(maker.missingcolumn);
    for (size_t r = 0; r < std::size(cases); ++r) {
        const GridRow &row = rows[r];
        for (size_t slot = 0; slot < cases[r].cells.size(); ++slot) {
            SCOPED_TRACE(testing::Message() << "row " << r << " slot " << slot);
            const char *expected = cases[r].cells[slot];
            EXPECT_EQ(row.IsNull(int64_t(slot)), expected == nullptr);
            if (expected) {
                EXPECT_EQ(QString::fromUtf8(row.Bytes(int64_t(slot))), QString::fromUtf8(expected));
            }
        }
    }
}

// In a single-byte display encoding, texts keep their bytes and made texts are written in it;
// without the row id, slot 0 shows the first field.
TEST(ContentRowMaker, AnotherEncodingKeepsTheStoredBytes)
{
    ContentRowMaker maker(columns(), CellCodec(platform::TextEncoding(QStringLiteral("windows-1252"))), false,
                          QStringLiteral("1,0"));
    maker.Columns(kFields);
    DatabaseValue latin;
    latin.type = platform::ValueType::Text;
    latin.bytes = QByteArray("caf\xE9", 4);
    std::vector<DatabaseValue> values{DatabaseValue::fromInteger(1),
                                      DatabaseValue::fromInteger(5),
                                      DatabaseValue::fromReal(1.25),
                                      text("True"),
                                      latin,
                                      text("1 2")};
    const std::vector<GridRow> rows = rowsOfOne(maker, values);
    ASSERT_EQ(rows.size(), 1u);
    const GridRow &row = rows[0];
    EXPECT_EQ(row.Bytes(0).toByteArray(), QByteArray("5")); // no row id wanted: the first field
    EXPECT_EQ(row.Bytes(6).toByteArray(), QByteArray("1"));
    EXPECT_EQ(row.Bytes(1).toByteArray(), QByteArray("5"));
    EXPECT_EQ(row.Bytes(2).toByteArray(), QByteArray("1.25"));
    EXPECT_EQ(row.Bytes(3).toByteArray(), QByteArray("1"));
    EXPECT_EQ(row.Bytes(4).toByteArray(), QByteArray("2"));
    EXPECT_EQ(row.Bytes(5).toByteArray(), QByteArray("caf\xE9", 4));
}

// Numbers are kept in their own type, not as their text: the grid's memory is the table's.
TEST(ContentRowMaker, NumbersKeepTheirOwnType)
{
    ContentRowMaker maker(columns(), CellCodec(), true, QStringLiteral("1,0"));
    maker.Columns(kFields);
    std::vector<DatabaseValue> values{DatabaseValue::fromInteger(300000),
                                      DatabaseValue::fromInteger(-5),
                                      DatabaseValue::fromReal(1261.3999999999999),
                                      null(),
                                      DatabaseValue::fromReal(2.5),
                                      null()};
    const std::vector<GridRow> rows = rowsOfOne(maker, values);
    ASSERT_EQ(rows.size(), 1u);
    const GridRow &row = rows[0];
    EXPECT_EQ(row.TypeOf(0), GridRow::Type::Integer);
    EXPECT_EQ(row.Integer(0), 300000);
    EXPECT_EQ(row.Integer(1), -5);
    EXPECT_EQ(row.TypeOf(2), GridRow::Type::Real);
    EXPECT_EQ(row.Real(2), 1261.3999999999999) << "the value itself, not its shown digits";
    EXPECT_EQ(row.TypeOf(5), GridRow::Type::Real);
    EXPECT_EQ(row.TypeOf(6), GridRow::Type::Integer) << "the hidden row id";
}

TEST(ContentRowMaker, AResultWithoutAShownColumnMakesNoRows)
{
    ContentRowMaker maker(columns(), CellCodec(), true, QStringLiteral("1,0"));
    maker.Columns({"rowid", "n", "r", "b", "s"});
    std::vector<DatabaseValue> values(5, DatabaseValue::fromInteger(1));
    maker.Row(values);
    maker.Flush();
    EXPECT_TRUE(maker.missingcolumn);
    EXPECT_TRUE(maker.TakeRows().empty());
    EXPECT_EQ(maker.rowsread, 1);
}

// Rows are taken while the query still makes them (the load's thread and the user-interface
// thread at once): every row arrives once, in the query's order, the first ones early.
TEST(ContentRowMaker, RowsTakenWhileTheQueryRunsArriveOnceAndInOrder)
{
    constexpr int64_t kRows = 100000;
    ContentRowMaker maker({{"rowid", Kind::Other}, {"n", Kind::Other}}, CellCodec(), true, QStringLiteral("1,0"));
    maker.Columns({"rowid", "n"});
    std::vector<DatabaseValue> first{DatabaseValue::fromInteger(1), DatabaseValue::fromInteger(1)};
    for (int i = 0; i < 64; ++i)
        maker.Row(first);
    EXPECT_EQ(maker.TakeRows().size(), 64u) << "the first rows are handed over before the query ends";

    std::thread query([&] {
        for (int64_t i = 1; i <= kRows; ++i) {
            std::vector<DatabaseValue> values{DatabaseValue::fromInteger(i), DatabaseValue::fromInteger(i * 2)};
            maker.Row(values);
        }
        maker.Flush();
    });
    std::vector<GridRow> taken;
    auto takeSome = [&] {
        std::vector<GridRow> more = maker.TakeRows();
        std::move(more.begin(), more.end(), std::back_inserter(taken));
    };
    while (int64_t(taken.size()) < kRows / 2)
        takeSome();
    query.join();
    takeSome();
    ASSERT_EQ(int64_t(taken.size()), kRows);
    for (int64_t i = 0; i < kRows; ++i)
        ASSERT_EQ(taken[size_t(i)].Bytes(2).toByteArray(), QByteArray::number(i + 1)) << "row " << i;
    EXPECT_EQ(maker.rowsread, kRows + 64);
}

// Once nobody wants the rows (the window closes), none are kept, but they are still counted.
TEST(ContentRowMaker, AnAbandonedLoadKeepsNoRows)
{
    ContentRowMaker maker({{"rowid", Kind::Other}, {"n", Kind::Other}}, CellCodec(), true, QStringLiteral("1,0"));
    maker.Columns({"rowid", "n"});
    std::vector<DatabaseValue> values{DatabaseValue::fromInteger(1), DatabaseValue::fromInteger(2)};
    for (int i = 0; i < 100; ++i)
        maker.Row(values);
    maker.Abandon();
    for (int i = 0; i < 10000; ++i)
        maker.Row(values);
    maker.Flush();
    EXPECT_TRUE(maker.TakeRows().empty());
    EXPECT_EQ(maker.rowsread, 10100);
}

// The Total row's arithmetic: how each stored value counts, and how a sum is shown, including
// whole numbers beyond the exact range of a double.
#include "grid/ColumnSums.h"
#include "content/SortRecords.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

namespace {

using V = platform::DatabaseValue;

// What SQLite makes of the same values: sum()'s integer where it gives one, else total()'s
// double in the one text of a REAL; empty when sum() overflows 64 bits (the Total row keeps
// adding exactly there).
QString sqliteSum(const std::vector<V> &values)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?)", -1, &insert, nullptr);
    for (const V &value : values) {
        switch (value.type) {
        case platform::ValueType::Null: sqlite3_bind_null(insert, 1); break;
        case platform::ValueType::Integer: sqlite3_bind_int64(insert, 1, value.integer); break;
        case platform::ValueType::Real: sqlite3_bind_double(insert, 1, value.real); break;
        case platform::ValueType::Text:
            sqlite3_bind_text(insert, 1, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
            break;
        case platform::ValueType::Blob:
            sqlite3_bind_blob(insert, 1, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_stmt *sum = nullptr;
    sqlite3_prepare_v2(db, "SELECT sum(x), total(x) FROM t", -1, &sum, nullptr);
    QString text;
    if (sqlite3_step(sum) == SQLITE_ROW) {
        if (sqlite3_column_type(sum, 0) == SQLITE_INTEGER)
            text = QString::number(sqlite3_column_int64(sum, 0));
        else if (sqlite3_column_type(sum, 0) == SQLITE_FLOAT)
            text = V::fromReal(sqlite3_column_double(sum, 1)).StringValue();
        else if (sqlite3_column_type(sum, 1) == SQLITE_NULL)
            text = QString(); // Inf and -Inf met: NaN, which SQLite gives as NULL
        else
            text = QStringLiteral("0"); // no value at all
    }
    sqlite3_finalize(sum);
    sqlite3_close(db);
    return text;
}

V text(const char *bytes) { return V::fromText(QString::fromUtf8(bytes)); }

// Each column of values sums on every page as SQLite sums the same stored values: integers
// exactly, a REAL or a text that is no integer turns the sum into total()'s double.
TEST(ColumnSums, StoredValuesAddAsSqliteAddsThem)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<V> values;
        const char *expected;
    } cases[] = {
        // REALs written with an exponent count as their value, not as the digits before it.
        {{V::fromReal(1e20), V::fromReal(2.5), V::fromReal(1e-7), V::fromInteger(3), V::fromReal(1.5),
          V::fromInteger(100), V::fromReal(0.5), V::fromReal(0.25)},
         "1.0e+20"},
        {{V::fromReal(2.5), V::fromReal(1e-7), V::fromReal(1.5)}, "4.000000099999999"},
        {{V::fromReal(0.1), V::fromReal(0.2)}, "0.30000000000000004"},
        {{V::fromInteger(4), V::fromInteger(6)}, "10"},
        {{V::fromInteger(9007199254740993), V::fromInteger(1)}, "9007199254740994"},
        {{V::fromInteger(kMax), V::fromInteger(kMin), V::fromInteger(-1)}, "-2"},
        {{V::fromReal(9007199254740992.0 / 3), V::fromReal(123456789012345678.0)}, nullptr},
        {{V::fromReal(-0.0)}, "0.0"}, // total() starts from 0.0
        {{V::fromReal(1e308), V::fromReal(1e308)}, "Inf"},
        {{V::fromReal(kInf), V::fromInteger(1), V::fromReal(-kInf)}, ""},
        // Texts: an integer text is that integer, a REAL text a REAL, any other text the
        // number it begins with; a BLOB its bytes' number, as a REAL.
        {{text("007"), V::fromInteger(1)}, "8"},
        {{text(" 12 "), text("+3")}, "15"},
        {{text("1.5"), V::fromInteger(1)}, "2.5"},
        {{text("1e3"), V::fromInteger(1)}, "1001.0"},
        {{text("7 kg"), V::fromInteger(1), text("abc"), text("")}, "8.0"},
        {{text("9223372036854775808"), V::fromInteger(0)}, "9.223372036854776e+18"},
        {{text("-.5x"), text("1e"), text("2e+x")}, "2.5"},
        {{V::fromBlob(QByteArray("\0", 1)), V::fromBlob("31"), V::fromInteger(2)}, "33.0"},
        {{V(), V::fromInteger(5), V()}, "5"},
        {{V(), V()}, "0"},
        {{}, "0"},
    };
    for (const auto &c : cases) {
        ColumnSums::Total total;
        for (const V &value : c.values)
            total.add(value);
        const QString expected = sqliteSum(c.values);
        SCOPED_TRACE(expected.toStdString());
        EXPECT_EQ(total.text(), expected);
        if (c.expected) {
            EXPECT_EQ(total.text(), QString::fromLatin1(c.expected));
        }
    }
    // Beyond 64 bits, where sum() gives up, the integers still add exactly.
    ColumnSums::Total beyond;
    for (int i = 0; i < 4; ++i)
        beyond.add(V::fromInteger(int64_t(1) << 62));
    EXPECT_EQ(beyond.text(), QStringLiteral("18446744073709551616"));
    ColumnSums::Total below;
    for (int i = 0; i < 3; ++i)
        below.add(V::fromInteger(kMin));
    EXPECT_EQ(below.text(), QStringLiteral("-27670116110564327424"));
}

TEST(SortOrderClause, TermsJoinWithCommasAndQuoteAnythingButPlainWords)
{
    using T = SortRecords::Term;
    EXPECT_EQ(SortRecords::orderclause({}), QString());
    EXPECT_EQ(SortRecords::orderclause({T{"qty", "A"}}), QStringLiteral(" ORDER by  qty"));
    EXPECT_EQ(SortRecords::orderclause({T{"qty", "D"}}), QStringLiteral(" ORDER by  qty DESC"));
    EXPECT_EQ(SortRecords::orderclause({T{"name", "A"}, T{"qty", "D"}}), QStringLiteral(" ORDER by  name,qty DESC"));
    EXPECT_EQ(SortRecords::orderclause({T{"unit price", "A"}, T{"2nd", "A"}, T{"a-b", "D"}}),
              QStringLiteral(" ORDER by  \"unit price\",\"2nd\",\"a-b\" DESC"));
    EXPECT_EQ(SortRecords::orderclause({T{"say \"hi\"", "A"}}), QStringLiteral(" ORDER by  \"say \"\"hi\"\"\""));
    EXPECT_EQ(SortRecords::orderclause({T{"order", "A"}}), QStringLiteral(" ORDER by  \"order\""));
    EXPECT_EQ(SortRecords::orderclause({T{"x", "?"}, T{"y", "A"}}), QStringLiteral(" ORDER by  y"));
}

} // namespace

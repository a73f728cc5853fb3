#include "platform/sqlite/FieldTypes.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/system/RuntimeExceptions.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <vector>

using namespace platform;

namespace {

DatabaseValue textValue(const char *utf8) { return DatabaseValue::fromText(QString::fromUtf8(utf8)); }

// The text SQLite itself gives a real (CAST(x AS TEXT)).
QString sqliteText(double value)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT CAST(?1 AS TEXT)", -1, &stmt, nullptr);
    sqlite3_bind_double(stmt, 1, value);
    sqlite3_step(stmt);
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

RecordSet twoRows()
{
    std::vector<std::vector<DatabaseValue>> rows;
    rows.push_back({DatabaseValue::fromInteger(1), textValue("one"), DatabaseValue()});
    rows.push_back({DatabaseValue::fromInteger(2), textValue("two"), DatabaseValue::fromReal(2.5)});
    return RecordSet({"id", "Name", "x + 1"}, {"INTEGER", "VARCHAR(20)", ""}, std::move(rows));
}

} // namespace

TEST(DatabaseValue, StringValueOfEachStorageClass)
{
    struct Case {
        DatabaseValue value;
        const char *text;
    } cases[] = {
        {DatabaseValue(), ""},
        {DatabaseValue::fromInteger(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {DatabaseValue::fromInteger(42), "42"},
        {DatabaseValue::fromReal(100.0), "100.0"},
        {DatabaseValue::fromReal(0.1), "0.1"},
        {DatabaseValue::fromReal(-0.5), "-0.5"},
        {DatabaseValue::fromReal(1e20), "1.0e+20"},
        {DatabaseValue::fromReal(0.1 + 0.2), "0.30000000000000004"}, // 15 digits would read back as 0.3
        {DatabaseValue::fromReal(1.0 / 3), "0.3333333333333333"},
        {DatabaseValue::fromReal(1.7976931348623157e308), "1.7976931348623157e+308"},
        {textValue("gr\xc3\xbc\xc3\x9f"), "gr\xc3\xbc\xc3\x9f"},
        {DatabaseValue::fromBlob("blob \xc3\xbc"), "blob \xc3\xbc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.StringValue(), QString::fromUtf8(c.text)) << c.text;
}

TEST(DatabaseValue, RealTextIsSQLitesWhereThatReadsBackAndAlwaysRoundTrips)
{
    for (double value : {100.0, 0.1, -0.5, 1e20, 2.5e-7, 123456.789, 1e300, -1e-300,
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(DatabaseValue::fromReal(value).StringValue(), sqliteText(value)) << value;
    for (double value : {0.1 + 0.2, 1.0 / 3, 2.0 / 3, 123456789.123456789, 5e-324, 1.7976931348623157e308, -0.0}) {
        const QString text = DatabaseValue::fromReal(value).StringValue();
        const double back = textValue(text.toUtf8().constData()).DoubleValue();
        EXPECT_EQ(std::memcmp(&back, &value, sizeof back), 0) << text.toStdString();
    }
}

// Reals of every usual shape (prices, measures, halves, long fractions, the edges where %g
// turns to an exponent) have SQLite's printf's text wherever that reads back as the very same
// double, however the text is made.
TEST(DatabaseValue, RealTextMatchesSQLitesPrintfOverManyShapes)
{
    std::vector<double> values = {1e-4,   -1e-4, 9.99e-5, 1e15,  999999999999999.0,  99999999999999.9,
                                  1e14,   0.5,   175.5,   150.0, 123456789012345.0,  1234567890123456.0,
                                  0.0001, 1.25,  -3.75,   7e-3,  0.30000000000000004};
    uint64_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; };
    for (int i = 0; i < 20000; ++i) {
        const int digits = int(next() >> 60) + 1;                    // 1 to 16 digits
        const int exponent = int((next() >> 59) % 24) - 8;           // 1e-8 to 1e15
        double mantissa = double(next() >> 11) / double(1ULL << 53); // [0, 1)
        mantissa = std::round(mantissa * std::pow(10.0, digits)) / std::pow(10.0, digits);
        values.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent));
        uint64_t bits = next();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any))
            values.push_back(any);
    }
    for (double value : values) {
        char expected[64];
        sqlite3_snprintf(int(sizeof expected), expected, "%!.15g", value);
        double back = 0;
        std::from_chars(expected, expected + std::strlen(expected), back);
        if (std::memcmp(&back, &value, sizeof value) != 0)
            continue; // more digits are needed (or a sign: -0.0), and the other test checks those
        ASSERT_EQ(DatabaseValue::fromReal(value).StringValue(), QString::fromLatin1(expected))
            << std::setprecision(17) << value;
    }
}

// A real's one text is the shortest that reads back as the very same double: for reals of
// every shape (all bit patterns, subnormals, measurements of 16 and 17 digits) it reads back,
// no text of one digit fewer does, and wherever SQLite's "%!.15g" reads back (a normal number)
// it is that very text.
TEST(DatabaseValue, RealTextIsTheShortestThatReadsBackInSqlitesNotation)
{
    const auto readsBack = [](const char *text, double value) {
        double back = 0;
        std::from_chars(text, text + std::strlen(text), back);
        return std::memcmp(&back, &value, sizeof value) == 0;
    };
    const auto check = [&](double value) {
        const QByteArray text = DatabaseValue::fromReal(value).StringValue().toLatin1();
        if (std::isnan(value))
            return true; // SQLite holds none: it stores NULL for it
        if (!std::isfinite(value))
            return text == (value > 0 ? "Inf" : "-Inf");
        if (!readsBack(text.constData(), value))
            return false;
        // Its significant digits: no leading or trailing zeros, no point, no exponent.
        QByteArray digits = text.left(text.indexOf('e') < 0 ? text.size() : text.indexOf('e'));
        digits.replace("-", "").replace(".", "");
        while (digits.startsWith('0'))
            digits.remove(0, 1);
        while (digits.endsWith('0'))
            digits.chop(1);
        char shorter[64];
        if (digits.size() > 1) {
            *std::to_chars(shorter, shorter + 60, value, std::chars_format::general, int(digits.size()) - 1).ptr = 0;
            if (readsBack(shorter, value))
                return false;
        }
        char sqlite[64];
        sqlite3_snprintf(int(sizeof sqlite), sqlite, "%!.15g", value);
        if (std::fabs(value) >= std::numeric_limits<double>::min() && readsBack(sqlite, value))
            return text == sqlite;
        return text.contains('.');
    };
    uint64_t seed = 987654321;
    const auto next = [&seed] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; };
    std::vector<double> values = {0.1 + 0.2,
                                  1e16 + 2,
                                  123456789012345678.0,
                                  1e-5 / 3,
                                  1e17 / 3,
                                  -2.0 / 3,
                                  5e-324,
                                  -0.0,
                                  0.0,
                                  std::numeric_limits<double>::infinity()};
    for (int i = 0; i < 200000; ++i) {
        uint64_t bits = next();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
        values.push_back(double(next() >> 1) / 9.2233720368547758e15); // measurements up to 1000
        values.push_back(double(int64_t(next()) % 1000000) / 3.0e5);   // long fractions
        values.push_back(double(next() >> 11) * std::pow(10.0, int(next() % 40) - 20));
    }
    for (double value : values)
        ASSERT_TRUE(check(value)) << std::setprecision(17) << value << " shows as "
                                  << DatabaseValue::fromReal(value).StringValue().toStdString();
}

TEST(DatabaseValue, NumbersFromTextAreReadAsSQLiteCastsThem)
{
    struct Case {
        const char *text;
        int64_t integer;
        double real;
        bool boolean;
    } cases[] = {
        {"12abc", 12, 12, true},  {"  -7", -7, -7, true},
        {"+5", 5, 5, true},       {"3.9", 3, 3.9, true},
        {"-3.9", -3, -3.9, true}, {"1e3", 1000, 1000, true},
        {".5x", 0, 0.5, true},    {"99999999999999999999", std::numeric_limits<int64_t>::max(), 1e20, true},
        {"abc", 0, 0, false},     {"", 0, 0, false},
        {"inf", 0, 0, false},     {"0", 0, 0, false},
        {"0.0", 0, 0, false},     {"true", 0, 0, true},
        {" TRUE ", 0, 0, true},   {"false", 0, 0, false},
    };
    for (const Case &c : cases) {
        const DatabaseValue v = textValue(c.text);
        EXPECT_EQ(v.IntegerValue(), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.real) << c.text;
        EXPECT_EQ(v.BooleanValue(), c.boolean) << c.text;
    }
    EXPECT_EQ(DatabaseValue::fromReal(-2.9).IntegerValue(), -2);
    EXPECT_EQ(DatabaseValue::fromReal(1e30).IntegerValue(), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(DatabaseValue::fromInteger(-1).BooleanValue());
    EXPECT_FALSE(DatabaseValue().BooleanValue());
    EXPECT_EQ(DatabaseValue::fromInteger(7).NativeBytes(), QByteArray("7"));
    EXPECT_TRUE(DatabaseValue().NativeBytes().isEmpty());
}

TEST(RecordSet, CursorWalksBothWaysAndFieldsOutsideRaiseOutOfBounds)
{
    RecordSet rs = twoRows();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.FieldCount(), 3);
    EXPECT_FALSE(rs.BOF());
    EXPECT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.IdxField(1).IntegerValue(), 1);
    EXPECT_EQ(rs.IdxField(2).Name(), QStringLiteral("Name"));
    EXPECT_TRUE(rs.IdxField(3).IsNull());
    EXPECT_THROW(rs.IdxField(0), OutOfBoundsException);
    EXPECT_THROW(rs.IdxField(4), OutOfBoundsException);

    rs.MoveNext();
    EXPECT_EQ(rs.Field(QStringLiteral("NAME")).StringValue(), QStringLiteral("two"));
    EXPECT_EQ(rs.Field(QStringLiteral("x + 1")).DoubleValue(), 2.5);
    EXPECT_THROW(rs.Field(QStringLiteral("missing")), NilObjectException);
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    EXPECT_THROW(rs.IdxField(1), OutOfBoundsException);
    EXPECT_THROW(rs.Field(QStringLiteral("id")), OutOfBoundsException);
    rs.MoveNext(); // stays on EOF
    rs.MovePrevious();
    EXPECT_EQ(rs.IdxField(1).IntegerValue(), 2);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_THROW(rs.IdxField(1), OutOfBoundsException);
    rs.MoveLast();
    EXPECT_EQ(rs.IdxField(2).StringValue(), QStringLiteral("two"));

    RecordSet empty({"a"}, {"TEXT"}, std::vector<std::vector<DatabaseValue>>());
    EXPECT_TRUE(empty.EOF_());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_THROW(empty.IdxField(1), OutOfBoundsException);
}

TEST(RecordSet, ColumnTypesComeFromDeclaredTypesElseFromValues)
{
    RecordSet rs = twoRows();
    EXPECT_EQ(rs.ColumnName(2), QStringLiteral("Name"));
    EXPECT_EQ(rs.ColumnDeclaredType(2), QStringLiteral("VARCHAR(20)"));
    EXPECT_THROW(rs.ColumnName(0), OutOfBoundsException);
    // Type codes count columns from 0.
    EXPECT_EQ(rs.ColumnType(0), FieldTypes::Integer);
    EXPECT_EQ(rs.ColumnType(1), FieldTypes::Text);
    EXPECT_EQ(rs.ColumnType(2), FieldTypes::Double); // expression: first non-NULL value is a real
    EXPECT_THROW(rs.ColumnType(3), OutOfBoundsException);

    RecordSet nulls({"n"}, {}, {{DatabaseValue()}});
    EXPECT_EQ(nulls.ColumnType(0), FieldTypes::Null);
}

namespace {

// Value `c` of a test row: each storage class in turn, with NULL beside an empty text and an
// empty BLOB, bytes that are not text, and a long text now and then.
DatabaseValue nthValue(size_t row, size_t c)
{
    switch ((row + c) % 6) {
    case 0: return DatabaseValue();
    case 1: return DatabaseValue::fromInteger(c == 1 ? std::numeric_limits<int64_t>::min() : int64_t(c) * 1000003);
    case 2: return DatabaseValue::fromReal(0.1 * double(c));
    case 3: return DatabaseValue::fromText(c % 4 == 0 ? QString() : QStringLiteral("text %1").arg(c));
    case 4: return DatabaseValue::fromBlob(QByteArray(int(c % 7), '\0') + char(c));
    default: return DatabaseValue::fromText(c % 1000 == 5 ? QString(250000, u'w') : QStringLiteral("v"));
    }
}

void expectSame(const DatabaseValue &got, const DatabaseValue &expected)
{
    EXPECT_EQ(got.type, expected.type);
    EXPECT_EQ(got.bytes, expected.bytes);
    EXPECT_EQ(got.integer, expected.integer);
    EXPECT_EQ(got.real, expected.real);
}

} // namespace

// Rows of every width, the narrow ones without an index and the wide ones with it (one value
// short of a stride's end, on it, one past, up to all 32,767 columns SQLite allows), give back
// every value as it was added, each read on its own and the row whole, also through a record
// set's fields; a row longer than a block gets one of its own.
TEST(PackedRows, EveryValueOfRowsOfEveryWidthComesBackAsAdded)
{
    const size_t widths[] = {0, 1, 8, 15, 16, 17, 31, 32, 33, 100, 1000, 32767};
    PackedRows rows;
    for (size_t r = 0; r < std::size(widths); ++r) {
        for (size_t c = 0; c < widths[r]; ++c)
            rows.add(nthValue(r, c));
        rows.endRow();
    }
    ASSERT_EQ(rows.rowCount(), std::size(widths));
    for (size_t r = 0; r < std::size(widths); ++r) {
        SCOPED_TRACE(testing::Message() << "width " << widths[r]);
        ASSERT_EQ(rows.valueCount(r), widths[r]);
        const std::vector<DatabaseValue> whole = rows.row(r);
        ASSERT_EQ(whole.size(), widths[r]);
        for (size_t c = 0; c < widths[r]; ++c) {
            SCOPED_TRACE(testing::Message() << "column " << c);
            expectSame(rows.value(r, c), nthValue(r, c));
            expectSame(whole[c], nthValue(r, c));
        }
    }
    const size_t last = std::size(widths) - 1;
    QStringList names;
    for (size_t c = 0; c < widths[last]; ++c)
        names << QStringLiteral("c%1").arg(c);
    RecordSet records(names, {}, std::move(rows));
    records.MoveLast();
    for (size_t c = 0; c < widths[last]; ++c)
        expectSame(records.IdxField(int64_t(c) + 1).Value(), nthValue(last, c));
}

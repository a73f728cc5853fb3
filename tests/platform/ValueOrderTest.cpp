// SQLite's order of two stored values: every pair of one table of values compared here and by
// SQLite itself (a comparison of bound values, which has no affinity to convert them), in each
// collation, so that the heading sorts of every page order their cells as ORDER BY does.
#include "platform/sqlite/ValueOrder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using platform::Collation;
using V = platform::DatabaseValue;

// Goes through QString, so the bytes given here must be valid UTF-8.
V text(const char *bytes) { return V::fromText(QString::fromUtf8(bytes)); }

// Binds a value by its stored type and converts nothing, so SQLite sees the same type that
// compareValues sees. Parameter indexes start at 1.
void bind(sqlite3_stmt *statement, int index, const V &value)
{
    switch (value.type) {
    case platform::ValueType::Null: sqlite3_bind_null(statement, index); break;
    case platform::ValueType::Integer: sqlite3_bind_int64(statement, index, value.integer); break;
    case platform::ValueType::Real: sqlite3_bind_double(statement, index, value.real); break;
    case platform::ValueType::Text:
        // The length is passed explicitly, so the text is not cut at a zero byte, and
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
        sqlite3_bind_text(statement, index, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    case platform::ValueType::Blob:
        // An empty blob stays a blob because constData() returns a valid pointer even for an empty
        // array; a null pointer would bind NULL instead.
        sqlite3_bind_blob(statement, index, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    }
}

// A comparison may answer with any negative or positive number, so both sides are reduced to -1, 0
// or 1 before they are matched.
int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

TEST(ValueOrder, EveryPairComparesAsSqliteComparesIt)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // Many of the values are neighbours that a careless comparison would merge. The largest
    // integer turns into 2^63 when converted to double, yet it must sort below the real
    // 9223372036854775808.0. Likewise 9007199254740993 must sort above the real
    // 9007199254740992.0, although it rounds to it. Equal values of different type, such as 3 and
    // 3.0 or 0 and -0.0, must compare as equal. The texts differ in case and trailing spaces for
    // the sake of NOCASE and RTRIM.
    const std::vector<V> values = {V(),
                                   V::fromReal(1e20),
                                   V::fromReal(2.5),
                                   V::fromReal(1e-7),
                                   V::fromInteger(3),
                                   V::fromReal(3.0),
                                   V::fromReal(1.5),
                                   V::fromInteger(100),
                                   V::fromReal(0.5),
                                   V::fromReal(9007199254740992.0 / 3),
                                   V::fromInteger(kMax),
                                   V::fromInteger(kMin),
                                   V::fromReal(9223372036854775808.0),
                                   V::fromReal(-9223372036854775808.0),
                                   V::fromReal(-0.0),
                                   V::fromInteger(0),
                                   V::fromReal(123456789012345678.0),
                                   V::fromInteger(123456789012345680),
                                   V::fromReal(0.1),
                                   V::fromReal(1e308),
                                   V::fromReal(-1e308),
                                   V::fromInteger(9007199254740993),
                                   V::fromInteger(9007199254740992),
                                   V::fromReal(9007199254740992.0),
                                   V::fromReal(9007199254740994.0),
                                   V::fromReal(std::numeric_limits<double>::infinity()),
                                   text("007"),
                                   text("7"),
                                   text("12"),
                                   text("1e3"),
                                   text("abc"),
                                   text("ABC"),
                                   text("abc  "),
                                   text("abc "),
                                   text(""),
                                   text("\xC3\xA9"),
                                   V::fromBlob(QByteArray("\0", 1)),
                                   V::fromBlob(QByteArray()),
                                   V::fromBlob("abc"),
                                   V::fromBlob("ab")};
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const auto &[collation, name] :
         {std::pair{Collation::Binary, "BINARY"}, {Collation::NoCase, "NOCASE"}, {Collation::RTrim, "RTRIM"}}) {
        SCOPED_TRACE(name);
        sqlite3_stmt *compare = nullptr;
        // A collation name can't be bound as a parameter, so it is written into the SQL, one
        // statement for each collation. The difference of the two comparisons is 1, 0 or -1 for
        // greater, equal and less. The second column asks for equality on its own. COLLATE binds
        // to ?2 alone but governs the whole comparison, since ?1 names no collation.
        const QByteArray sql = QByteArray("SELECT (?1 > ?2 COLLATE ") + name + ") - (?1 < ?2 COLLATE " + name +
                               "), ?1 IS ?2 COLLATE " + name;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &compare, nullptr), SQLITE_OK);
        // All 1600 ordered pairs of the 40 values are compared, each value also with itself, so a
        // result that fails to flip its sign when the sides are swapped is caught too.
        for (size_t a = 0; a < values.size(); ++a)
            for (size_t b = 0; b < values.size(); ++b) {
                bind(compare, 1, values[a]);
                bind(compare, 2, values[b]);
                ASSERT_EQ(sqlite3_step(compare), SQLITE_ROW);
                // NULL against a value gives NULL there: ORDER BY puts NULL first.
                const bool withNull = values[a].IsNull() || values[b].IsNull();
                // Two NULLs are equal, a NULL on the left gives -1 and one on the right gives 1.
                const int expected = withNull ? (values[a].IsNull() ? (values[b].IsNull() ? 0 : -1) : 1)
                                              : sqlite3_column_int(compare, 0);
                EXPECT_EQ(sign(platform::compareValues(values[a], values[b], collation)), expected)
                    << a << " against " << b;
                if (!withNull) {
                    // Checks the expectation itself: the difference may be 0 exactly when SQLite
                    // also calls the two values equal.
                    EXPECT_EQ(expected == 0, sqlite3_column_int(compare, 1) == 1) << a << " against " << b;
                }
                // A statement that has returned a row must be reset before it accepts new
                // bindings. The old ones survive the reset and are overwritten in the next round.
                sqlite3_reset(compare);
            }
        // Every statement has to be finalized before the database is closed, or sqlite3_close
        // refuses with SQLITE_BUSY.
        sqlite3_finalize(compare);
    }
    sqlite3_close(db);
}

} // namespace

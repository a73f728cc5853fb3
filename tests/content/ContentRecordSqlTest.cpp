// The statements and rules behind the content grid's record commands, checked as text and,
// where it matters, by running them against a real SQLite file.
#include "content/ContentRecordSql.h"

#include "platform/SQLiteDatabase.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace ContentRecordSql;

TEST(ContentRecordSql, IdentityValueOnlyNamesOneRow)
{
    using platform::ValueType;
    struct Case {
        const char *identity;
        QString cell;
        bool isNull;
        std::optional<ValueType> type; // nothing: no row can be named
        QString text;
    };
    const Case cases[] = {
        {"rowid", QStringLiteral("42"), false, ValueType::Integer, QStringLiteral("42")},
        {"_rowid_", QStringLiteral("9223372036854775807"), false, ValueType::Integer,
         QStringLiteral("9223372036854775807")},
        {"oid", QStringLiteral(" -3 "), false, ValueType::Integer, QStringLiteral("-3")},
        {"rowid", QStringLiteral("42 OR 1=1"), false, std::nullopt, {}},
        {"rowid", QString(), false, std::nullopt, {}},
        {"rowid", QStringLiteral("7"), true, std::nullopt, {}},
        {"\"k\"", QStringLiteral("it's"), false, ValueType::Text, QStringLiteral("it's")},
        {"\"k\"", QStringLiteral("x"), true, std::nullopt, {}},
        {"", QStringLiteral("1"), false, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.identity) + " " + c.cell.toStdString());
        const auto value = identityValue(QString::fromLatin1(c.identity), c.cell, c.isNull);
        ASSERT_EQ(value.has_value(), c.type.has_value());
        if (value) {
            EXPECT_EQ(value->type, *c.type);
            EXPECT_EQ(value->StringValue(), c.text);
        }
    }
}

namespace {

// Runs a bound statement on the file through the program's own connection class.
void runBound(const QString &path, const BoundStatement &statement)
{
    platform::SQLiteDatabase db;
    db.DatabaseFile = path;
    ASSERT_TRUE(db.Connect()) << db.ErrorMessage().toStdString();
    db.SQLExecute(statement.sql, statement.values);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
}

} // namespace

// The copy holds the source's stored values with their types, whatever the grid would show of
// them: a Boolean 1 stays the integer 1, a date and time keeps its date, text in a numeric
// column stays text, NULL stays NULL, a blob stays a blob.
TEST(ContentRecordSql, DuplicateStatementCopiesTheStoredRow)
{
    TempDir temp;
    const QString path = temp.path(QStringLiteral("dup.sqlite"));
    SqlFixture::run(path, QStringLiteral("CREATE TABLE \"my \"\"t\"\"\" (id INTEGER PRIMARY KEY, \"na\"\"me\" TEXT, "
                                         "done BOOLEAN, at TIME, qty INTEGER, data BLOB, note TEXT DEFAULT 'dflt');"
                                         "INSERT INTO \"my \"\"t\"\"\" VALUES (7, 'Bob \"B\" O''Neil', 1, "
                                         "'2017-03-05 14:30:00', 'many', x'00ff', NULL);"));
    const QString table = QStringLiteral("\"my \"\"t\"\"\"");
    const QStringList columns{QStringLiteral("na\"me"), QStringLiteral("done"), QStringLiteral("at"),
                              QStringLiteral("qty"),    QStringLiteral("data"), QStringLiteral("note")};
    const BoundStatement copy =
        duplicateStatement(table, columns, QStringLiteral("rowid"), platform::DatabaseValue::fromInteger(7));
    runBound(path, copy);
    const QString typed = QStringLiteral("SELECT group_concat(quote(\"na\"\"me\") || typeof(done) || quote(done) || "
                                         "quote(at) || quote(qty) || quote(data) || quote(note), '|') FROM ") +
                          table + QStringLiteral(" WHERE id = %1");
    EXPECT_EQ(SqlFixture::value(path, typed.arg(8)), SqlFixture::value(path, typed.arg(7)));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM ") + table), QStringLiteral("2"));

    // With every column left to the database the copy is a row of defaults.
    const BoundStatement defaults =
        duplicateStatement(table, {}, QStringLiteral("rowid"), platform::DatabaseValue::fromInteger(7));
    EXPECT_EQ(defaults.sql, QStringLiteral("INSERT INTO \"my \"\"t\"\"\" DEFAULT VALUES"));
    EXPECT_TRUE(defaults.values.empty());
    runBound(path, defaults);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT note FROM ") + table + QStringLiteral(" WHERE id = 9")),
              QStringLiteral("dflt"));
}

TEST(ContentRecordSql, DeleteStatementsNameTheirRow)
{
    const BoundStatement one = deleteRowStatement(QStringLiteral("\"order\""), QStringLiteral("rowid"),
                                                  platform::DatabaseValue::fromInteger(5));
    EXPECT_EQ(one.sql, QStringLiteral("DELETE FROM \"order\" WHERE rowid = ?"));
    ASSERT_EQ(one.values.size(), 1u);
    EXPECT_EQ(one.values[0].integer, 5);
    EXPECT_EQ(deleteAllStatement(QStringLiteral("people")), QStringLiteral("DELETE FROM people"));
}

TEST(ContentRecordSql, DividerIsNearTheRightEdgeOfAShownColumn)
{
    const std::vector<int64_t> widths{100, 80, 50};
    const std::vector<bool> shown(3, false);
    for (int64_t x : {97, 100, 103})
        EXPECT_EQ(dividerNear(widths, shown, 0, x), 0) << x;
    for (int64_t x : {177, 183})
        EXPECT_EQ(dividerNear(widths, shown, 0, x), 1) << x;
    for (int64_t x : {96, 104, 150})
        EXPECT_EQ(dividerNear(widths, shown, 0, x), -1) << x;
    EXPECT_EQ(dividerNear(widths, shown, 0, 230), 2);                // the last column's edge counts
    EXPECT_EQ(dividerNear(widths, shown, 2, 50), 2);                 // scrolled: columns 0 and 1 count for nothing
    EXPECT_EQ(dividerNear(widths, {false, true, false}, 0, 150), 2); // a hidden column adds no width
    EXPECT_EQ(dividerNear(widths, {false, true, false}, 0, 180), -1);
}

TEST(ContentRecordSql, SortDirectionFlipsOnTheSameColumnOnly)
{
    EXPECT_EQ(nextSortDirection(-1, QStringLiteral("D"), 2), QStringLiteral("A"));
    EXPECT_EQ(nextSortDirection(2, QStringLiteral("A"), 2), QStringLiteral("D"));
    EXPECT_EQ(nextSortDirection(2, QStringLiteral("d"), 2), QStringLiteral("A"));
    EXPECT_EQ(nextSortDirection(3, QStringLiteral("A"), 2), QStringLiteral("A"));
}

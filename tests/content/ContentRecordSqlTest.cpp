// The statements and rules behind the content grid's record commands, checked as text and,
// where it matters, by running them against a real SQLite file.
#include "content/ContentRecordSql.h"

#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace ContentRecordSql;

TEST(ContentRecordSql, IdentityLiteralOnlyNamesOneRow)
{
    struct Case {
        const char *identity;
        QString cell;
        bool isNull;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"rowid", QStringLiteral("42"), false, QStringLiteral("42")},
        {"_rowid_", QStringLiteral("9223372036854775807"), false, QStringLiteral("9223372036854775807")},
        {"oid", QStringLiteral("-3"), false, QStringLiteral("-3")},
        {"rowid", QStringLiteral("42 OR 1=1"), false, std::nullopt},
        {"rowid", QString(), false, std::nullopt},
        {"rowid", QStringLiteral("7"), true, std::nullopt},
        {"\"k\"", QStringLiteral("it's"), false, QStringLiteral("'it''s'")},
        {"\"k\"", QStringLiteral("x"), true, std::nullopt},
        {"", QStringLiteral("1"), false, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(identityLiteral(QString::fromLatin1(c.identity), c.cell, c.isNull), c.expected)
            << c.identity << " " << c.cell.toStdString();
}

TEST(ContentRecordSql, DuplicateStatementStoresTheValuesExactly)
{
    TempDir temp;
    const QString path = temp.path(QStringLiteral("dup.sqlite"));
    SqlFixture::run(path, QStringLiteral("CREATE TABLE \"my \"\"t\"\"\" (id INTEGER PRIMARY KEY, \"na\"\"me\" TEXT, "
                                         "age INTEGER, note TEXT DEFAULT 'dflt')"));
    const QString table = QStringLiteral("\"my \"\"t\"\"\"");
    const QString statement = duplicateStatement(table, {{QStringLiteral("na\"me"), QStringLiteral("Bob \"B\" O'Neil"), false},
                                                         {QStringLiteral("age"), QStringLiteral("nul"), true},
                                                         {QStringLiteral("note"), QString(QChar(0)), false}});
    SqlFixture::run(path, statement);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT \"na\"\"me\" FROM ") + table), QStringLiteral("Bob \"B\" O'Neil"));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT age FROM ") + table), QStringLiteral("<null>"));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT note FROM ") + table), QStringLiteral("dflt"));

    // Every column left to the database still makes a row.
    const QString defaults = duplicateStatement(table, {{QStringLiteral("note"), QString(QChar(0)), false}});
    EXPECT_EQ(defaults, QStringLiteral("INSERT INTO \"my \"\"t\"\"\" DEFAULT VALUES"));
    SqlFixture::run(path, defaults);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM ") + table), QStringLiteral("2"));
}

TEST(ContentRecordSql, DeleteStatementsNameTheirRow)
{
    EXPECT_EQ(deleteRowStatement(QStringLiteral("\"order\""), QStringLiteral("rowid"), QStringLiteral("5")),
              QStringLiteral("DELETE FROM \"order\" WHERE rowid = 5"));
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
    EXPECT_EQ(dividerNear(widths, shown, 0, 230), 2);        // the last column's edge counts
    EXPECT_EQ(dividerNear(widths, shown, 2, 50), 2);         // scrolled: columns 0 and 1 count for nothing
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

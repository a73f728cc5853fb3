// The WHERE text of the search rows, built from row values: every operator, joining words,
// rows without a field, hostile names and values; and the same texts run against a real
// SQLite table, so that a value can never reach the statement as SQL and a pattern operator
// matches the typed text literally.
#include "content/SearchCondition.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {
using Row = SearchCondition::Row;

struct ConditionCase {
    const char *name;
    Row row;
    QString expected;
};

TEST(SearchCondition, EachOperatorWritesItsCondition)
{
    const ConditionCase cases[] = {
        {"equal", {"city", "=", "Paris", "AND"}, "city = 'Paris'"},
        {"not equal", {"city", "<>", "Paris", "AND"}, "city <> 'Paris'"},
        {"greater, numbers quoted too", {"age", ">", "30", "AND"}, "age > '30'"},
        {"greater or equal", {"age", ">=", "30", "AND"}, "age >= '30'"},
        {"less", {"age", "<", "30", "AND"}, "age < '30'"},
        {"less or equal", {"age", "<=", "30", "AND"}, "age <= '30'"},
        {"empty value still filters", {"city", "=", "", "AND"}, "city = ''"},
        {"contains", {"city", "contains", "ab", "AND"}, " city LIKE '%ab%' ESCAPE '\\'"},
        {"does not contain", {"city", "does not contain", "ab", "AND"}, " city NOT LIKE '%ab%' ESCAPE '\\'"},
        {"starts with", {"city", "starts with", "ab", "AND"}, " city LIKE 'ab%' ESCAPE '\\'"},
        {"ends with", {"city", "ends with", "ab", "AND"}, " city LIKE '%ab' ESCAPE '\\'"},
        {"is empty ignores value", {"city", "is empty", "x", "AND"}, "city = ''"},
        {"is non empty", {"city", "is non empty", "x", "AND"}, "city <> ''"},
        {"isnull", {"city", "ISNULL", "x", "AND"}, "city ISNULL"},
        {"notnull", {"city", "NOTNULL", "x", "AND"}, "city NOTNULL"},
        {"quote in value doubled", {"name", "=", "O'Brien", "AND"}, "name = 'O''Brien'"},
        {"double quote in value kept", {"name", "=", "say \"hi\"", "AND"}, "name = 'say \"hi\"'"},
        {"wildcards in a pattern are literal",
         {"p", "contains", "50%_\\", "AND"},
         " p LIKE '%50\\%\\_\\\\%' ESCAPE '\\'"},
        {"name with blank quoted", {"first name", "=", "a", "AND"}, "\"first name\" = 'a'"},
        {"name with minus quoted", {"unit-price", "=", "a", "AND"}, "\"unit-price\" = 'a'"},
        {"keyword quoted", {"group", "=", "a", "AND"}, "\"group\" = 'a'"},
        {"name with quote doubled", {"say \"x\"", "=", "a", "AND"}, "\"say \"\"x\"\"\" = 'a'"},
        {"no field, no condition", {"", "=", "a", "AND"}, ""},
        {"unknown operator, no condition", {"city", "LIKE", "a", "AND"}, ""},
    };
    for (const ConditionCase &c : cases)
        EXPECT_EQ(SearchCondition::condition(c.row), c.expected) << c.name;
}

TEST(SearchCondition, RowsJoinInOrderWithTheirOwnWords)
{
    const Row c0{"a", "=", "1", "AND"};
    const Row c1{"b", "=", "2", "OR"};
    const Row c2{"c", "contains", "3", "OR"};
    EXPECT_EQ(SearchCondition::whereClause({c0}), " where a = '1'");
    EXPECT_EQ(SearchCondition::whereClause({c0, c1, c2}), " where a = '1' OR b = '2' OR  c LIKE '%3%' ESCAPE '\\'");
    // A row without a field leaves no trace, its word included.
    EXPECT_EQ(SearchCondition::whereClause({c0, {"", "=", "x", "AND"}, c1}), " where a = '1' OR b = '2'");
    // A toggle holding anything but OR joins with AND: no text of its own reaches the SQL.
    EXPECT_EQ(SearchCondition::whereClause({c0, {"b", "=", "2", "; DROP TABLE t"}}), " where a = '1' AND b = '2'");
    // Without any field the text still is a valid condition, matching every row.
    EXPECT_EQ(SearchCondition::whereClause({{"", "=", "", "AND"}}), " where 1");
    EXPECT_EQ(SearchCondition::orderClause(""), "");
    EXPECT_EQ(SearchCondition::orderClause("city"), " ORDER by city");
    EXPECT_EQ(SearchCondition::orderClause("my \"c\""), " ORDER by \"my \"\"c\"\"\"");
}

// The texts run as the content statement runs them.
TEST(SearchCondition, HostileValuesMatchOnlyThemselvesInARealTable)
{
    TempDir temp;
    const QString path = temp.path(QStringLiteral("search.sqlite"));
    SqlFixture::run(
        path, QStringLiteral("CREATE TABLE t (name TEXT, Paris TEXT, n INTEGER);"
                             "INSERT INTO t VALUES ('Paris', 'x', 5), ('50%', 'y', 30), ('500', 'z', 40),"
                             "('a_b', 'w', 7), ('axb', 'v', 8), ('O''Brien', 'u', 9), (NULL, 't', 10), ('', 's', 11)"));
    auto names = [&](const std::vector<Row> &rows) {
        return SqlFixture::column(path, QStringLiteral("SELECT name FROM t") + SearchCondition::whereClause(rows) +
                                            QStringLiteral(" ORDER BY rowid"));
    };
    // A value naming a column is a value, not that column.
    EXPECT_EQ(names({{"name", "=", "Paris", "AND"}}), QStringList({"Paris"}));
    EXPECT_EQ(names({{"name", "=", "x' OR '1'='1", "AND"}}), QStringList());
    EXPECT_EQ(names({{"name", "=", "O'Brien", "AND"}}), QStringList({"O'Brien"}));
    EXPECT_EQ(names({{"name", "contains", "%", "AND"}}), QStringList({"50%"}));
    EXPECT_EQ(names({{"name", "starts with", "50%", "AND"}}), QStringList({"50%"}));
    EXPECT_EQ(names({{"name", "contains", "_", "AND"}}), QStringList({"a_b"}));
    EXPECT_EQ(names({{"n", ">", "30", "AND"}}), QStringList({"500"}));
    EXPECT_EQ(names({{"name", "is empty", "", "AND"}}), QStringList({""}));
    EXPECT_EQ(names({{"name", "ISNULL", "", "AND"}}), QStringList({"<null>"}));
    EXPECT_EQ(names({{"n", "<", "8", "AND"}, {"name", "=", "axb", "OR"}}), QStringList({"Paris", "a_b", "axb"}));
}
// A column without a declared type (CREATE TABLE t(a, b), a generated column): a typed number
// compares as a number, as the sqlite3 program's "WHERE dbl > 2" does; a typed text stays a
// text; a typed column keeps its quoted value, which its affinity converts.
TEST(SearchCondition, ANumberComparesAsANumberInAColumnWithoutAffinity)
{
    TempDir temp;
    const QString path = temp.path(QStringLiteral("untyped.sqlite"));
    SqlFixture::run(path, QStringLiteral("CREATE TABLE t(name, dbl, code TEXT, raw BLOB);"
                                         "INSERT INTO t VALUES ('one', 1.5, '007', 1), ('three', 3, '7', 3),"
                                         "('text', 'x', 'x', 'x'), ('padded', '007', '', ''),"
                                         "('exponent', '1e3', '', ''), ('thousand', 1000, '', '');"));
    auto names = [&](const char *column, const char *op, const char *value) {
        const QString declared = SqlFixture::column(path, QStringLiteral("SELECT type FROM pragma_table_info('t') "
                                                                         "WHERE name = '%1'")
                                                              .arg(QLatin1String(column)))
                                     .value(0);
        const Row row{column, op, value, "AND", SearchCondition::hasNoAffinity(declared)};
        return SqlFixture::column(path, QStringLiteral("SELECT name FROM t") + SearchCondition::whereClause({row}) +
                                            QStringLiteral(" ORDER BY rowid"));
    };
    // SQLite ranks texts above numbers
    EXPECT_EQ(names("dbl", ">", "2"), QStringList({"three", "text", "padded", "exponent", "thousand"}));
    EXPECT_EQ(names("dbl", "<", "2"), QStringList({"one"}));
    EXPECT_EQ(names("dbl", "=", " 3 "), QStringList({"three"}));
    EXPECT_EQ(names("raw", "<=", "1e0"), QStringList({"one"}));
    EXPECT_EQ(names("dbl", "=", "x"), QStringList({"text"}));
    // A typed number finds the texts that read as typed too, as the grid shows them.
    EXPECT_EQ(names("dbl", "=", "007"), QStringList({"padded"}));
    EXPECT_EQ(names("dbl", "=", "1e3"), QStringList({"exponent", "thousand"}));
    EXPECT_EQ(names("dbl", "<>", "1e3"), QStringList({"one", "three", "text", "padded"}));
    EXPECT_EQ(names("code", "=", "007"), QStringList({"one"})); // a text column keeps the typed text
    EXPECT_EQ(SearchCondition::condition({"dbl", ">", "2", "AND", true}), "dbl > 2");
    EXPECT_EQ(SearchCondition::condition({"dbl", ">", "2'", "AND", true}), "dbl > '2'''");
    EXPECT_FALSE(SearchCondition::hasNoAffinity("VARCHAR(5)"));
    EXPECT_FALSE(SearchCondition::hasNoAffinity("BIGINT"));
    EXPECT_TRUE(SearchCondition::hasNoAffinity("BLOB"));
}
} // namespace

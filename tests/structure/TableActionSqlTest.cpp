// The statements of the table actions built from values: copies of stored CREATE TABLE and
// CREATE INDEX texts under a new name (short names that occur inside keywords, quoted and
// hostile names), the new table's statement from the default column setting, and the
// proposed name.
#include "support/QStringPrinting.h"
#include "structure/TableActionSql.h"

#include <gtest/gtest.h>

namespace {

TEST(TableActionSql, CopiedCreateTableReplacesOnlyTheName)
{
    struct Case {
        const char *stored;
        const char *newName;
        const char *expected;
    } cases[] = {
        {"CREATE TABLE orders (id INTEGER PRIMARY KEY, d TEXT)", "ordersCopy",
         "CREATE TABLE \"ordersCopy\" (id INTEGER PRIMARY KEY, d TEXT)"},
        // "a" occurs in "CREATE": only the name is replaced.
        {"CREATE TABLE a (x)", "b", "CREATE TABLE \"b\" (x)"},
        {"CREATE TABLE \"my table\"(x DECIMAL(10,2))", "my_tableCopy",
         "CREATE TABLE \"my_tableCopy\" (x DECIMAL(10,2))"},
        {"CREATE TABLE t (k TEXT PRIMARY KEY) WITHOUT ROWID", "u\"v",
         "CREATE TABLE \"u\"\"v\" (k TEXT PRIMARY KEY) WITHOUT ROWID"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TableActionSql::copiedCreateTable(c.stored, c.newName), c.expected) << c.stored;
    EXPECT_EQ(TableActionSql::copiedCreateTable("CREATE TABLE broken (x", "y"), "");
}

TEST(TableActionSql, CopiedCreateIndexNamesTheCopyAndItsTable)
{
    struct Case {
        const char *stored;
        const char *oldTable;
        const char *newTable;
        const char *expected;
    } cases[] = {
        {"CREATE INDEX orders_date ON orders (d)", "orders", "ordersCopy",
         "CREATE INDEX \"ordersCopy_date\" ON \"ordersCopy\" (d)"},
        {"CREATE UNIQUE INDEX byname ON a(name DESC) WHERE name IS NOT NULL", "a", "b",
         "CREATE UNIQUE INDEX \"b_byname\" ON \"b\"(name DESC) WHERE name IS NOT NULL"},
        {"CREATE INDEX IF NOT EXISTS \"x \"\"i\"\"\" ON [my t] (c)", "my t", "n",
         "CREATE INDEX \"n_x \"\"i\"\"\" ON \"n\" (c)"},
        {"", "a", "b", ""},
        {"CREATE VIEW v AS SELECT 1", "a", "b", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TableActionSql::copiedCreateIndex(c.stored, c.oldTable, c.newTable), c.expected) << c.stored;
}

TEST(TableActionSql, NewTableStatementFromTheDefaultColumn)
{
    EXPECT_EQ(TableActionSql::newTableStatement("newtable", "serial|integer||||Primary Key|Autoincrement"),
              "CREATE TABLE newtable (serial integer  Primary Key Autoincrement)");
    EXPECT_EQ(TableActionSql::newTableStatement("t", "id|varchar|10|NOT NULL|0||"),
              "CREATE TABLE t (id varchar (10) NOT NULL DEFAULT 0 )");
    for (const char *setting : {"a|b|c|d|e|f", "a|b|c|d|e|f|g|h", ""})
        EXPECT_EQ(TableActionSql::newTableStatement("t", setting),
                  "CREATE TABLE t (serial integer PRIMARY KEY AUTOINCREMENT)")
            << setting;
    // Five empty fields leave five blanks; the single pass makes them three (two pairs and one).
    EXPECT_EQ(TableActionSql::newTableStatement("my \"t\"", "a|b|||||"), "CREATE TABLE \"my \"\"t\"\"\" (a b   )");
    EXPECT_EQ(TableActionSql::newTableStatement("select", "a|b|||||"), "CREATE TABLE \"select\" (a b   )");
}

TEST(TableActionSql, ProposedNameSkipsTakenNames)
{
    EXPECT_EQ(TableActionSql::proposedTableName({}), "newtable");
    EXPECT_EQ(TableActionSql::proposedTableName({"newtable", "newtable1"}), "newtable2");
    EXPECT_EQ(TableActionSql::proposedTableName({"NEWTABLE"}), "newtable1");
}
} // namespace

// Taking CREATE TABLE texts apart, and finding what in a table's own text uses a column:
// commas and parentheses inside definitions, comments, quoted and hostile names.
#include "sqltext/ColumnUses.h"

#include "support/ParsedTable.h"

#include <gtest/gtest.h>

namespace {

TEST(CreateTableParserTest, SplitsOnlyAtTheColumnListsOwnCommas)
{
    const TableDefinition d =
        parsed("CREATE TABLE \"t(1\" (\n"
               "  price DECIMAL(10,2) DEFAULT 'a,b' CHECK (price IN (1, 2)) -- note, with a comma\n"
               "  ,"
               "  [my col] TEXT /* block, comment */,\n"
               "  \"q\"\"x\" INT,\n"
               "  `tick` INT,\n"
               "  CONSTRAINT pk PRIMARY KEY (price, [my col]),\n"
               "  FOREIGN KEY (\"q\"\"x\") REFERENCES other(id)\n"
               ") WITHOUT ROWID");
    EXPECT_EQ(d.columnNames(), (QStringList{QStringLiteral("price"), QStringLiteral("my col"), QStringLiteral("q\"x"),
                                            QStringLiteral("tick")}));
    ASSERT_EQ(d.items.size(), 6u);
    EXPECT_TRUE(d.items[0].endsInLineComment);
    EXPECT_TRUE(d.items[4].isConstraint);
    EXPECT_TRUE(d.items[5].isConstraint);
    EXPECT_TRUE(d.withoutRowid());
    EXPECT_EQ(d.head, QStringLiteral("CREATE TABLE \"t(1\" "));
    // The composed body keeps the comment from swallowing the next item.
    const std::optional<TableDefinition> again = CreateTableParser::parse(QStringLiteral("x") + d.body());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->columnNames(), d.columnNames());
}

TEST(CreateTableParserTest, RefusesTextsWithoutACompleteColumnList)
{
    EXPECT_FALSE(CreateTableParser::parse(QStringLiteral("CREATE TABLE t")).has_value());
    EXPECT_FALSE(CreateTableParser::parse(QStringLiteral("CREATE TABLE t (a, b")).has_value());
    EXPECT_TRUE(CreateTableParser::parse(QStringLiteral("CREATE TABLE t ()"))->items.empty());
}

// Every clause that uses a field is named, read as SQLite reads it: a constraint's own name, a
// referenced table's column and a comment are no use of the field.
TEST(ColumnUsesTest, NamesEveryClauseAndGeneratedFieldThatUsesAField)
{
    const TableDefinition d = parsed("CREATE TABLE pair (p, q, r, t CHECK (t > q), w AS (p * 2),\n"
                                     "  CONSTRAINT \"p\" UNIQUE (q, r),\n  CONSTRAINT uq_pq UNIQUE (p, q),\n"
                                     "  -- the rule (p)\n  CHECK (p < q + 10),\n  FOREIGN KEY (r) REFERENCES o(p))");
    EXPECT_EQ(ColumnUses::of(d, QStringLiteral("P")),
              QStringList({QStringLiteral("used by the generated field w"),
                           QStringLiteral("named by CONSTRAINT uq_pq UNIQUE (p, q)"),
                           QStringLiteral("named by CHECK (p < q + 10)")}));
    EXPECT_EQ(ColumnUses::of(d, QStringLiteral("q")),
              QStringList({QStringLiteral("named by the CHECK of the field t: CHECK (t > q)"),
                           QStringLiteral("named by CONSTRAINT \"p\" UNIQUE (q, r)"),
                           QStringLiteral("named by CONSTRAINT uq_pq UNIQUE (p, q)"),
                           QStringLiteral("named by CHECK (p < q + 10)")}));
    EXPECT_EQ(ColumnUses::of(d, QStringLiteral("r")),
              QStringList({QStringLiteral("named by CONSTRAINT \"p\" UNIQUE (q, r)"),
                           QStringLiteral("named by FOREIGN KEY (r) REFERENCES o(p)")}));
    EXPECT_EQ(ColumnUses::of(d, QStringLiteral("t")), QStringList());
    EXPECT_EQ(ColumnUses::of(d, QStringLiteral("w")), QStringList());
}

} // namespace

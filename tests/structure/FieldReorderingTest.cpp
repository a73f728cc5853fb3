// Taking CREATE TABLE texts apart and composing the bodies of a field drop and a field
// reorder: commas and parentheses inside definitions, comments, quoted and hostile names.
#include "structure/FieldReordering.h"

#include "sqltext/ColumnUses.h"

#include <gtest/gtest.h>

namespace {

TableDefinition parsed(const char *sql)
{
    const std::optional<TableDefinition> definition = CreateTableParser::parse(QString::fromUtf8(sql));
    EXPECT_TRUE(definition.has_value()) << sql;
    return definition.value_or(TableDefinition{});
}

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

TEST(FieldReorderingTest, DropRemovesTheColumnAndWhatNamesIt)
{
    struct Case {
        const char *sql;
        const char *field;
        const char *body; // nullptr: refused
    };
    const Case cases[] = {
        {"CREATE TABLE t (a, b, c)", "B", "(a, c)"},
        // What a drop would leave: the clauses that use the field go whole, never narrowed (the
        // rebuild refuses such a drop, naming them).
        {"CREATE TABLE t (a INT, b INT, c INT, PRIMARY KEY (a, b))", "a", "(b INT, c INT)"},
        {"CREATE TABLE t (a, b CHECK (b > a) NOT NULL, c AS (a * 2), d AS (c + 1), e)", "a", "(b NOT NULL, e)"},
        {"CREATE TABLE t (a, b, UNIQUE (b), CHECK (b > 0), FOREIGN KEY (a) REFERENCES p(b))", "b",
         "(a, FOREIGN KEY (a) REFERENCES p(b))"},
        {"CREATE TABLE t (a, b, FOREIGN KEY (a) REFERENCES p(x))", "a", "(b)"},
        {"CREATE TABLE t (\"o'd \"\"x\", ab, abc)", "o'd \"x", "(ab, abc)"},
        {"CREATE TABLE t (ab, abc)", "ab", "(abc)"}, // a longer name containing the field stays
        {"CREATE TABLE t (a)", "a", nullptr},        // the last column
        {"CREATE TABLE t (a, b)", "zz", nullptr},    // no such column
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const std::optional<QString> body = FieldReordering::withoutField(parsed(c.sql), QString::fromUtf8(c.field));
        if (!c.body)
            EXPECT_FALSE(body.has_value());
        else
            EXPECT_EQ(body.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.body));
    }
}

// Every clause that uses a field is named, read as SQLite reads it: a constraint's own name, a
// referenced table's column and a comment are no use of the field.
TEST(FieldReorderingTest, UsesOfAFieldNameEveryClauseAndGeneratedField)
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

TEST(FieldReorderingTest, ReorderMovesWholeDefinitionsByName)
{
    const TableDefinition d = parsed("CREATE TABLE t (id INTEGER PRIMARY KEY, \"n,m\" DECIMAL(5,2), c -- c's note\n"
                                     ", CHECK (id > 0))");
    EXPECT_EQ(FieldReordering::inOrder(d, {QStringLiteral("c"), QStringLiteral("ID"), QStringLiteral("n,m")}),
              QStringLiteral("(c -- c's note\n, id INTEGER PRIMARY KEY, \"n,m\" DECIMAL(5,2)\n, CHECK (id > 0))"));
    EXPECT_FALSE(FieldReordering::inOrder(d, {QStringLiteral("c"), QStringLiteral("id")}).has_value());
    EXPECT_FALSE(
        FieldReordering::inOrder(d, {QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("id")}).has_value());
}

} // namespace

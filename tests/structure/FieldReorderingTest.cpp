// Composing the bodies of a field drop and a field reorder: commas and parentheses inside
// definitions, comments, quoted and hostile names.
#include "structure/FieldReordering.h"

#include "support/ParsedTable.h"

#include <gtest/gtest.h>

namespace {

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

// A comment after a definition's comma is on its line: it moves with the definition, and every
// line stays a line of its own, whatever moves to the first or the last place.
TEST(FieldReorderingTest, ReorderKeepsEachLineWithItsOwnComment)
{
    const TableDefinition d = parsed("CREATE TABLE payment (\n"
                                     "  payment_id INTEGER PRIMARY KEY, -- the key\n"
                                     "  customer_id INT NOT NULL,  /* who paid */\n"
                                     "  amount DECIMAL(5,2) NOT NULL,\n"
                                     "  last_update TIMESTAMP NOT NULL\n"
                                     ")");
    const auto order = [](std::initializer_list<const char *> names) {
        QStringList list;
        for (const char *name : names)
            list << QString::fromLatin1(name);
        return list;
    };
    EXPECT_EQ(FieldReordering::inOrder(d, order({"amount", "payment_id", "customer_id", "last_update"})),
              QStringLiteral("(\n"
                             "  amount DECIMAL(5,2) NOT NULL,\n"
                             "  payment_id INTEGER PRIMARY KEY, -- the key\n"
                             "  customer_id INT NOT NULL,  /* who paid */\n"
                             "  last_update TIMESTAMP NOT NULL\n"
                             ")"));
    EXPECT_EQ(FieldReordering::inOrder(d, order({"last_update", "customer_id", "amount", "payment_id"})),
              QStringLiteral("(\n"
                             "  last_update TIMESTAMP NOT NULL,\n"
                             "  customer_id INT NOT NULL,  /* who paid */\n"
                             "  amount DECIMAL(5,2) NOT NULL,\n"
                             "  payment_id INTEGER PRIMARY KEY -- the key\n"
                             ")"));
    // On one line, a line comment that moves last is closed before the parenthesis.
    const TableDefinition oneLine = parsed("CREATE TABLE t (a INT, -- a's\n b INT, c INT)");
    EXPECT_EQ(FieldReordering::inOrder(oneLine, order({"b", "c", "a"})),
              QStringLiteral("(b INT,\n c INT, a INT -- a's\n)"));
    EXPECT_EQ(FieldReordering::withoutField(d, QStringLiteral("payment_id")),
              QStringLiteral("(\n"
                             "  customer_id INT NOT NULL,  /* who paid */\n"
                             "  amount DECIMAL(5,2) NOT NULL,\n"
                             "  last_update TIMESTAMP NOT NULL\n"
                             ")"));
}

} // namespace

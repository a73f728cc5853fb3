// What the foreign-key tool wrote and what dropping triggers takes of it: the tool's clause comes
// off a definition leaving every other byte as it was stored, and only a key that loses its last
// trigger to the drop loses its clause; a reference the tool did not write is never touched.
#include "support/QStringPrinting.h"
#include "triggers/ForeignKeyDefinition.h"
#include "triggers/ForeignKeyRemoval.h"

#include <gtest/gtest.h>

namespace {

// Two table-driven tests run the clause's life as text, with no database. The first writes a
// reference into a CREATE TABLE text, finds it again and strips it, then compares the result with
// the input. The second hands the removal rules a table's text, its triggers and those being
// dropped, and checks whether a new table body comes back. Each case runs under its own trace, so
// a failure tells which one broke.
TEST(ForeignKeyRemoval, TheToolsClauseComesOffAgainByteForByte)
{
    const struct {
        const char *name;
        QString create;
        QString column;
        bool cascade;
    } cases[] = {
        {"plain", QStringLiteral("CREATE TABLE b(id INTEGER PRIMARY KEY, a INT, t TEXT)"), QStringLiteral("a"), false},
        {"cascading, last column", QStringLiteral("CREATE TABLE b(id INTEGER PRIMARY KEY, a INT NOT NULL)"),
         QStringLiteral("A"), true},
        {"line comment", QStringLiteral("CREATE TABLE b(id INTEGER PRIMARY KEY,\n a INT -- who\n , t TEXT)"),
         QStringLiteral("a"), true},
        {"quoted name with blanks", QStringLiteral("CREATE TABLE [b b](\"the a\" DECIMAL(10,2) DEFAULT (1), t)"),
         QStringLiteral("the a"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString body = ForeignKeyDefinition::withReference(
            c.create, c.column, {QStringLiteral("fk_p_id"), QStringLiteral("p"), QStringLiteral("id"), c.cascade});
        // withReference gives back only the part from the opening parenthesis on, so the head, for
        // example "CREATE TABLE b", is put in front again. Cutting at the first parenthesis works
        // because no table name in the cases contains one.
        const QString stored = c.create.left(c.create.indexOf(u'(')) + body;
        const std::vector<ToolReference> references = ForeignKeyDefinition::toolReferences(stored);
        ASSERT_EQ(references.size(), 1u);
        EXPECT_EQ(references[0].primaryTable, QStringLiteral("p"));
        // The column passed on is the one toolReferences reported, not the one the case asked for,
        // so both functions have to agree on how a column is spelled.
        EXPECT_EQ(c.create.left(c.create.indexOf(u'(')) +
                      ForeignKeyDefinition::withoutToolReferences(stored, {references[0].column}),
                  c.create);
    }
}

TEST(ForeignKeyRemoval, OnlyAKeyLosingItsLastTriggerLosesItsClause)
{
    const QString tool = QStringLiteral("CREATE TABLE books(id INTEGER PRIMARY KEY, author INT CONSTRAINT "
                                        "\"fk_authors_id\" REFERENCES \"authors\"(\"id\") ON DELETE CASCADE)");
    const SchemaObjectText fki{QStringLiteral("books_author_fki"), QStringLiteral("books"), {}};
    // The capitals show that trigger names match whatever their case. The _fkd trigger belongs to
    // the referenced table, authors, while _fki belongs to books.
    const SchemaObjectText fkd{QStringLiteral("Books_Author_FKD"), QStringLiteral("authors"), {}};
    // The right name but on books instead of authors, so it does not count as a trigger of this
    // key.
    const SchemaObjectText fkdElsewhere{QStringLiteral("books_author_fkd"), QStringLiteral("books"), {}};
    const struct {
        const char *name;
        QString create;
        std::vector<SchemaObjectText> triggers;
        std::vector<SchemaObjectText> dropped;
        bool removed;
    } cases[] = {
        {"every trigger dropped", tool, {fki, fkd}, {fki, fkd}, true},
        {"the only trigger dropped", tool, {fkd}, {fkd}, true},
        {"one trigger stays", tool, {fki, fkd}, {fkd}, false},
        {"a trigger of that name on another table", tool, {fkdElsewhere}, {fkdElsewhere}, false},
        {"nothing of the key dropped", tool, {fki}, {{QStringLiteral("other"), QStringLiteral("books"), {}}}, false},
        {"a clause the tool did not write",
         QStringLiteral("CREATE TABLE books(id INTEGER PRIMARY KEY, author INT REFERENCES authors(id) ON DELETE "
                        "CASCADE)"),
         {fkd},
         {fkd},
         false},
        {"a constraint named like the tool's with more to it",
         QStringLiteral("CREATE TABLE books(id INTEGER PRIMARY KEY, author INT CONSTRAINT fk_authors_id REFERENCES "
                        "authors(id) ON DELETE CASCADE ON UPDATE CASCADE)"),
         {fkd},
         {fkd},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ReferenceRemoval> removals = ForeignKeyRemoval::of(
            {{QStringLiteral("books"), QStringLiteral("books"), c.create}}, c.triggers, c.dropped);
        // Fatal on purpose: with an empty result, removals[0] below must not be read.
        ASSERT_EQ(removals.size(), c.removed ? 1u : 0u);
        if (c.removed) {
            EXPECT_EQ(removals[0].table, QStringLiteral("books"));
            // The new body starts at the parenthesis, and the blank before CONSTRAINT goes with
            // the clause.
            EXPECT_EQ(removals[0].newBody, QStringLiteral("(id INTEGER PRIMARY KEY, author INT)"));
        }
    }
}

} // namespace

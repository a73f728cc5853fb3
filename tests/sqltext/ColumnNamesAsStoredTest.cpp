// Column names read as SQLite reads them: only ASCII blanks separate words, so a name that
// begins with another space character keeps it; names compare without case for ASCII letters
// only. What uses a column is found in time linear in the table's text, however long a chain of
// generated columns computes from it and in whatever order they stand.
#include "sqltext/ColumnUses.h"

#include <QtCore/QElapsedTimer>
#include <gtest/gtest.h>

namespace {

TEST(ColumnNamesAsStored, ALeadingNonAsciiSpaceStaysPartOfTheName)
{
    for (const char16_t space : {u'\u00A0', u'\u3000', u'\u0085'}) {
        const QString name = QString(QChar(space)) + QStringLiteral("note");
        SCOPED_TRACE(int(space));
        const std::optional<TableDefinition> definition =
            CreateTableParser::parse(QStringLiteral("CREATE TABLE t(id INTEGER, ") + name + QStringLiteral(" TEXT)"));
        ASSERT_TRUE(definition);
        EXPECT_EQ(definition->columnNames(), QStringList({QStringLiteral("id"), name}));
        // Dropping the other field keeps this one's name whole.
        EXPECT_EQ(ColumnUses::bodyWithout(*definition, QStringLiteral("id")),
                  QStringLiteral("(") + name + QStringLiteral(" TEXT)"));
    }
}

TEST(ColumnNamesAsStored, EveryBlankSQLiteKnowsSeparatesWords)
{
    // SQLite's blanks are space and 0x09-0x0D; the vertical tab (0x0B) among them.
    for (const char16_t blank : {u' ', u'\t', u'\n', u'\v', u'\f', u'\r'}) {
        SCOPED_TRACE(int(blank));
        const QString b(QChar{blank});
        const std::optional<TableDefinition> definition = CreateTableParser::parse(
            QStringLiteral("CREATE TABLE w(a,") + b + QStringLiteral("b") + b + QStringLiteral("INT") + b +
            QStringLiteral("NOT") + b + QStringLiteral("NULL") + b + QStringLiteral(",") + b + QStringLiteral("c)"));
        ASSERT_TRUE(definition);
        EXPECT_EQ(definition->columnNames(), (QStringList{"a", "b", "c"}));
        const QString second = definition->items[1].text;
        const CreateTableParser::Span type = CreateTableParser::columnTypeSpan(second);
        EXPECT_EQ(second.mid(type.begin, type.end - type.begin), QStringLiteral("INT"));
        EXPECT_EQ(CreateTableParser::columnClauses(second), (QStringList{QStringLiteral("NOT") + b + "NULL"}));
        EXPECT_EQ(definition->items[2].leading, b);
    }
}

TEST(ColumnNamesAsStored, NonAsciiLettersOfDifferentCaseAreDifferentNames)
{
    // SQLite folds ASCII letters only: "Größe" and "GRÖSSE"-like names differ, "size"/"SIZE" not.
    const std::optional<TableDefinition> definition = CreateTableParser::parse(
        QStringLiteral("CREATE TABLE t(\u00F6l TEXT, \u00D6l TEXT, total AS (\u00D6L || SIZE), size TEXT)"));
    ASSERT_TRUE(definition);
    EXPECT_EQ(ColumnUses::of(*definition, QStringLiteral("\u00F6l")), QStringList());
    EXPECT_EQ(ColumnUses::of(*definition, QStringLiteral("size")),
              QStringList{QStringLiteral("used by the generated field total")});
}

TEST(ColumnNamesAsStored, UsesOfALongChainOfGeneratedColumnsAreFoundInLinearTime)
{
    // Each generated column reads the next one, the base column last: a search that goes over
    // the columns again for each step of the chain takes minutes here.
    constexpr int kChain = 3000;
    QString sql = QStringLiteral("CREATE TABLE g(");
    for (int i = kChain; i >= 1; --i)
        sql += QStringLiteral("c%1 INT AS (c%2 + 1), ").arg(i).arg(i - 1);
    sql += QStringLiteral("c0 INT, other TEXT)");
    const std::optional<TableDefinition> definition = CreateTableParser::parse(sql);
    ASSERT_TRUE(definition);
    QElapsedTimer clock;
    clock.start();
    const QStringList uses = ColumnUses::of(*definition, QStringLiteral("c0"));
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(uses.size(), kChain);
    EXPECT_EQ(uses.first(), QStringLiteral("used by the generated field c3000"));
    EXPECT_EQ(ColumnUses::bodyWithout(*definition, QStringLiteral("c0")), QStringLiteral("(other TEXT)"));
}

} // namespace

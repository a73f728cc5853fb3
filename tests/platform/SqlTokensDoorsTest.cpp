// Every reading of SQL text stands on one tokenizer: where the SQL page and a dump import cut a
// script into statements, the savepoints a dump names, what a field's drop finds in the
// table's text, and where a statement for a server takes its values. Each case is a text
// that one of those doors once read otherwise than SQLite does.
#include "sqltext/BoundStatement.h"
#include "importexport/SqlDumpText.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/text/StoredText.h"
#include "query/QueryBatch.h"
#include "sqltext/ColumnUses.h"
#include "structure/FieldReordering.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "schema/DatabaseRebuildConnection.h"
#include "schema/TableRebuild.h"

#include <gtest/gtest.h>

namespace {

enum class Door { QueryPageSplit, DumpImportSplit, DumpImportSavepoint, FieldDrop, ServerLiterals };

// The field x dropped from table t of a real file made by `script`, as the Structure page drops
// it: the refusal, or the rebuild's failure, or the file's schema afterwards.
QStringList afterDroppingX(const QString &script)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("drop.sqlite"));
    SqlFixture::run(path, script);
    const QString sql = SqlFixture::value(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 't'"));
    const std::optional<TableDefinition> definition = CreateTableParser::parse(sql);
    if (!definition)
        return {QStringLiteral("not parsed")};
    if (const QString refusal = ColumnUses::dropRefusal(*definition, QStringLiteral("t"), QStringLiteral("x"));
        !refusal.isEmpty())
        return {refusal};
    const std::optional<QString> body = FieldReordering::withoutField(*definition, QStringLiteral("x"));
    if (!body)
        return {QStringLiteral("no body")};
    platform::SQLiteDatabase db;
    db.DatabaseFile = path;
    if (!db.Connect())
        return {db.ErrorMessage()};
    DatabaseRebuildConnection connection(db);
    const QString failure = TableRebuild::run(
        connection, {QStringLiteral("t"), *body, TableRebuildPlan::Copy::ByName, QStringLiteral("x")});
    db.Close();
    if (!failure.isEmpty())
        return {failure};
    return SqlFixture::column(path, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
}

// The texts as the bytes they stand for, one a line.
std::string shown(const QStringList &texts) { return platform::storedBytes(texts.join(u'\n')).toStdString(); }

QStringList through(Door door, const QString &text)
{
    switch (door) {
    case Door::QueryPageSplit: return QueryBatch::split(text);
    case Door::DumpImportSplit: return SqlDumpText::statements(text);
    case Door::DumpImportSavepoint: return {SqlDumpText::savepointStatement(text).name};
    case Door::FieldDrop: return afterDroppingX(text);
    case Door::ServerLiterals: {
        // The values 'a' and 'b' written into the text, as a statement goes to a server.
        const BoundStatement statement{text,
                                       {platform::DatabaseValue::fromText(QStringLiteral("a")),
                                        platform::DatabaseValue::fromText(QStringLiteral("b"))}};
        return {statement.withLiterals().value_or(QStringLiteral("refused"))};
    }
    }
    return {};
}

TEST(SqlTokensDoors, EachDoorReadsTheTextAsSQLiteDoes)
{
    const QString keptName = platform::storedText(QByteArrayLiteral("\"Gr\xF6\xDF\""));
    const struct Case {
        const char *fault;
        Door door;
        QString text;
        QStringList expected;
    } cases[] = {
        {"a name holding bytes that are no UTF-8 kept them",
         Door::QueryPageSplit,
         QStringLiteral("SELECT * FROM ") + keptName + QStringLiteral(";\nSELECT 2"),
         {QStringLiteral("SELECT * FROM ") + keptName + QStringLiteral(";"), QStringLiteral("SELECT 2")}},
        {"a last statement ending in a name with a no-break space kept it",
         Door::QueryPageSplit,
         QStringLiteral("SELECT 1;\nSELECT * FROM t\u00A0\n"),
         {QStringLiteral("SELECT 1;"), QStringLiteral("SELECT * FROM t\u00A0")}},
        {"a dump's last statement ending in a name with a no-break space kept it",
         Door::DumpImportSplit,
         QStringLiteral("CREATE TABLE t\u00A0(a);\nDROP TABLE t\u00A0\n"),
         {QStringLiteral("CREATE TABLE t\u00A0(a);"), QStringLiteral("DROP TABLE t\u00A0")}},
        {"a savepoint's name holding a symbol is the whole name",
         Door::DumpImportSavepoint,
         QStringLiteral("RELEASE SAVEPOINT step\u20AC1;"),
         {QStringLiteral("step\u20AC1")}},
        {"an index whose WHERE holds a blob x'..' is no index on x and stays",
         Door::FieldDrop,
         QStringLiteral("CREATE TABLE t(x UNIQUE, y, flags BLOB); CREATE INDEX iy ON t(y) WHERE flags <> x'00';"),
         {QStringLiteral("CREATE INDEX iy ON t(y) WHERE flags <> x'00'"),
          QStringLiteral("CREATE TABLE t(y, flags BLOB)")}},
        {"a CHECK comparing with a blob X'..' does not read x and is kept",
         Door::FieldDrop,
         QStringLiteral("CREATE TABLE t(x, y, flags BLOB CHECK (flags <> X'00'));"),
         {QStringLiteral("CREATE TABLE t(y, flags BLOB CHECK (flags <> X'00'))")}},
        {"a generated field computed from a blob x'..' is not computed from x",
         Door::FieldDrop,
         QStringLiteral("CREATE TABLE t(x, y, d AS (x'01' || y));"),
         {QStringLiteral("CREATE TABLE t(y, d AS (x'01' || y))")}},
        {"a numbered parameter ends at its digits: the name after it is its alias",
         Door::ServerLiterals,
         QStringLiteral("SELECT ?2x, ?1 AS \"?\" -- ?"),
         {QStringLiteral("SELECT 'b'x, 'a' AS \"?\" -- ?")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown(through(c.door, c.text)), shown(c.expected)) << c.fault;
}

} // namespace

// CREATE TABLE text as the program reads it from a file's schema. The input is run in an
// in-memory SQLite database; when SQLite takes it as a table, the text SQLite stored is taken
// apart as a table rebuild takes it. Oracles: the parser finds exactly the columns SQLite
// itself sees (PRAGMA table_xinfo, hidden and generated columns included), every span it
// gives lies inside its definition, and the definition put together again (head and body)
// makes a table of the same columns in SQLite.
#include "FuzzCheck.h"
#include "sqltext/CreateTableParser.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

struct Closer {
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, Closer>;

// Ends statements that run long (a CREATE TABLE ... AS SELECT over a recursive view).
int stopLongRuns(void *steps) { return ++*static_cast<int *>(steps) > 200; }

Db openMemory(int &steps)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100000);
    sqlite3_progress_handler(db, 1000, stopLongRuns, &steps);
    return Db(db);
}

// Runs the first statement of `sql` only.
bool runFirst(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK || !statement)
        return false;
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

QString textOf(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// The one table of the main schema: its name and stored text; nothing when there is not one.
std::optional<std::pair<QString, QByteArray>> onlyTable(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT name, sql FROM main.sqlite_schema WHERE type = 'table' AND sql IS NOT NULL "
                       "AND sql NOT LIKE 'CREATE VIRTUAL%'",
                       -1, &statement, nullptr);
    std::optional<std::pair<QString, QByteArray>> table;
    int tables = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++tables;
        table = std::pair(textOf(statement, 0),
                          QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)),
                                     sqlite3_column_bytes(statement, 1)));
    }
    sqlite3_finalize(statement);
    return tables == 1 ? table : std::nullopt;
}

QStringList columnsSQLiteSees(sqlite3 *db, const QString &table)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_xinfo(?1, 'main')", -1, &statement, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QStringList names;
    while (sqlite3_step(statement) == SQLITE_ROW)
        names << textOf(statement, 0);
    sqlite3_finalize(statement);
    return names;
}

void checkSpans(const TableDefinition &definition)
{
    for (const TableDefinitionItem &item : definition.items) {
        CreateTableParser::identifiers(item.text);
        CreateTableParser::columnClauses(item.text);
        std::vector<CreateTableParser::Span> spans = CreateTableParser::columnClauseSpans(item.text);
        spans.push_back(CreateTableParser::columnNameSpan(item.text));
        spans.push_back(CreateTableParser::columnTypeSpan(item.text));
        for (const CreateTableParser::Span &span : spans)
            fuzzCheck(0 <= span.begin && span.begin <= span.end && span.end <= item.text.size(),
                      "a span lies inside its definition", item.text,
                      QStringLiteral("[%1, %2)").arg(span.begin).arg(span.end));
    }
}

void checkRebuild(const TableDefinition &definition, const QString &table, const QStringList &columns)
{
    int steps = 0;
    const Db rebuilt = openMemory(steps);
    const QByteArray text = (definition.head + definition.body()).toUtf8();
    fuzzCheck(runFirst(rebuilt.get(), text), "SQLite takes the table put together again", QString(),
              QString::fromUtf8(text) + QStringLiteral("  -> ") + QString::fromUtf8(sqlite3_errmsg(rebuilt.get())));
    fuzzCheck(columnsSQLiteSees(rebuilt.get(), table) == columns, "the table put together again has the same columns",
              columns.join(QLatin1Char('|')), columnsSQLiteSees(rebuilt.get(), table).join(QLatin1Char('|')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(bytes), qsizetype(size));
    // Only a CREATE statement is run: nothing else may reach the machine (ATTACH writes files).
    if (!input.trimmed().left(6).toUpper().startsWith("CREATE") || input.contains('\0'))
        return 0;
    int steps = 0;
    const Db db = openMemory(steps);
    if (!runFirst(db.get(), input))
        return 0;
    const std::optional<std::pair<QString, QByteArray>> table = onlyTable(db.get());
    if (!table || QString::fromUtf8(table->second).toUtf8() != table->second) // not UTF-8: read with losses
        return 0;
    const QString stored = QString::fromUtf8(table->second);
    const QStringList columns = columnsSQLiteSees(db.get(), table->first);
    const std::optional<TableDefinition> definition = CreateTableParser::parse(stored);
    fuzzCheck(definition.has_value(), "a table SQLite made is taken apart", stored, QStringLiteral("null"));
    fuzzCheck(definition->columnNames() == columns, "the parser finds the columns SQLite sees",
              columns.join(QLatin1Char('|')), definition->columnNames().join(QLatin1Char('|')));
    CreateTableParser::withoutComments(stored);
    CreateTableParser::splitTopLevel(stored);
    checkSpans(*definition);
    checkRebuild(*definition, table->first, columns);
    return 0;
}

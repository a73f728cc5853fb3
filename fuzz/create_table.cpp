// CREATE TABLE texts as a file's schema may hold them: the tokenizer never crashes, and for
// every text SQLite itself takes, the columns it finds are the columns SQLite sees (by name,
// generated ones included), and the body it puts together again makes the same table.
#include "sqltext/CreateTableParser.h"

#include <sqlite3.h>

#include <cstdlib>

namespace {

sqlite3 *database()
{
    static sqlite3 *db = [] {
        sqlite3 *opened = nullptr;
        sqlite3_open(":memory:", &opened);
        return opened;
    }();
    return db;
}

// The column names SQLite sees in table `name`, or nothing when `sql` does not make it.
std::optional<QStringList> sqliteColumns(const QString &sql, const char *name)
{
    sqlite3 *db = database();
    sqlite3_exec(db, "DROP TABLE IF EXISTS t; DROP TABLE IF EXISTS t2;", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;
    QStringList names;
    sqlite3_stmt *statement = nullptr;
    const QByteArray query = QByteArray("SELECT name FROM pragma_table_xinfo('") + name + "')";
    sqlite3_prepare_v2(db, query.constData(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString body = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString sql = QStringLiteral("CREATE TABLE t ") + body;
    const std::optional<TableDefinition> parsed = CreateTableParser::parse(sql);
    (void)CreateTableParser::identifiers(body);
    (void)CreateTableParser::withoutComments(body);
    for (const QString &item : CreateTableParser::splitTopLevel(body)) {
        (void)CreateTableParser::columnClauses(item);
        (void)CreateTableParser::columnNameSpan(item);
        (void)CreateTableParser::columnTypeSpan(item);
    }
    if (body.contains(QChar(0)) || body.contains(QLatin1Char(';')))
        return 0; // SQLite would stop reading there
    const std::optional<QStringList> seen = sqliteColumns(sql, "t");
    if (!seen || seen->isEmpty())
        return 0; // not a table t (the text may name another schema or table)
    if (!parsed || parsed->columnNames() != *seen)
        std::abort();
    const std::optional<QStringList> rebuilt = sqliteColumns(QStringLiteral("CREATE TABLE t2 ") + parsed->body(), "t2");
    if (!rebuilt || *rebuilt != *seen)
        std::abort();
    return 0;
}

#include "editors/SingleRecordWriter.h"

#include "sqltext/RecordEditSql.h"
#include "core/SQLiteDatabaseClass.h"
#include "editors/SingleRecordSql.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/SqlText.h"
#include "platform/cubesql/CubeSQLServer.h"

#include <sqlite3.h>

namespace SingleRecordWriter {

namespace {

using Assignments = std::vector<std::pair<QString, QString>>;

Outcome failed(const QString &message) { return Outcome{Outcome::Failed, message}; }

QStringList columnsOf(const Assignments &assignments)
{
    QStringList columns;
    for (const auto &assignment : assignments)
        columns << assignment.first;
    return columns;
}

QStringList valuesOf(const Assignments &assignments)
{
    QStringList values;
    for (const auto &assignment : assignments)
        values << assignment.second;
    return values;
}

// Binds parameter `n` to `value` in its own storage class; SQLITE_TRANSIENT because the bytes
// are a temporary.
int bindValue(sqlite3_stmt *statement, int n, const platform::DatabaseValue &value)
{
    switch (value.type) {
    case platform::ValueType::Null: return sqlite3_bind_null(statement, n);
    case platform::ValueType::Integer: return sqlite3_bind_int64(statement, n, value.integer);
    case platform::ValueType::Real: return sqlite3_bind_double(statement, n, value.real);
    case platform::ValueType::Blob:
        return sqlite3_bind_blob(statement, n, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
    case platform::ValueType::Text: break;
    }
    return sqlite3_bind_text(statement, n, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
}

Outcome writeBound(sqlite3 *db, const BoundStatement &update)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, update.sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return failed(QString::fromUtf8(sqlite3_errmsg(db)));
    int rc = SQLITE_OK;
    for (size_t i = 0; i < update.values.size() && rc == SQLITE_OK; ++i)
        rc = bindValue(statement, int(i + 1), update.values[i]);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    const int changes = sqlite3_changes(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        return failed(message);
    return Outcome{changes > 0 ? Outcome::Written : Outcome::NoSuchRow, {}};
}

// For handles that take statement text only: the same statements with their values as literals.
Outcome writeAsText(platform::Database &db, const QString &table, const BoundStatement &update,
                    const BoundStatement &where)
{
    const auto probe =
        BoundStatement{QStringLiteral("SELECT 1 FROM ") + platform::quoteIdentifier(table) + where.sql, where.values}
            .withLiterals();
    const auto updateText = update.withLiterals();
    if (!probe || !updateText)
        return failed(QStringLiteral("the row's identity cannot be written as text"));
    const auto found = db.SQLSelect(*probe);
    if (db.Error())
        return failed(db.ErrorMessage());
    if (!found || found->RecordCount() == 0)
        return Outcome{Outcome::NoSuchRow, {}};
    db.SQLExecute(*updateText);
    if (db.Error())
        return failed(db.ErrorMessage());
    return Outcome{Outcome::Written, {}};
}

} // namespace

Outcome write(MainWindowBase &window, const QString &table, const Assignments &assignments,
              const QString &identityExpression, const QString &idText)
{
    if (identityExpression.isEmpty() || assignments.empty())
        return failed(QStringLiteral("the table's rows have no identity to update them by"));
    const auto id = RecordEditSql::identityValue(identityExpression, idText);
    if (!id)
        return Outcome{Outcome::NoSuchRow, {}};
    const BoundStatement update =
        SingleRecordSql::updateStatement(table, columnsOf(assignments), valuesOf(assignments), identityExpression, *id);
    const BoundStatement where = RecordEditSql::whereIdentity(identityExpression, *id);
    if (window.AMConnectedtoServer) {
        if (!window.myServerdb)
            return failed(QStringLiteral("not connected"));
        return writeAsText(*window.myServerdb, table, update, where);
    }
    if (!window.myrealdb)
        return failed(QStringLiteral("no database is open"));
    if (sqlite3 *db = window.myrealdb->handle())
        return writeBound(db, update);
    return writeAsText(*window.myrealdb, table, update, where);
}

} // namespace SingleRecordWriter

#include "editors/SingleRecordWriter.h"

#include "sqltext/RecordEditSql.h"
#include "core/SQLiteDatabaseClass.h"
#include "editors/SingleRecordSql.h"
#include "mainwindow/TABLEBROWSER.h"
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

// Binds parameter `n` as text; SQLITE_TRANSIENT because the bytes are a temporary.
int bindText(sqlite3_stmt *statement, int n, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return sqlite3_bind_text(statement, n, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

Outcome writeBound(sqlite3 *db, const QString &sql, const Assignments &assignments, bool rowidAlias,
                   const QString &idText)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return failed(QString::fromUtf8(sqlite3_errmsg(db)));
    int n = 1;
    int rc = SQLITE_OK;
    for (const auto &assignment : assignments)
        if (rc == SQLITE_OK)
            rc = bindText(statement, n++, assignment.second);
    if (rc == SQLITE_OK)
        rc = rowidAlias ? sqlite3_bind_int64(statement, n, *SingleRecordSql::parseRowId(idText))
                        : bindText(statement, n, idText);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    const int changes = sqlite3_changes(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        return failed(message);
    return Outcome{changes > 0 ? Outcome::Written : Outcome::NoSuchRow, {}};
}

QStringList valuesOf(const Assignments &assignments)
{
    QStringList values;
    for (const auto &assignment : assignments)
        values << assignment.second;
    return values;
}

Outcome writeAsText(platform::Database &db, const QString &table, const Assignments &assignments,
                    const QString &identityExpression, const QString &idSql)
{
    if (idSql.isEmpty())
        return Outcome{Outcome::NoSuchRow, {}};
    const auto found = db.SQLSelect(QStringLiteral("SELECT 1 FROM ") + platform::quoteIdentifier(table) +
                                    QStringLiteral(" WHERE ") + identityExpression + QStringLiteral(" = ") + idSql);
    if (db.Error())
        return failed(db.ErrorMessage());
    if (!found || found->RecordCount() == 0)
        return Outcome{Outcome::NoSuchRow, {}};
    db.SQLExecute(SingleRecordSql::updateStatementText(table, columnsOf(assignments), valuesOf(assignments),
                                                       identityExpression, idSql));
    if (db.Error())
        return failed(db.ErrorMessage());
    return Outcome{Outcome::Written, {}};
}

} // namespace

Outcome write(TABLEBROWSER &window, const QString &table, const Assignments &assignments,
              const QString &identityExpression, const QString &idText)
{
    const QString sql = SingleRecordSql::updateStatement(table, columnsOf(assignments), identityExpression);
    if (sql.isEmpty())
        return failed(QStringLiteral("the table's rows have no identity to update them by"));
    const bool rowidAlias = RecordEditSql::identityIsRowidAlias(identityExpression);
    if (rowidAlias && !SingleRecordSql::parseRowId(idText))
        return Outcome{Outcome::NoSuchRow, {}};
    if (window.AMConnectedtoServer) {
        if (!window.myServerdb)
            return failed(QStringLiteral("not connected"));
        const auto idSql = RecordEditSql::identitySql(identityExpression, idText);
        return writeAsText(*window.myServerdb, table, assignments, identityExpression, idSql.value_or(QString()));
    }
    if (!window.myrealdb)
        return failed(QStringLiteral("no database is open"));
    if (sqlite3 *db = window.myrealdb->handle())
        return writeBound(db, sql, assignments, rowidAlias, idText);
    const auto idSql = RecordEditSql::identitySql(identityExpression, idText);
    return writeAsText(*window.myrealdb, table, assignments, identityExpression, idSql.value_or(QString()));
}

} // namespace SingleRecordWriter

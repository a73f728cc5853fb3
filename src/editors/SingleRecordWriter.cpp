/*
 * Turns one row's assignments into an UPDATE and a matching WHERE, then runs them by one of two
 * routes. Both entry points first call statementsFor, which either yields the statements or an
 * Outcome that ends the write before the database is touched. A handle that SQLite can use
 * directly gets bound parameters and can report the row's new identity. Other connections get
 * literal text, preceded by a SELECT that tells a missing row from a written one. Failures come
 * back as an Outcome carrying a message.
 */
#include "editors/SingleRecordWriter.h"

#include "sqltext/RecordEditSql.h"
#include "core/SQLiteDatabaseClass.h"
#include "editors/SingleRecordSql.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/text/SqlText.h"
#include "platform/cubesql/CubeSQLServer.h"

#include <sqlite3.h>

#include <variant>

namespace SingleRecordWriter {

namespace {

Outcome failed(const QString &message) { return Outcome{Outcome::Failed, message, {}}; }

QStringList columnsOf(const Assignments &assignments)
{
    QStringList columns;
    for (const auto &assignment : assignments)
        columns << assignment.first;
    return columns;
}

std::vector<platform::DatabaseValue> valuesOf(const Assignments &assignments)
{
    std::vector<platform::DatabaseValue> values;
    for (const auto &assignment : assignments)
        values.push_back(assignment.second);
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
    // Text is bound after the switch so that each path returns a result code; a type not listed
    // above would also be bound as text.
    return sqlite3_bind_text(statement, n, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
}

// The row's identity comes back from the UPDATE itself: no row returned, no row written.
Outcome writeBound(sqlite3 *db, const BoundStatement &update, const QString &identitySelect)
{
    sqlite3_stmt *statement = nullptr;
    // An empty identitySelect means no RETURNING clause, and success must then be read from the
    // change count.
    const bool returning = !identitySelect.isEmpty();
    const QString sql = returning ? update.sql + QStringLiteral(" RETURNING ") + identitySelect : update.sql;
    // SQLite leaves the statement null when preparing fails, so this return has nothing to
    // finalize.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return failed(QString::fromUtf8(sqlite3_errmsg(db)));
    int rc = SQLITE_OK;
    // SQLite numbers parameters from 1. The first bind that fails ends the loop, and its code then
    // skips the step and reaches the failure return below.
    for (size_t i = 0; i < update.values.size() && rc == SQLITE_OK; ++i)
        rc = bindValue(statement, int(i + 1), update.values[i]);
    // NoSuchRow stands until a returned row or a change count proves otherwise.
    Outcome outcome{Outcome::NoSuchRow, {}, {}};
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        outcome.kind = Outcome::Written;
        // SQLite gives a null pointer for NULL or a zero-length value, hence the empty string. The
        // bytes are copied now because the next step invalidates the pointer.
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, 0));
        outcome.identity = QByteArray(bytes ? bytes : "", sqlite3_column_bytes(statement, 0));
        // The statement has to run to SQLITE_DONE to complete; an error on the way replaces the
        // Written outcome with a failure.
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(statement);
    }
    // Copied before finalizing, since later calls on the handle may replace the message.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // The change count is read only after SQLITE_DONE, because until a statement completes it
    // still describes an earlier one.
    if (!returning && rc == SQLITE_DONE && sqlite3_changes(db) > 0)
        outcome.kind = Outcome::Written;
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        return failed(message);
    return outcome;
}

// For handles that take statement text only: the same statements with their values as literals.
Outcome writeAsText(platform::Database &db, const QString &table, const BoundStatement &update,
                    const BoundStatement &where)
{
    // The probe shares the UPDATE's identity condition, so both look for the same row. It is
    // needed because an UPDATE that matches nothing raises no error.
    const auto probe =
        BoundStatement{QStringLiteral("SELECT 1 FROM ") + platform::quoteIdentifier(table) + where.sql, where.values}
            .withLiterals();
    const auto updateText = update.withLiterals();
    // Both texts are ready before either is sent, so a value without a literal form stops the
    // write with nothing executed.
    if (!probe || !updateText)
        return failed(QStringLiteral("the row's identity cannot be written as text"));
    const auto found = db.SQLSelect(*probe);
    // The error is tested before the record count, so a failed query is not reported as a missing
    // row.
    if (db.Error())
        return failed(db.ErrorMessage());
    if (!found || found->RecordCount() == 0)
        return Outcome{Outcome::NoSuchRow, {}, {}};
    db.SQLExecute(*updateText);
    if (db.Error())
        return failed(db.ErrorMessage());
    // The identity stays empty on this route, as nothing reads it back after the UPDATE.
    return Outcome{Outcome::Written, {}, {}};
}

// The row's UPDATE and the WHERE that finds it; an Outcome instead when there is nothing to write.
struct Statements {
    BoundStatement update;
    BoundStatement where;
};
std::variant<Statements, Outcome> statementsFor(const QString &table, const Assignments &assignments,
                                                const QString &identityExpression, const QString &idText)
{
    // These tests also rule out the inputs for which updateStatement returns an empty statement:
    // its columns and values come from one list, so they pair up.
    if (identityExpression.isEmpty() || assignments.empty())
        return failed(QStringLiteral("the table's rows have no identity to update them by"));
    // Identity text that yields no value can match no row, so the caller gets NoSuchRow without a
    // query.
    const auto id = RecordEditSql::identityValue(identityExpression, idText);
    if (!id)
        return Outcome{Outcome::NoSuchRow, {}, {}};
    return Statements{
        SingleRecordSql::updateStatement(table, columnsOf(assignments), valuesOf(assignments), identityExpression, *id),
        RecordEditSql::whereIdentity(identityExpression, *id)};
}

} // namespace

Outcome writeOnServer(platform::Database &server, const QString &table, const Assignments &assignments,
                      const QString &identityExpression, const QString &idText)
{
    const auto statements = statementsFor(table, assignments, identityExpression, idText);
    if (const auto *none = std::get_if<Outcome>(&statements))
        return *none;
    // These names refer into the variant, which therefore has to outlive their use. The return
    // above has already ruled out the Outcome alternative.
    const auto &[update, where] = std::get<Statements>(statements);
    return writeAsText(server, table, update, where);
}

Outcome write(MainWindowBase &window, const QString &table, const Assignments &assignments,
              const QString &identityExpression, const QString &idText, const QString &identitySelect)
{
    const auto statements = statementsFor(table, assignments, identityExpression, idText);
    if (const auto *none = std::get_if<Outcome>(&statements))
        return *none;
    const auto &[update, where] = std::get<Statements>(statements);
    // The server is checked first, so while connected a write never reaches a local database that
    // is also open.
    if (window.AMConnectedtoServer) {
        if (!window.myServerdb)
            return failed(QStringLiteral("not connected"));
        return writeAsText(*window.myServerdb, table, update, where);
    }
    if (!window.myrealdb)
        return failed(QStringLiteral("no database is open"));
    // A null handle selects the literal-text route, where identitySelect is not used.
    if (sqlite3 *db = window.myrealdb->handle())
        return writeBound(db, update, identitySelect);
    return writeAsText(*window.myrealdb, table, update, where);
}

} // namespace SingleRecordWriter

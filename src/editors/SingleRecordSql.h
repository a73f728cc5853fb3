#pragma once
// The statements with which the single-record view reads and writes its one row. Names go
// through platform::quoteIdentifier; values and the row identity are parameters (?1, ?2, ...)
// that the caller binds, so no text of the user's ever becomes SQL.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace SingleRecordSql {

// UPDATE "t" SET "c1" = ?1, "c2" = ?2 WHERE <identity> = ?3: the columns' values are
// parameters 1..n, the row identity parameter n + 1. `identityExpression` is the content
// page's identity (rowid, or a quoted key column), already SQL. Empty when no column is given.
QString updateStatement(const QString &table, const QStringList &columns, const QString &identityExpression);

// The same statement for handles that take no parameters: each value written as a quoted
// literal, and `idSql` (digits or a quoted literal) as the identity's value.
QString updateStatementText(const QString &table, const QStringList &columns, const QStringList &values,
                            const QString &identityExpression, const QString &idSql);

// The row id of the form as a 64-bit integer, when the identity is a row-id alias; nothing
// when the text is not a whole number (then no row can match and nothing is written).
std::optional<qint64> parseRowId(const QString &text);

} // namespace SingleRecordSql

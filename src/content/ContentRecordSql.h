#pragma once
// The statements and small rules behind the content grid's record commands (duplicate,
// delete, delete all) and its pointer: pure functions of their values, so they are tested
// without a window. Names are written by platform::quoteIdentifier; values stand apart as
// bound parameters (BoundStatement), and a row's identity is bound only after it has been
// checked: a row id must be a whole 64-bit number, a key goes as one value per key column.
#include "sqltext/BoundStatement.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ContentRecordSql {

// True when the identity expression is one of SQLite's row-id names (rowid, _rowid_, oid).
bool isRowidName(const QString &identityExpression);

// One row's identity as the grid keeps it (the row-id cell), as RowMatch::identityValue reads
// it. Nothing when the cell cannot name one row (NULL, empty, not a whole number for a row id,
// not one value per key column for a key).
std::optional<platform::DatabaseValue> identityValue(const QString &identityExpression, const QString &cellText,
                                                     bool cellIsNull);

// "DELETE FROM table WHERE <RowMatch::where>" for one row (`sqlTable` already written for SQL).
BoundStatement deleteRowStatement(const QString &sqlTable, const QString &identityExpression,
                                  const platform::DatabaseValue &identity);

// "DELETE FROM table": every row of the table.
QString deleteAllStatement(const QString &sqlTable);

// The INSERT that copies one stored row within its table: "INSERT INTO table (cols) SELECT
// cols FROM table WHERE <RowMatch::where>", so the copy holds the source's stored values and types
// whatever the grid shows of them. `columns` are the plain column names to copy (the ones the
// database assigns itself left out); with none, "INSERT INTO table DEFAULT VALUES".
BoundStatement duplicateStatement(const QString &sqlTable, const QStringList &columns,
                                  const QString &identityExpression, const platform::DatabaseValue &identity);

// The column whose right edge lies within 3 pixels of x, scanning the shown columns from
// `firstShown` on (hidden ones add no width); -1 when no edge is that near.
int64_t dividerNear(const std::vector<int64_t> &widths, const std::vector<bool> &hidden, int64_t firstShown, int64_t x);

// The direction of the next header sort: "A" for a new column, else the other direction.
QString nextSortDirection(int64_t lastColumn, const QString &lastDirection, int64_t column);

} // namespace ContentRecordSql

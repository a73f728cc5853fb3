#pragma once
// The statements and small rules behind the content grid's record commands (duplicate,
// delete, delete all) and its pointer: pure functions of their values, so they are tested
// without a window. Names are written by platform::quoteIdentifier; a row's identity value
// is written only after it has been checked: a row id must be a whole 64-bit number, and a
// key value is written as a quoted literal.
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ContentRecordSql {

// True when the identity expression is one of SQLite's row-id names (rowid, _rowid_, oid).
bool isRowidName(const QString &identityExpression);

// The SQL text of one row's identity as the grid keeps it (the row-id cell): for a row-id
// identity the 64-bit whole number, for a key column the value as a quoted literal. Nothing
// when the cell cannot name one row (NULL, empty, or not a whole number for a row id).
std::optional<QString> identityLiteral(const QString &identityExpression, const QString &cellText, bool cellIsNull);

// "DELETE FROM table WHERE identity = value" for one row (`sqlTable` already written for SQL).
QString deleteRowStatement(const QString &sqlTable, const QString &identityExpression, const QString &identityValue);

// "DELETE FROM table": every row of the table.
QString deleteAllStatement(const QString &sqlTable);

// One column of a duplicated row: its name and the grid's value. A cell holding only the
// character of code 0 asks for the column's default and is left out of the statement.
struct CopiedValue {
    QString column;
    QString text;
    bool isNull = false;
};

// The INSERT that copies one row: "INSERT INTO table (cols) VALUES (values)", names quoted,
// texts as quoted literals, NULL cells as NULL; "INSERT INTO table DEFAULT VALUES" when
// every column is left to the database.
QString duplicateStatement(const QString &sqlTable, const std::vector<CopiedValue> &values);

// The column whose right edge lies within 3 pixels of x, scanning the shown columns from
// `firstShown` on (hidden ones add no width); -1 when no edge is that near.
int64_t dividerNear(const std::vector<int64_t> &widths, const std::vector<bool> &hidden, int64_t firstShown, int64_t x);

// The direction of the next header sort: "A" for a new column, else the other direction.
QString nextSortDirection(int64_t lastColumn, const QString &lastDirection, int64_t column);

} // namespace ContentRecordSql

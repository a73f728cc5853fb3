#pragma once
// How a statement finds the one stored row behind a content grid row. A row-id table compares
// its row id (`rowid = ?`); a table identified by its primary key compares each key column with
// its own bound value (`"a" = ? AND "b" = ?`), so that SQLite searches the key's index instead
// of scanning the table, and a REAL or BLOB key matches exactly the value it holds.
//
// The grid keeps a key row's identity as one text: the quote() literal of each key value,
// joined by commas (cellExpression selects it). The identity expression of such a table lists
// its quoted key columns, joined by commas (keyExpression).
#include "sqltext/BoundStatement.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace RowMatch {

// True for SQLite's row-id names rowid, _rowid_ and oid (letter case ignored).
bool isRowidAlias(const QString &identityExpression);

// The identity expression of a table identified by these key columns.
QString keyExpression(const QStringList &keyColumns);

// What the content statement selects as a key row's identity.
QString cellExpression(const QStringList &keyColumns);

// The key columns an identity expression names; empty for a row-id alias.
QStringList keyColumns(const QString &identityExpression);

// The values of a key identity cell, in key order: the literals quote() wrote (NULL, integers,
// reals, 'text' and X'blob'). Nothing when the text is not such a list.
std::optional<std::vector<platform::DatabaseValue>> keyValues(const QString &cellText);

// The value that names one row, from the grid's identity cell: a row id as its 64-bit number,
// a key identity as its text once it reads as one value per key column (none NULL). Nothing
// when the cell names no row.
std::optional<platform::DatabaseValue> identityValue(const QString &identityExpression, const QString &cellText);

// " WHERE <condition>" for the row named by `id` (as identityValue gives it). A condition that
// matches nothing when `id` names no row.
BoundStatement where(const QString &identityExpression, const platform::DatabaseValue &id);

// " WHERE ..." naming many rows at once (each id as identityValue gives it). On a local file
// (`oneArray`) row ids go as one bound JSON array read by json_each, so that any number of rows
// takes one statement; else, and for key identities, each value is bound on its own (a key of
// one column as an IN list, of several as one term per row), and at most rowsPerStatement rows
// go in one.
BoundStatement whereAmong(const QString &identityExpression, const std::vector<platform::DatabaseValue> &ids,
                          bool oneArray);
size_t rowsPerStatement(const QString &identityExpression, bool oneArray);

// The conditions that together name the rows of `ids` (as whereAmong's do), one statement each.
// On a local file each run of at least kShortestRange consecutive row ids (a selection made by
// a shift-click) goes as " WHERE rowid BETWEEN ? AND ?", which SQLite walks in the table's order
// instead of looking each id up and keeping it in a temporary index, and costs the recovery
// record two numbers instead of its ids; the ids outside such runs go as whereAmong's one array.
// Any other identity, a server, and a smaller selection get whereAmong's one condition.
std::vector<BoundStatement> wheresAmong(const QString &identityExpression,
                                        const std::vector<platform::DatabaseValue> &ids, bool oneArray);
// Long enough that a statement of its own, synced to the recovery record, costs less than
// what the range saves.
constexpr size_t kShortestRange = 8192;

// What a statement selects (or returns) as the grid's identity cell of its row: the row id,
// or the key's quote() literals joined by commas.
QString identityCellExpression(const QString &identityExpression);

} // namespace RowMatch

#pragma once
// How the content grid finds the stored row behind each of its rows. The content statement
// selects the identity first; the grid keeps it beside the row, and the writers of edited,
// duplicated and deleted rows find the row by it.
//
// A table's row id is reached through one of its names rowid, _rowid_ and oid that no column
// of the table takes for itself (a column named rowid hides the real row id under that name).
// A table without a row id (WITHOUT ROWID), or one whose columns take all three names, is
// identified by its primary key when the key is a single column that cannot hold NULL. A
// table with neither is shown read-only: nothing may update or delete its rows, since no
// value tells one row from another for sure.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace RowIdentity {

// One primary-key column as the table information lists it.
struct KeyColumn {
    QString name;
    QString declaredType;
    bool notNull = false;
};

struct Identity {
    QString alias;          // "rowid", "_rowid_" or "oid" when one reaches the real row id
    QStringList keyColumns; // otherwise the key columns that identify a row, in key order
    // The expression the content statement selects first: the alias, the quoted key values,
    // or NULL when the rows cannot be identified.
    QString selectExpression() const;
    // The identity the writers find a row by (RowMatch): the alias or the quoted key columns;
    // empty when read-only.
    QString whereExpression() const;
    bool readOnly() const { return alias.isEmpty() && keyColumns.isEmpty(); }
};

// The row-id names the table's columns leave free, in the order rowid, _rowid_, oid.
QStringList freeAliases(const QStringList &columnNames);

// The identity: `reachableAlias` is a free alias that was found to reach a row id (empty when
// the table has none or every alias is taken); `tableHasNoRowid` is known true for a WITHOUT
// ROWID table. The key columns serve when the table has no row id (its key cannot be NULL); in
// a table with a row id a single key column serves when it is declared INTEGER (it then is the
// row id) or NOT NULL.
Identity choose(const QString &reachableAlias, const std::vector<KeyColumn> &keys, bool tableHasNoRowid);

// The statement that tells whether `alias` reaches a row id of the table (SQL name given):
// it fails for a table without one.
QString probeStatement(const QString &alias, const QString &sqlTable);

} // namespace RowIdentity

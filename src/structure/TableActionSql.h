#pragma once
// The statements of the table list's actions, built from values alone: the copy of a table's
// stored CREATE TABLE and CREATE INDEX texts under a new table name, the CREATE TABLE of a new
// table from the default column setting, and the name proposed for a new table. Names are
// found by reading the statement's leading words and quoted names, never by searching the
// text for the old name (which would also hit "CREATE" for a table called "a").
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace TableActionSql {

// The stored CREATE TABLE of a table with its name replaced by `newName` (quoted); empty when
// the text is no CREATE TABLE with a column list.
QString copiedCreateTable(const QString &storedSql, const QString &newName);

// The stored CREATE INDEX of an index of `oldTable`, made for `newTable`: the index name has
// `oldTable` replaced by `newTable` wherever it stands as a word of its own (ignoring case;
// letters and digits around it make it part of another word), or, when it has no such word,
// gets `newTable` and "_" in front, so that the copy never collides with the original index. Empty
// for an empty text (an index SQLite made for a constraint) or a text it cannot read. A
// `schema` ("main") names the database of the index and so of its table: a temporary table of
// the same name would otherwise take the index.
QString copiedCreateIndex(const QString &storedSql, const QString &oldTable, const QString &newTable,
                          const QString &schema = {});

// The index name a copy of `indexName` gets (see copiedCreateIndex).
QString copiedIndexName(const QString &indexName, const QString &oldTable, const QString &newTable);

// "CREATE TABLE " + name + " (" + the column definition of `defaultRow` + ")". `defaultRow` is
// the default column setting (prefs/DefaultColumn.h: seven fields, name, type, length, NOT
// NULL, default, PRIMARY KEY, AUTOINCREMENT); any other count gives the column
// "serial integer PRIMARY KEY AUTOINCREMENT".
QString newTableStatement(const QString &tableName, const QString &defaultRow);

// "newtable", or "newtable" and the smallest counter from 1 that no name in `existing` takes
// (ignoring case).
QString proposedTableName(const QStringList &existing);

} // namespace TableActionSql

#pragma once
// Text work of the Structure page that needs no window: how a stored CREATE TABLE or CREATE
// INDEX statement is taken apart for the field grid and the index list, the names and defaults
// a field row is given, and the text the viewer sheet shows. Positions count from 1 where a
// function speaks of them; every search and comparison ignores letter case.
#include "sqltext/CreateTableParser.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace StructureText {

// The table as a quoted identifier for PRAGMA statements. `table` is the name as the schema
// spells it, so a table really named [Orders] keeps its brackets; quotes, blanks and
// semicolons stay inside the name.
QString pragmaTable(const QString &table);

// `SELECT sql FROM sqlite_master` of the table (type table) / of its indexes (name, sql).
QString createStatementQuery(const QString &table);
QString indexListQuery(const QString &table);

// A declared type split into its base type (trimmed, before the first "(") and its length
// (the text between the first "(" and the first ")", untrimmed; empty without both).
struct DeclaredType {
    QString base;
    QString length;
};
DeclaredType splitDeclaredType(const QString &type);

// The A_INC mark of an integer primary-key field: "1" when the field's own PRIMARY KEY clause
// says AUTOINCREMENT, "-1" when it does not, "" when the definition has no such field. The
// field is found by name however the definition quotes it ([Id], "id", `id` or bare).
QString autoincrementMark(const TableDefinition &definition, const QString &field);

// A name as a question shows it: quoted as an identifier where it is empty or begins or ends
// with a blank, so that what the name holds is seen; as it is otherwise.
QString visibleName(const QString &name);

// The only column types a STRICT table takes, as its type popup offers them.
QStringList strictTypeNames();

// The three-line description of a foreign key (lines joined by carriage returns).
QString foreignKeyDescription(const QString &table, const QString &to, const QString &onUpdate,
                              const QString &onDelete);

// One row of the index list taken from a stored CREATE INDEX statement. `valid` is false when
// the statement holds no "INDEX" (the index then gets no row).
struct IndexStatement {
    bool valid = false;
    QString columns;
    QString order;  // "Asc" or "Desc"
    QString unique; // "Yes" or "No"
};
IndexStatement parseIndexStatement(const QString &sql);

// The default a field gets when Not Null is ticked while it has none; `changes` is false when
// its type gives no default (the type table's NOT NULL group of the whole type name).
struct NotNullDefault {
    bool changes = false;
    QString value;
};
NotNullDefault notNullDefault(const QString &type);

// The name of a duplicated field: name + "Copy", or the "Copy<n>" marker counted up by one.
QString duplicateFieldName(const QString &name);

// A stored CREATE TABLE statement laid out for reading: a line break after every comma and
// after the first "(", doubled line breaks made single.
QString layoutCreateStatement(const QString &sql);

// SQLite's reserved words as the viewer shows them (ReservedWords.cpp) and their caption.
QString reservedWordsText();
QString reservedWordsCaption();

} // namespace StructureText

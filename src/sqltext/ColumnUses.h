#pragma once
// What in a table's own CREATE TABLE text uses one of its columns: the table constraints that
// name it (PRIMARY KEY, UNIQUE, CHECK, FOREIGN KEY), the CHECK clauses of other columns that
// read it, and the generated columns computed from it (directly or through another generated
// column). SQLite's own DROP COLUMN refuses to drop such a column, since removing or narrowing
// those clauses would quietly change the table's rules; a rebuild refuses it the same way.
// Names are read as SQLite reads them: quotes undone, comments and string literals left out.
#include "sqltext/CreateTableParser.h"

#include <optional>

class ColumnUses {
public:
    // One entry per use, worded for the user: "named by CONSTRAINT uq UNIQUE (p, q)", "named by
    // the CHECK of the field q: CHECK (q > p)", "used by the generated field total".
    static QStringList of(const TableDefinition &definition, const QString &column);

    // Why SQLite cannot drop `column` of `table` at all, worded for the user with what to do
    // instead; empty when nothing holds it back so. It cannot drop the table's last stored
    // column, a key column of a WITHOUT ROWID table (its rows are kept by that key), or a column
    // a generated column is computed from.
    static QString dropRefusal(const TableDefinition &definition, const QString &table, const QString &column);

    // The body without `column` and without everything that uses it: the table a drop would
    // leave if nothing held it back. Null when the table has no such column or only that one.
    static std::optional<QString> bodyWithout(const TableDefinition &definition, const QString &column);
};

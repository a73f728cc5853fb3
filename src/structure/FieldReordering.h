#pragma once
// New table bodies for the Structure page's field drop and field reorder, composed from the
// table's parsed CREATE TABLE text. Columns are found by name, never by their place in the
// text; every definition and constraint keeps its own text.
#include "sqltext/CreateTableParser.h"

#include <optional>

class FieldReordering {
public:
    // The body without the column `field` and what uses it (sqltext/ColumnUses.h): a drop of a
    // field that a constraint or a generated field uses is refused by the rebuild, naming them,
    // so no clause is ever narrowed. Null when the table has no such column or it is the only one.
    static std::optional<QString> withoutField(const TableDefinition &definition, const QString &field);

    // The body with the columns in `order` (every column's name once, any letter case); the
    // table constraints follow in their own order. Null when `order` does not name exactly the
    // table's columns.
    static std::optional<QString> inOrder(const TableDefinition &definition, const QStringList &order);
};

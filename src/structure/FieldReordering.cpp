#include "structure/FieldReordering.h"

#include "sqltext/ColumnUses.h"

#include <utility>

std::optional<QString> FieldReordering::withoutField(const TableDefinition &definition, const QString &field)
{
    return ColumnUses::bodyWithout(definition, field);
}

std::optional<QString> FieldReordering::inOrder(const TableDefinition &definition, const QStringList &order)
{
    if (order.size() != definition.columnNames().size())
        return std::nullopt;
    TableDefinition result = definition;
    result.items.clear();
    for (const QString &name : order) {
        const int index = definition.columnIndex(name);
        if (index < 0)
            return std::nullopt;
        result.items.push_back(definition.items[size_t(index)]);
    }
    for (const TableDefinitionItem &item : definition.items)
        if (item.isConstraint)
            result.items.push_back(item);
    // The blanks and line breaks belong to the places in the list, not to the moved definitions.
    for (size_t i = 0; i < result.items.size(); ++i) {
        result.items[i].leading = definition.items[i].leading;
        result.items[i].trailing = definition.items[i].trailing;
    }
    QStringList lower;
    for (const QString &name : order)
        lower << name.toLower();
    lower.removeDuplicates();
    if (lower.size() != order.size()) // a name given twice
        return std::nullopt;
    return result.body();
}

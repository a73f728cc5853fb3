#include "structure/FieldReordering.h"

#include "sqltext/ColumnUses.h"

#include <QtCore/QSet>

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
    // A name given twice, as SQLite compares names (ASCII letters without case, every other
    // character and every byte kept from a stored name as it is).
    QSet<QString> keys;
    for (const QString &name : order) {
        QString key = name;
        for (QChar &c : key)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + 32);
        keys.insert(key);
    }
    if (keys.size() != order.size())
        return std::nullopt;
    return result.body();
}

#include "structure/FieldReordering.h"

#include <utility>

namespace {

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The constraint's kind (PRIMARY, UNIQUE, CHECK, FOREIGN), after any "CONSTRAINT name".
QString constraintKind(const QString &text)
{
    const QStringList words = CreateTableParser::identifiers(text);
    const qsizetype at = !words.isEmpty() && sameName(words[0], QStringLiteral("CONSTRAINT")) ? 2 : 0;
    return at < words.size() ? words[at].toUpper() : QString();
}

// The names a FOREIGN KEY clause takes from this table: those before REFERENCES.
QStringList localForeignKeyColumns(const QString &text)
{
    QStringList names;
    for (const QString &word : CreateTableParser::identifiers(text)) {
        if (sameName(word, QStringLiteral("REFERENCES")))
            break;
        names << word;
    }
    return names;
}

// A PRIMARY KEY or UNIQUE clause without `field` in its column list; empty when no column
// is left, the clause itself when it does not list the field.
QString keyClauseWithout(const TableDefinitionItem &item, const QString &field)
{
    const std::optional<TableDefinition> clause = CreateTableParser::parse(item.text);
    if (!clause)
        return item.text;
    QStringList kept;
    for (const TableDefinitionItem &column : clause->items)
        if (!sameName(column.columnName, field))
            kept << column.text;
    if (kept.isEmpty())
        return {};
    return clause->head + u'(' + kept.join(u',') + u')' + clause->tail;
}

// The constraint as it stands once `field` is gone; empty when it goes too.
QString constraintWithout(const TableDefinitionItem &item, const QString &field)
{
    const QString kind = constraintKind(item.text);
    if (kind == QStringLiteral("PRIMARY") || kind == QStringLiteral("UNIQUE"))
        return keyClauseWithout(item, field);
    const QStringList named = kind == QStringLiteral("FOREIGN") ? localForeignKeyColumns(item.text)
                                                                : CreateTableParser::identifiers(item.text);
    return named.contains(field, Qt::CaseInsensitive) ? QString() : item.text;
}

} // namespace

std::optional<QString> FieldReordering::withoutField(const TableDefinition &definition, const QString &field)
{
    if (definition.columnIndex(field) < 0 || definition.columnNames().size() < 2)
        return std::nullopt;
    TableDefinition result = definition;
    result.items.clear();
    // The next item kept takes the blanks before a removed one, so "(a, b)" loses "a, " whole.
    std::optional<QString> leading;
    for (const TableDefinitionItem &item : definition.items) {
        TableDefinitionItem kept = item;
        if (item.isConstraint)
            kept.text = constraintWithout(item, field);
        else if (sameName(item.columnName, field))
            kept.text.clear();
        if (kept.text.isEmpty()) {
            leading = leading.value_or(item.leading);
            continue;
        }
        if (leading)
            kept.leading = *std::exchange(leading, std::nullopt);
        result.items.push_back(kept);
    }
    return result.body();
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

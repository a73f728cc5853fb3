#include "triggers/ForeignKeyDefinition.h"

#include "platform/SqlText.h"
#include "sqltext/CreateTableParser.h"

using platform::quoteIdentifier;

QString ForeignKeyDefinition::clauseText(const ForeignKeyClause &clause)
{
    QString text = QStringLiteral(" CONSTRAINT ") + quoteIdentifier(clause.constraintName) +
                   QStringLiteral(" REFERENCES ") + quoteIdentifier(clause.primaryTable) + u'(' +
                   quoteIdentifier(clause.primaryField) + u')';
    if (clause.cascade)
        text += QStringLiteral(" ON DELETE CASCADE");
    return text;
}

QString ForeignKeyDefinition::withReference(const QString &createTable, const QString &column,
                                            const ForeignKeyClause &clause)
{
    std::optional<TableDefinition> definition = CreateTableParser::parse(createTable);
    if (!definition)
        return {};
    const int index = definition->columnIndex(column);
    if (index < 0)
        return {};
    TableDefinitionItem &item = definition->items[size_t(index)];
    // A trailing "--" comment would swallow the clause: a line break ends it first.
    if (item.endsInLineComment)
        item.text += u'\n';
    item.text += clauseText(clause);
    item.endsInLineComment = false;
    return definition->body();
}

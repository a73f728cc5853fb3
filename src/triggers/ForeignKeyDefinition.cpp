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

namespace {
// The words of a clause after any "CONSTRAINT name", comments left out.
QStringList clauseWords(const QString &clause)
{
    QStringList words = CreateTableParser::identifiers(clause);
    if (!words.isEmpty() && words.first().compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0)
        words = words.mid(2);
    return words;
}

bool isWord(const QStringList &words, qsizetype at, const char *word)
{
    return at < words.size() && words[at].compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
} // namespace

QString ForeignKeyDefinition::existingReference(const QString &createTable, const QString &column)
{
    const std::optional<TableDefinition> definition = CreateTableParser::parse(createTable);
    if (!definition)
        return {};
    if (const int index = definition->columnIndex(column); index >= 0)
        for (const QString &clause : CreateTableParser::columnClauses(definition->items[size_t(index)].text))
            if (isWord(clauseWords(clause), 0, "REFERENCES"))
                return clause;
    for (const TableDefinitionItem &item : definition->items) {
        const QStringList words = clauseWords(item.text);
        if (!item.isConstraint || !isWord(words, 0, "FOREIGN"))
            continue;
        for (qsizetype at = 2; at < words.size() && !isWord(words, at, "REFERENCES"); ++at)
            if (words[at].compare(column, Qt::CaseInsensitive) == 0)
                return CreateTableParser::withoutComments(item.text).simplified();
    }
    return {};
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

/*
 * Searches and rewrites the text of a stored CREATE TABLE statement. Each lookup or edit parses
 * the text afresh, works on the items of that copy and hands back a result, so no state is kept
 * between calls. withReference appends what clauseText builds, and toolClauseStart recognizes the
 * same shape at the end of a column, for toolReferences as well as withoutToolReferences. The two
 * edits answer an unreadable text or an unsuitable column with an empty string, so a caller has to
 * test for that before using the body.
 */
#include "triggers/ForeignKeyDefinition.h"

#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "sqltext/CreateTableParser.h"

#include <algorithm>

using platform::quoteIdentifier;

// The leading blank and the order of the words are what toolClauseStart looks for, so a change of
// form here needs the same change there. Any constraint name is accepted, but only one that starts
// with fk_ and ends with _id is recognized again later.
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
    // CONSTRAINT and its name are two words, so mid(2) puts the kind of clause first: CONSTRAINT
    // c1 REFERENCES p(id) becomes REFERENCES, p, id.
    if (!words.isEmpty() && words.first().compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0)
        words = words.mid(2);
    return words;
}

bool isWord(const QStringList &words, qsizetype at, const char *word)
{
    // The bounds test comes first, so a clause with too few words is simply no match.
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
        // Words 0 and 1 are FOREIGN and KEY, and the search ends at REFERENCES so that a parent
        // column of the same name does not count. In FOREIGN KEY (a, b) REFERENCES p(c) only a and
        // b are compared.
        for (qsizetype at = 2; at < words.size() && !isWord(words, at, "REFERENCES"); ++at)
            if (platform::sameName(words[at], column))
                return CreateTableParser::withoutComments(item.text).simplified();
    }
    return {};
}

namespace {
// Where the tool's clause starts in a column definition (at the blank clauseText begins with),
// or -1: the last clause reads CONSTRAINT fk_<table>_id REFERENCES table(field), perhaps with
// ON DELETE CASCADE, and nothing follows it. `primaryTable` receives the table it refers to.
qsizetype toolClauseStart(const QString &definition, QString &primaryTable)
{
    const std::vector<CreateTableParser::Span> spans = CreateTableParser::columnClauseSpans(definition);
    // The clause has to run to the very end of the definition, because a cut at its start takes
    // off everything behind it as well. The test of begin keeps the look at the character before
    // it in range.
    if (spans.empty() || spans.back().end != definition.size() || spans.back().begin < 1 ||
        definition[spans.back().begin - 1] != u' ')
        return -1;
    const QString clause = definition.mid(spans.back().begin);
    const QStringList words = CreateTableParser::identifiers(clause);
    const bool cascade = words.size() == 8 && isWord(words, 5, "ON") && isWord(words, 6, "DELETE") &&
                         isWord(words, 7, "CASCADE");
    // CONSTRAINT fk_p_id REFERENCES p(id) counts five words, and ON DELETE CASCADE makes eight. ON
    // UPDATE CASCADE makes eight too but fails on the word after ON. A comment inside the clause
    // also rules it out, since the cut would lose it.
    if ((words.size() != 5 && !cascade) || !isWord(words, 0, "CONSTRAINT") || !isWord(words, 2, "REFERENCES") ||
        !words[1].startsWith(QLatin1String("fk_"), Qt::CaseInsensitive) ||
        !words[1].endsWith(QLatin1String("_id"), Qt::CaseInsensitive) ||
        CreateTableParser::withoutComments(clause) != clause)
        return -1;
    primaryTable = words[3];
    // One before the clause, so that the cut takes the blank from clauseText too.
    return spans.back().begin - 1;
}
} // namespace

std::vector<ToolReference> ForeignKeyDefinition::toolReferences(const QString &createTable)
{
    std::vector<ToolReference> references;
    const std::optional<TableDefinition> definition = CreateTableParser::parse(createTable);
    if (!definition)
        return references;
    for (const TableDefinitionItem &item : definition->items) {
        QString primaryTable;
        if (!item.isConstraint && toolClauseStart(item.text, primaryTable) >= 0)
            references.push_back({item.columnName, primaryTable});
    }
    return references;
}

QString ForeignKeyDefinition::withoutToolReferences(const QString &createTable, const QStringList &columns)
{
    std::optional<TableDefinition> definition = CreateTableParser::parse(createTable);
    if (!definition)
        return {};
    // A single column without the tool's clause rejects the whole request, so the caller gets no
    // body with just some of the references removed.
    for (const QString &column : columns) {
        const auto item = std::find_if(definition->items.begin(), definition->items.end(), [&](const auto &it) {
            return !it.isConstraint && platform::sameName(it.columnName, column);
        });
        QString primaryTable;
        const qsizetype start = item == definition->items.end() ? -1 : toolClauseStart(item->text, primaryTable);
        if (start < 0)
            return {};
        item->text.truncate(start);
        // The line break the tool wrote to end a "--" comment goes with the clause.
        item->endsInLineComment = item->text.endsWith(u'\n');
        // The flag now stands for the line break, which is the state withReference started from.
        if (item->endsInLineComment)
            item->text.chop(1);
    }
    return definition->body();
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
    // The text now ends in the clause and no longer in the comment.
    item.endsInLineComment = false;
    return definition->body();
}

#include "sqltext/ColumnUses.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <utility>

namespace {

// A name as SQLite compares it: ASCII letters without case, every other character as it is.
QString nameKey(const QString &name)
{
    QString key = name;
    for (QChar &c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return key;
}

bool sameName(const QString &a, const QString &b) { return nameKey(a) == nameKey(b); }

using NameSet = QSet<QString>; // of nameKey()s, so that each look-up takes constant time

bool namesAny(const QStringList &words, const NameSet &columns)
{
    for (const QString &word : words)
        if (columns.contains(nameKey(word)))
            return true;
    return false;
}

// The clause's kind (PRIMARY, UNIQUE, CHECK, FOREIGN, GENERATED, AS...), after any
// "CONSTRAINT name".
QString clauseKind(const QString &clause)
{
    const QStringList words = CreateTableParser::identifiers(clause);
    const qsizetype at = !words.isEmpty() && sameName(words[0], QStringLiteral("CONSTRAINT")) ? 2 : 0;
    return at < words.size() ? words[at].toUpper() : QString();
}

// The names a clause reads: those from its first parenthesis on (a constraint's own name stands
// before it); of a FOREIGN KEY clause only the table's own columns, before REFERENCES.
QStringList namesRead(const QString &clause)
{
    const QString code = CreateTableParser::withoutComments(clause);
    const qsizetype open = code.indexOf(u'(');
    if (open < 0)
        return {};
    QStringList words = CreateTableParser::identifiers(code.mid(open));
    if (clauseKind(code) == QStringLiteral("FOREIGN")) {
        for (qsizetype i = 0; i < words.size(); ++i)
            if (sameName(words[i], QStringLiteral("REFERENCES"))) {
                words = words.mid(0, i);
                break;
            }
    }
    return words;
}

bool isGenerated(const QString &clause)
{
    const QString kind = clauseKind(clause);
    return kind == QStringLiteral("GENERATED") || kind == QStringLiteral("AS");
}

// The generated expression of a column definition; empty for a stored column.
QString generatedClause(const QString &columnDefinition)
{
    for (const QString &clause : CreateTableParser::columnClauses(columnDefinition))
        if (isGenerated(clause))
            return clause;
    return {};
}

// The column and every generated column computed from it, however many steps away. Each
// generated column's expression is read once, into the columns that read each name, and the
// chain is walked from the column along them: linear in the table's text, however long the
// chain and in whatever order its columns stand.
NameSet goneColumns(const TableDefinition &definition, const QString &column)
{
    QHash<QString, QStringList> readers;
    for (const TableDefinitionItem &item : definition.items) {
        const QString generated = item.isConstraint ? QString() : generatedClause(item.text);
        if (!generated.isEmpty())
            for (const QString &name : namesRead(generated))
                readers[nameKey(name)] << item.columnName;
    }
    NameSet gone{nameKey(column)};
    QStringList pending{column};
    while (!pending.isEmpty()) {
        const QString name = pending.takeLast();
        for (const QString &reader : readers.value(nameKey(name)))
            if (!gone.contains(nameKey(reader))) {
                gone.insert(nameKey(reader));
                pending << reader;
            }
    }
    return gone;
}

// The CHECK clauses of a column definition that read any of `gone`, as written.
QStringList checksReading(const QString &columnDefinition, const NameSet &gone)
{
    QStringList checks;
    for (const QString &clause : CreateTableParser::columnClauses(columnDefinition))
        if (clauseKind(clause) == QStringLiteral("CHECK") && namesAny(namesRead(clause), gone))
            checks << clause;
    return checks;
}

// The column definition without those CHECK clauses (and the blanks before each).
QString withoutChecksReading(QString columnDefinition, const NameSet &gone)
{
    const std::vector<CreateTableParser::Span> spans = CreateTableParser::columnClauseSpans(columnDefinition);
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        const QString clause = columnDefinition.mid(span->begin, span->end - span->begin);
        if (clauseKind(clause) != QStringLiteral("CHECK") || !namesAny(namesRead(clause), gone))
            continue;
        qsizetype begin = span->begin;
        while (begin > 0 && columnDefinition[begin - 1].isSpace())
            --begin;
        columnDefinition.remove(begin, span->end - begin);
    }
    return columnDefinition;
}

} // namespace

QStringList ColumnUses::of(const TableDefinition &definition, const QString &column)
{
    if (definition.columnIndex(column) < 0)
        return {};
    const NameSet gone = goneColumns(definition, column);
    QStringList uses;
    for (const TableDefinitionItem &item : definition.items) {
        if (item.isConstraint) {
            if (namesAny(namesRead(item.text), gone))
                uses << QStringLiteral("named by ") + CreateTableParser::withoutComments(item.text).simplified();
        } else if (gone.contains(nameKey(item.columnName))) {
            if (!sameName(item.columnName, column))
                uses << QStringLiteral("used by the generated field ") + item.columnName;
        } else {
            for (const QString &check : checksReading(item.text, gone))
                uses << QStringLiteral("named by the CHECK of the field ") + item.columnName + QStringLiteral(": ") +
                            CreateTableParser::withoutComments(check).simplified();
        }
    }
    return uses;
}

namespace {
// The columns a WITHOUT ROWID table's key is made of: an inline PRIMARY KEY or the names of a
// PRIMARY KEY table clause.
NameSet keyColumns(const TableDefinition &definition)
{
    NameSet keys;
    for (const TableDefinitionItem &item : definition.items)
        if (item.isConstraint) {
            if (clauseKind(item.text) == QStringLiteral("PRIMARY"))
                for (const QString &name : namesRead(item.text))
                    keys.insert(nameKey(name));
        } else
            for (const QString &clause : CreateTableParser::columnClauses(item.text))
                if (clauseKind(clause) == QStringLiteral("PRIMARY"))
                    keys.insert(nameKey(item.columnName));
    return keys;
}
} // namespace

QString ColumnUses::dropRefusal(const TableDefinition &definition, const QString &table, const QString &column)
{
    const int at = definition.columnIndex(column);
    if (at < 0)
        return {};
    const QString subject = QStringLiteral("The field ") + column + QStringLiteral(" cannot be removed: ");
    if (definition.withoutRowid() && keyColumns(definition).contains(nameKey(column)))
        return subject + QStringLiteral("it is part of the primary key of the table ") + table +
               QStringLiteral(", which is a WITHOUT ROWID table and keeps its rows by that key.  Make a new table "
                              "with another key and copy the rows into it instead.");
    const QLatin1String generatedUse("used by the generated field ");
    QStringList generated;
    for (const QString &use : of(definition, column))
        if (use.startsWith(generatedUse))
            generated << use.mid(generatedUse.size());
    if (!generated.isEmpty())
        return subject +
               (generated.size() == 1 ? QStringLiteral("the generated field ") + generated.first() +
                                            QStringLiteral(" is computed from it")
                                      : QStringLiteral("the generated fields ") + generated.join(QStringLiteral(", ")) +
                                            QStringLiteral(" are computed from it")) +
               QStringLiteral(".  Change or drop the generated field first.");
    const bool stored = generatedClause(definition.items[size_t(at)].text).isEmpty();
    qsizetype storedColumns = 0;
    for (const TableDefinitionItem &item : definition.items)
        storedColumns += !item.isConstraint && generatedClause(item.text).isEmpty();
    if (stored && storedColumns == 1)
        return subject + QStringLiteral("it is the last field of the table ") + table +
               QStringLiteral(" that holds values of its own (the others are generated).  Add a field first, or "
                              "delete the table instead.");
    return {};
}

std::optional<QString> ColumnUses::bodyWithout(const TableDefinition &definition, const QString &column)
{
    if (definition.columnIndex(column) < 0 || definition.columnNames().size() < 2)
        return std::nullopt;
    const NameSet gone = goneColumns(definition, column);
    TableDefinition result = definition;
    result.items.clear();
    // The next item kept takes the blanks before a removed one, so "(a, b)" loses "a, " whole.
    std::optional<QString> leading;
    for (const TableDefinitionItem &item : definition.items) {
        TableDefinitionItem kept = item;
        if (item.isConstraint ? namesAny(namesRead(item.text), gone) : gone.contains(nameKey(item.columnName)))
            kept.text.clear();
        else if (!item.isConstraint)
            kept.text = withoutChecksReading(item.text, gone);
        if (kept.text.isEmpty()) {
            leading = leading.value_or(item.leading);
            continue;
        }
        if (leading)
            kept.leading = *std::exchange(leading, std::nullopt);
        result.items.push_back(kept);
    }
    if (result.columnNames().isEmpty())
        return std::nullopt;
    return result.body();
}

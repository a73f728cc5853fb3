#include "structure/FieldRowCheck.h"

#include "platform/sqlite/FieldTypeTable.h"
#include "platform/text/SqlText.h"
#include "platform/text/SqlTokens.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace {
constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

bool isOneOf(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

qsizetype afterLastColumn(const std::vector<TableDefinitionItem> &items)
{
    qsizetype position = 0;
    for (qsizetype i = 0; i < qsizetype(items.size()); ++i)
        if (!items[size_t(i)].isConstraint)
            position = i + 1;
    return position;
}

// The columns a PRIMARY KEY clause names, in order (each entry's first name; ASC, DESC and
// COLLATE after it are not columns).
QStringList keyClauseColumns(const TableDefinitionItem &clause)
{
    const QString code = CreateTableParser::withoutComments(clause.text);
    const qsizetype open = code.indexOf(u'(');
    const qsizetype close = code.lastIndexOf(u')');
    if (open < 0 || close < open)
        return {};
    QStringList columns;
    for (const QString &entry : CreateTableParser::splitTopLevel(code.mid(open + 1, close - open - 1)))
        if (const QStringList names = CreateTableParser::identifiers(entry); !names.isEmpty())
            columns << names.first();
    return columns;
}

bool sameNames(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// True when `text` is one expression in parentheses: its first "(" closes at its last character.
bool isParenthesised(const QString &text)
{
    if (!text.startsWith(u'(') || !text.endsWith(u')'))
        return false;
    const std::optional<TableDefinition> group = CreateTableParser::parse(text);
    return group && group->head.isEmpty() && group->tail.isEmpty();
}

bool clauseStartsWith(const QString &clause, const char *word)
{
    QStringList words = CreateTableParser::identifiers(clause);
    if (words.size() >= 2 && words[0].compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0)
        words = words.mid(2);
    return !words.isEmpty() && words[0].compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The clauses of a column's definition that the field grid neither shows nor writes (COLLATE,
// CHECK, UNIQUE, REFERENCES, a generated value), so that a changed field keeps them as written.
QString clausesTheGridDoesNotWrite(const QString &columnDefinition)
{
    QString text;
    for (const QString &clause : CreateTableParser::columnClauses(columnDefinition))
        for (const char *word : {"COLLATE", "CHECK", "UNIQUE", "REFERENCES", "GENERATED", "AS"})
            if (clauseStartsWith(clause, word)) {
                text += u' ' + clause;
                break;
            }
    return text;
}

// A table's key clause, its constraint name (quoted or bare) and any comment before it passed by.
bool isPrimaryKeyClause(const TableDefinitionItem &item)
{
    return item.isConstraint && clauseStartsWith(item.text, "PRIMARY");
}

// One text change of a column definition: [begin, end) replaced by `text`.
struct Edit {
    qsizetype begin;
    qsizetype end;
    QString text;
};

// Removes the clause [begin, end) together with the blanks before it.
Edit removal(const QString &definition, CreateTableParser::Span span)
{
    qsizetype begin = span.begin;
    while (begin > 0 && definition[begin - 1].isSpace())
        --begin;
    return {begin, span.end, {}};
}

// The place where a new clause is appended: after the last clause, the type or the name.
qsizetype appendPoint(const QString &definition)
{
    const std::vector<CreateTableParser::Span> clauses = CreateTableParser::columnClauseSpans(definition);
    if (!clauses.empty())
        return clauses.back().end;
    return CreateTableParser::columnTypeSpan(definition).end;
}

// The inline key clause of a column definition (PRIMARY KEY with its order, conflict clause and
// AUTOINCREMENT, and the constraint name before it), found as SQLite reads the text: key words
// inside a default's quotes or a comment are no key.
std::optional<CreateTableParser::Span> inlineKeySpan(const QString &definition)
{
    for (const CreateTableParser::Span &span : CreateTableParser::columnClauseSpans(definition))
        if (clauseStartsWith(definition.mid(span.begin, span.end - span.begin), "PRIMARY"))
            return span;
    return std::nullopt;
}

// A column definition without its inline key clause.
QString withoutInlineKey(const QString &text)
{
    const std::optional<CreateTableParser::Span> key = inlineKeySpan(text);
    if (!key)
        return text;
    const Edit edit = removal(text, *key);
    return QString(text).remove(edit.begin, edit.end - edit.begin);
}

// A column definition with " PRIMARY KEY" after its last clause, before any trailing comment.
QString withInlineKey(const QString &text)
{
    if (inlineKeySpan(text))
        return text;
    return QString(text).insert(appendPoint(text), QStringLiteral(" PRIMARY KEY"));
}

// True when the definition's last piece is a "--" comment, which runs to the line's end.
bool endsInLineComment(const QString &text)
{
    const std::vector<SqlTokens::Token> pieces = SqlTokens::piecesOf(SqlTokens::trimmed(text));
    return !pieces.empty() && SqlTokens::isLineComment(SqlTokens::trimmed(text), pieces.back());
}

// Makes the key of `items` what the grid says, where the grid's keys differ from one inline key.
// A PRIMARY KEY clause that already names the grid's keys stays as written (its name included).
void applyGridKeys(std::vector<TableDefinitionItem> &items, const QStringList &gridKeys)
{
    const auto keyClause = std::find_if(items.begin(), items.end(), isPrimaryKeyClause);
    if (keyClause != items.end() && sameNames(keyClauseColumns(*keyClause), gridKeys)) {
        for (TableDefinitionItem &item : items)
            if (!item.isConstraint)
                item.text = withoutInlineKey(item.text);
        return;
    }
    const bool hadKeyClause = keyClause != items.end();
    if (gridKeys.size() <= 1 && !hadKeyClause)
        return;
    // A new clause takes the old one's place and line; without one it follows the last column.
    const std::optional<TableDefinitionItem> oldClause = hadKeyClause ? std::optional<TableDefinitionItem>(*keyClause)
                                                                      : std::nullopt;
    const qsizetype oldAt = hadKeyClause ? qsizetype(keyClause - items.begin()) : -1;
    std::erase_if(items, isPrimaryKeyClause);
    if (gridKeys.size() > 1) {
        QStringList quoted;
        for (const QString &key : gridKeys)
            quoted << platform::quoteIdentifier(key);
        for (TableDefinitionItem &item : items)
            if (!item.isConstraint)
                item.text = withoutInlineKey(item.text);
        TableDefinitionItem clause;
        clause.text = QStringLiteral("PRIMARY KEY(") + quoted.join(u',') + u')';
        clause.isConstraint = true;
        const qsizetype at = oldClause ? oldAt : afterLastColumn(items);
        if (oldClause) {
            clause.leading = oldClause->leading;
            clause.trailing = oldClause->trailing;
        } else {
            clause.leading = at > 0 ? items[size_t(at - 1)].leading : QString();
        }
        items.insert(items.begin() + at, clause);
        return;
    }
    for (TableDefinitionItem &item : items)
        if (!item.isConstraint && gridKeys.size() == 1 &&
            item.columnName.compare(gridKeys.first(), Qt::CaseInsensitive) == 0) {
            item.text = withInlineKey(item.text);
            item.endsInLineComment = endsInLineComment(item.text);
        }
}
bool typeUnchanged(const QString &writtenType, const FieldRowCells &row)
{
    const qsizetype open = writtenType.indexOf(u'(');
    const qsizetype close = writtenType.indexOf(u')');
    const QString base = (open < 0 ? writtenType : writtenType.left(open)).simplified();
    const QString length = open >= 0 && close > open ? writtenType.mid(open + 1, close - open - 1) : QString();
    return row.type.simplified().compare(base, Qt::CaseInsensitive) == 0 &&
           QString(row.length).remove(u' ') == QString(length).remove(u' ');
}

// The type the row asks for in place of `writtenType`. A length the grid kept from the old type
// (its cell as the old type wrote it) does not follow a change to TEXT, whose length nobody
// writes: "VARCHAR(20)" chosen as TEXT is TEXT, not TEXT(20). A length typed anew stays.
QString retypedText(const QString &writtenType, const FieldRowCells &row)
{
    const qsizetype open = writtenType.indexOf(u'(');
    const qsizetype close = writtenType.indexOf(u')');
    const QString oldLength = open >= 0 && close > open ? writtenType.mid(open + 1, close - open - 1) : QString();
    const bool lengthKept = QString(row.length).remove(u' ') == QString(oldLength).remove(u' ');
    if (lengthKept && row.type.trimmed().compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0)
        return row.type.trimmed();
    return row.type.trimmed() + FieldRowCheck::lengthText(row, FieldRowCheck::Path::Change);
}

// The inline key clause with AUTOINCREMENT as the row says.
QString keyClauseWithAutoincrement(const QString &clause, bool autoincrement)
{
    static const QRegularExpression word(QStringLiteral(R"(\s+AUTOINCREMENT\b)"), kCaseless);
    const bool has = word.match(clause).hasMatch();
    if (has == autoincrement)
        return clause;
    return autoincrement ? clause + QStringLiteral(" AUTOINCREMENT") : QString(clause).remove(word);
}
} // namespace

std::optional<QString> FieldRowCheck::writtenDefault(const QString &columnDefinition)
{
    for (const QString &clause : CreateTableParser::columnClauses(columnDefinition))
        if (clauseStartsWith(clause, "DEFAULT")) {
            const qsizetype at = clause.indexOf(QStringLiteral("DEFAULT"), 0, Qt::CaseInsensitive);
            return clause.mid(at + 7).trimmed();
        }
    return std::nullopt;
}

QString FieldRowCheck::changedDefinition(const QString &text, const FieldRowCells &row, bool keyElsewhere)
{
    std::vector<Edit> edits;
    std::optional<CreateTableParser::Span> notNull, defaultClause, keyClause;
    for (const CreateTableParser::Span &span : CreateTableParser::columnClauseSpans(text)) {
        const QString clause = text.mid(span.begin, span.end - span.begin);
        if (clauseStartsWith(clause, "NOT"))
            notNull = span;
        else if (clauseStartsWith(clause, "DEFAULT"))
            defaultClause = span;
        else if (clauseStartsWith(clause, "PRIMARY"))
            keyClause = span;
    }
    QString appended;
    // Key: inline where the grid has one key and this field is it.
    const bool wantsKey = row.prim == QStringLiteral("1") && !keyElsewhere;
    const bool autoincrement = wantsKey && autoincrementSet(row, Path::Change);
    if (keyClause && !wantsKey)
        edits.push_back(removal(text, *keyClause));
    else if (keyClause) {
        const QString clause = text.mid(keyClause->begin, keyClause->end - keyClause->begin);
        edits.push_back({keyClause->begin, keyClause->end, keyClauseWithAutoincrement(clause, autoincrement)});
    } else if (wantsKey)
        appended += autoincrement ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
    // Not Null.
    const bool wantsNotNull = row.notnull == QStringLiteral("1");
    if (notNull && !wantsNotNull)
        edits.push_back(removal(text, *notNull));
    else if (!notNull && wantsNotNull)
        appended += QStringLiteral(" NOT NULL");
    // Default: the cell shows it as written, so an unchanged cell keeps it byte for byte.
    const QString cell = row.defaultvalue.trimmed();
    const std::optional<QString> written = writtenDefault(text);
    // A generated column's cell shows its GENERATED clause, which the grid does not change.
    bool generatedShown = false;
    for (const CreateTableParser::Span &span : CreateTableParser::columnClauseSpans(text)) {
        const QString clause = text.mid(span.begin, span.end - span.begin);
        generatedShown |= (clauseStartsWith(clause, "GENERATED") || clauseStartsWith(clause, "AS")) && clause == cell;
    }
    const bool noneWanted = generatedShown || cell.isEmpty() ||
                            cell.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0;
    if (written ? cell != *written : !noneWanted) {
        const QString value = defaultExpression(row.defaultvalue);
        if (defaultClause && value.isEmpty())
            edits.push_back(removal(text, *defaultClause));
        else if (defaultClause)
            edits.push_back({defaultClause->begin, defaultClause->end, QStringLiteral("DEFAULT ") + value});
        else
            appended += QStringLiteral(" DEFAULT ") + value;
    }
    if (!appended.isEmpty()) {
        const qsizetype at = appendPoint(text);
        edits.push_back({at, at, appended});
    }
    // Type and name, at the front.
    const CreateTableParser::Span type = CreateTableParser::columnTypeSpan(text);
    if (!typeUnchanged(text.mid(type.begin, type.end - type.begin), row)) {
        const QString newType = retypedText(text.mid(type.begin, type.end - type.begin), row);
        edits.push_back({type.begin, type.end, type.begin == type.end ? u' ' + newType : newType});
    }
    const CreateTableParser::Span name = CreateTableParser::columnNameSpan(text);
    const std::optional<TableDefinition> nameOnly = CreateTableParser::parse(QStringLiteral("x(") + text + u')');
    if (!nameOnly || nameOnly->items.empty() || nameOnly->items.front().columnName != row.name)
        edits.push_back({name.begin, name.end, platform::quoteIdentifier(row.name)});
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.begin > b.begin; });
    QString result = text;
    for (const Edit &edit : edits)
        result.replace(edit.begin, edit.end - edit.begin, edit.text);
    return result;
}

std::optional<QString> FieldRowCheck::bodyWithChangedField(const TableDefinition &table, const QString &column,
                                                           const FieldRowCells &row, const QStringList &gridKeys)
{
    const int at = table.columnIndex(column);
    if (at < 0)
        return std::nullopt;
    // The key as stored, with this column under its new name.
    QStringList storedKeys;
    for (const TableDefinitionItem &other : table.items)
        if (!other.isConstraint && inlineKeySpan(other.text))
            storedKeys << other.columnName;
    const auto keyClause = std::find_if(table.items.begin(), table.items.end(), isPrimaryKeyClause);
    if (keyClause != table.items.end())
        storedKeys = keyClauseColumns(*keyClause);
    for (QString &key : storedKeys)
        if (key.compare(column, Qt::CaseInsensitive) == 0)
            key = row.name;
    const bool keyUnchanged = sameNames(storedKeys, gridKeys);
    const bool clauseHoldsKey = keyClause != table.items.end() && keyUnchanged;
    TableDefinition result = table;
    TableDefinitionItem &item = result.items[size_t(at)];
    item.text = changedDefinition(item.text, row, gridKeys.size() > 1 || clauseHoldsKey);
    item.columnName = row.name;
    // Only a key the grid changed touches the other definitions.
    if (!keyUnchanged)
        applyGridKeys(result.items, gridKeys);
    return result.body();
}

QString FieldRowCheck::typeProblem(const QString &type)
{
    if (type.isEmpty())
        return QStringLiteral("You  must specify a field type.");
    // Words (UNSIGNED BIG INT), optionally with a size: the forms a column type takes.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*[A-Za-z_]\w*(\s+[A-Za-z_]\w*)*\s*(\(\s*[+-]?\d+(\s*,\s*[+-]?\d+)?\s*\))?\s*$)"));
    if (!form.match(type).hasMatch())
        return QStringLiteral("The field type ") + type +
               QStringLiteral(" is not a valid type: use a type name such as TEXT, INTEGER or VARCHAR.");
    return {};
}

bool FieldRowCheck::isPlainType(const QString &type, Path path)
{
    const platform::FieldTypeTable::FieldType *row = platform::FieldTypeTable::find(type);
    return row && (path == Path::Add ? row->plainOnAdd : row->plainOnChange);
}

QString FieldRowCheck::lengthText(const FieldRowCells &row, Path path)
{
    if (isPlainType(row.type, path) || row.type.contains(u'('))
        return {};
    static const QRegularExpression pair(QStringLiteral(R"(^\s*(\d+)\s*,\s*(\d+)\s*$)"));
    if (const QRegularExpressionMatch m = pair.match(row.length); m.hasMatch() && m.captured(1).toLongLong() != 0)
        return u'(' + m.captured(1) + u',' + m.captured(2) + u')';
    // The number the cell begins with; text that does not begin with one counts as 0.
    static const QRegularExpression leading(QStringLiteral(R"(^\s*\+?(\d+))"));
    const QRegularExpressionMatch m = leading.match(row.length);
    const qlonglong length = m.hasMatch() ? m.captured(1).toLongLong() : 0;
    return length > 0 ? u'(' + QString::number(length) + u')' : QString();
}

QString FieldRowCheck::defaultExpression(const QString &cell)
{
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return {};
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    static const QRegularExpression literal(QStringLiteral(R"(^'([^']|'')*'$)"));
    if (number.match(text).hasMatch() || literal.match(text).hasMatch() || isParenthesised(text) ||
        isOneOf(text, {"NULL", "CURRENT_TIME", "CURRENT_DATE", "CURRENT_TIMESTAMP", "TRUE", "FALSE"}))
        return text;
    return platform::quoteLiteral(cell);
}

bool FieldRowCheck::autoincrementSet(const FieldRowCells &row, Path path)
{
    return path == Path::Add ? row.ainc != QStringLiteral("0") : row.ainc == QStringLiteral("1");
}

bool FieldRowCheck::lacksNotNullDefault(const FieldRowCells &row)
{
    return row.notnull == QStringLiteral("1") &&
           (row.defaultvalue.isEmpty() || row.defaultvalue.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0);
}

QString FieldRowCheck::definition(const FieldRowCells &row, Path path, bool gridhasmultikeys)
{
    QString text = platform::quoteIdentifier(row.name) + u' ' + row.type.trimmed() + lengthText(row, path);
    if (row.notnull == QStringLiteral("1"))
        text += QStringLiteral(" NOT NULL");
    const bool autoincrement = autoincrementSet(row, path);
    // An autoincrement field is its table's key on the add path, whatever its Prim cell says.
    const bool key = !gridhasmultikeys && (row.prim == QStringLiteral("1") || (path == Path::Add && autoincrement));
    if (key)
        text += QStringLiteral(" PRIMARY KEY");
    if (autoincrement && !gridhasmultikeys)
        text += QStringLiteral(" AUTOINCREMENT");
    if (const QString value = defaultExpression(row.defaultvalue); !value.isEmpty())
        text += QStringLiteral(" DEFAULT ") + value;
    return text;
}

std::optional<QString> FieldRowCheck::bodyWithField(const TableDefinition &table, const QString &replacedColumn,
                                                    const QString &fielddefinition, const QString &fieldname,
                                                    const QStringList &gridKeys)
{
    TableDefinition result = table;
    TableDefinitionItem field;
    field.text = fielddefinition;
    field.columnName = fieldname;
    if (replacedColumn.isEmpty()) {
        const qsizetype at = afterLastColumn(result.items);
        field.leading = at > 0 ? result.items[size_t(at - 1)].leading : QString();
        if (field.leading.isEmpty())
            field.leading = QStringLiteral(" ");
        result.items.insert(result.items.begin() + at, field);
    } else {
        const int at = table.columnIndex(replacedColumn);
        if (at < 0)
            return std::nullopt;
        field.text += clausesTheGridDoesNotWrite(table.items[size_t(at)].text);
        field.leading = table.items[size_t(at)].leading;
        field.trailing = table.items[size_t(at)].trailing;
        result.items[size_t(at)] = field;
    }
    applyGridKeys(result.items, gridKeys);
    return result.body();
}

QString FieldRowCheck::newFieldName(const QStringList &existing)
{
    QString candidate = QStringLiteral("newfield");
    for (int counter = 1; existing.contains(candidate, Qt::CaseInsensitive); ++counter)
        candidate = QStringLiteral("newfield") + QString::number(counter);
    return candidate;
}

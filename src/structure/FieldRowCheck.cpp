#include "structure/FieldRowCheck.h"

#include "platform/SqlText.h"

#include <QtCore/QRegularExpression>

namespace {
constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

bool isOneOf(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isPrimaryKeyClause(const TableDefinitionItem &item)
{
    static const QRegularExpression clause(QStringLiteral(R"(^(CONSTRAINT\s+\S+\s+)?PRIMARY\s+KEY\b)"), kCaseless);
    return item.isConstraint && clause.match(item.text).hasMatch();
}

// A column definition without its inline key words.
QString withoutInlineKey(QString text)
{
    static const QRegularExpression key(
        QStringLiteral(R"(\s+PRIMARY\s+KEY(\s+(ASC|DESC))?(\s+ON\s+CONFLICT\s+\w+)?)"), kCaseless);
    static const QRegularExpression autoincrement(QStringLiteral(R"(\s+AUTOINCREMENT\b)"), kCaseless);
    return text.remove(key).remove(autoincrement);
}

// A column definition with " PRIMARY KEY" added before any trailing comment.
QString withInlineKey(const QString &text)
{
    static const QRegularExpression key(QStringLiteral(R"(\bPRIMARY\s+KEY\b)"), kCaseless);
    if (key.match(text).hasMatch())
        return text;
    qsizetype at = text.size();
    for (const QString &marker : {QStringLiteral("--"), QStringLiteral("/*")})
        if (const qsizetype found = text.indexOf(marker); found >= 0 && found < at)
            at = found;
    return text.left(at).trimmed() + QStringLiteral(" PRIMARY KEY") + (at < text.size() ? u' ' + text.mid(at) : QString());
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
    const qsizetype open = clause.text.indexOf(u'(');
    const qsizetype close = clause.text.lastIndexOf(u')');
    if (open < 0 || close < open)
        return {};
    QStringList columns;
    for (const QString &entry : CreateTableParser::splitTopLevel(clause.text.mid(open + 1, close - open - 1)))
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

// The clauses of a column's definition that the field grid neither shows nor writes (COLLATE,
// CHECK, UNIQUE, REFERENCES, a generated value), so that a changed field keeps them as written.
QString clausesTheGridDoesNotWrite(const QString &columnDefinition)
{
    static const QRegularExpression kept(
        QStringLiteral(R"(^(CONSTRAINT\s+\S+\s+)?(COLLATE|CHECK|UNIQUE|REFERENCES|GENERATED|AS)\b)"), kCaseless);
    QString text;
    for (const QString &clause : CreateTableParser::columnClauses(columnDefinition))
        if (kept.match(clause).hasMatch())
            text += u' ' + clause;
    return text;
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
        items.insert(items.begin() + afterLastColumn(items), clause);
        return;
    }
    for (TableDefinitionItem &item : items)
        if (!item.isConstraint && gridKeys.size() == 1
            && item.columnName.compare(gridKeys.first(), Qt::CaseInsensitive) == 0) {
            item.text = withInlineKey(item.text);
            item.endsInLineComment = item.text.contains(QStringLiteral("--"));
        }
}
} // namespace

QString FieldRowCheck::typeProblem(const QString &type)
{
    if (type.isEmpty())
        return QStringLiteral("You  must specify a field type.");
    // Words (UNSIGNED BIG INT), optionally with a size: the forms a column type takes.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*[A-Za-z_]\w*(\s+[A-Za-z_]\w*)*\s*(\(\s*[+-]?\d+(\s*,\s*[+-]?\d+)?\s*\))?\s*$)"));
    if (!form.match(type).hasMatch())
        return QStringLiteral("The field type ") + type
               + QStringLiteral(" is not a valid type: use a type name such as TEXT, INTEGER or VARCHAR.");
    return {};
}

bool FieldRowCheck::isPlainType(const QString &type, Path path)
{
    const QString plain = path == Path::Add
                              ? QStringLiteral("SmallintIntegerFloatDoubleDecimalNumericBinaryBlobBooleanDateTimestamp")
                              : QStringLiteral("SmallintIntegerRealFloatDoubleDecimalNumericBinaryBlobBooleanDateTimestamp");
    return plain.contains(type.trimmed(), Qt::CaseInsensitive);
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
    if (number.match(text).hasMatch() || literal.match(text).hasMatch()
        || isOneOf(text, {"NULL", "CURRENT_TIME", "CURRENT_DATE", "CURRENT_TIMESTAMP", "TRUE", "FALSE"}))
        return text;
    return platform::quoteLiteral(cell);
}

bool FieldRowCheck::autoincrementSet(const FieldRowCells &row, Path path)
{
    return path == Path::Add ? row.ainc != QStringLiteral("0") : row.ainc == QStringLiteral("1");
}

bool FieldRowCheck::lacksNotNullDefault(const FieldRowCells &row)
{
    return row.notnull == QStringLiteral("1")
           && (row.defaultvalue.isEmpty() || row.defaultvalue.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0);
}

QString FieldRowCheck::definition(const FieldRowCells &row, Path path, bool gridhasmultikeys)
{
    QString text = platform::quoteIdentifier(row.name) + u' ' + row.type.trimmed() + lengthText(row, path);
    if (row.notnull == QStringLiteral("1"))
        text += QStringLiteral(" NOT NULL");
    const bool autoincrement = autoincrementSet(row, path);
    // An autoincrement field is its table's key on the add path, whatever its Prim cell says.
    const bool key = !gridhasmultikeys
                     && (row.prim == QStringLiteral("1") || (path == Path::Add && autoincrement));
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
        result.items.insert(result.items.begin() + afterLastColumn(result.items), field);
    } else {
        const int at = table.columnIndex(replacedColumn);
        if (at < 0)
            return std::nullopt;
        field.text += clausesTheGridDoesNotWrite(table.items[size_t(at)].text);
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

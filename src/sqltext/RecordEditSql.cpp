#include "sqltext/RecordEditSql.h"

#include "platform/sqlite/RecordSet.h"
#include "sqltext/RowMatch.h"
#include "platform/text/SqlText.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <array>

namespace RecordEditSql {

namespace {

bool equalsIgnoringCase(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool isMethod(const QString &method, const char *word) { return equalsIgnoringCase(method, QString::fromLatin1(word)); }

// The separator the set-value operation puts between a new text and an old one; the grid and
// the table receive the same one.
QString separator(bool insertcr) { return insertcr ? QStringLiteral("\r\n") : QStringLiteral(" "); }

// The blank between the old text and a value joined to it, left out where the value brings its
// own at that side: a value " b" appended at the end gives "a b", not "a  b".
QString separatorFor(const QString &method, const QString &value, bool insertcr)
{
    if (insertcr)
        return separator(insertcr);
    const bool atEnd = method.compare(QStringLiteral("appendend"), Qt::CaseInsensitive) == 0;
    const bool bringsBlank = atEnd ? value.startsWith(QLatin1Char(' ')) : value.endsWith(QLatin1Char(' '));
    return bringsBlank ? QString() : separator(insertcr);
}

} // namespace

bool writesAsNull(const CellValue &value)
{
    return value.isnull || equalsIgnoringCase(value.text, QStringLiteral("null"));
}

platform::DatabaseValue boundValue(const CellValue &value)
{
    if (writesAsNull(value))
        return platform::DatabaseValue();
    if (value.storedType == QStringLiteral("blob"))
        return platform::DatabaseValue::fromBlob(value.bytes.isNull() ? value.text.toUtf8() : value.bytes);
    bool ok = false;
    if (value.storedType == QStringLiteral("integer")) {
        const qlonglong whole = value.text.trimmed().toLongLong(&ok);
        if (ok)
            return platform::DatabaseValue::fromInteger(whole);
    }
    if (value.storedType == QStringLiteral("real")) {
        const double number = value.text.trimmed().toDouble(&ok);
        if (ok)
            return platform::DatabaseValue::fromReal(number);
    }
    // A text goes out as the bytes the grid shows it from, in the grid's display encoding.
    if (!value.bytes.isNull()) {
        platform::DatabaseValue text;
        text.type = platform::ValueType::Text;
        text.bytes = value.bytes;
        return text;
    }
    return platform::DatabaseValue::fromText(value.text);
}

CellValue booleanWord(const CellValue &value, const QString &declaredType)
{
    if (value.isnull || !equalsIgnoringCase(declaredType, QStringLiteral("BOOLEAN")))
        return value;
    if (equalsIgnoringCase(value.text, QStringLiteral("True")))
        return {QStringLiteral("1"), false, value.storedType};
    if (equalsIgnoringCase(value.text, QStringLiteral("False")))
        return {QStringLiteral("0"), false, value.storedType};
    return value;
}

bool identityIsRowidAlias(const QString &identityExpression) { return RowMatch::isRowidAlias(identityExpression); }

std::optional<platform::DatabaseValue> identityValue(const QString &identityExpression, const QString &idText)
{
    return RowMatch::identityValue(identityExpression, idText);
}

BoundStatement whereIdentity(const QString &identityExpression, const platform::DatabaseValue &id)
{
    return RowMatch::where(identityExpression, id);
}

BoundStatement updateStatement(const QString &sqlTable, const std::vector<std::pair<QString, CellValue>> &assignments,
                               const QString &identityExpression, const platform::DatabaseValue &id)
{
    // A column edited twice is listed twice by the grid; SQLite would take the last one too,
    // but one assignment per column keeps the statement plain.
    std::vector<std::pair<QString, CellValue>> unique;
    for (const auto &assignment : assignments) {
        auto same = [&](const auto &other) { return equalsIgnoringCase(other.first, assignment.first); };
        auto found = std::find_if(unique.begin(), unique.end(), same);
        if (found == unique.end())
            unique.push_back(assignment);
        else
            found->second = assignment.second;
    }
    if (unique.empty())
        return {};
    QStringList parts;
    BoundStatement update;
    for (const auto &[column, value] : unique) {
        parts << platform::quoteIdentifier(column) + QStringLiteral(" = ?");
        update.values.push_back(boundValue(value));
    }
    const BoundStatement where = whereIdentity(identityExpression, id);
    update.sql = QStringLiteral("UPDATE ") + sqlTable + QStringLiteral(" SET ") + parts.join(QLatin1Char(',')) +
                 where.sql;
    update.values.insert(update.values.end(), where.values.begin(), where.values.end());
    return update;
}

BoundStatement insertStatement(const QString &sqlTable, const std::vector<InsertItem> &items)
{
    if (items.empty())
        return {QStringLiteral("INSERT INTO ") + sqlTable + QStringLiteral(" DEFAULT VALUES"), {}};
    QStringList columns, placeholders;
    BoundStatement insert;
    for (const InsertItem &item : items) {
        columns << platform::quoteIdentifier(item.column);
        if (!item.value.timeWord.isEmpty()) {
            placeholders << item.value.timeWord;
            continue;
        }
        placeholders << QStringLiteral("?");
        insert.values.push_back(item.value.value);
    }
    insert.sql = QStringLiteral("INSERT INTO ") + sqlTable + QStringLiteral("\n(") + columns.join(QLatin1Char(',')) +
                 QStringLiteral(") VALUES (") + placeholders.join(QLatin1Char(',')) + QLatin1Char(')');
    return insert;
}

bool isTimeWord(const QString &text)
{
    static const std::array<const char *, 4> words{"CURRENT_DATE", "CURRENT_TIMESTAMP", "ON UPDATE CURRENT_TIMESTAMP",
                                                   "CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP"};
    for (const char *word : words)
        if (equalsIgnoringCase(text, QString::fromLatin1(word)))
            return true;
    return false;
}

std::optional<NewValue> newRowValue(const CellValue &cell, const QString &defaultValue)
{
    if (cell.isnull || !cell.text.isEmpty()) {
        // The "ON UPDATE" forms are not SQL expressions: only the plain words stand bare.
        if (!writesAsNull(cell) && isTimeWord(cell.text) &&
            !cell.text.contains(QStringLiteral("ON UPDATE"), Qt::CaseInsensitive))
            return NewValue{{}, cell.text.toUpper()};
        return NewValue{boundValue(cell), {}};
    }
    // An empty cell of a column with a declared default lets the database apply it (the
    // schema gives the default as SQL text, which must not be stored as a value).
    if (!defaultValue.isEmpty())
        return std::nullopt;
    return NewValue{platform::DatabaseValue::fromText(QString()), {}};
}

BoundStatement globalValueExpression(const QString &method, const QString &sqlColumn, const QString &value,
                                     bool insertcr)
{
    const auto text = platform::DatabaseValue::fromText(value);
    if (isMethod(method, "replace"))
        return {QStringLiteral("?"), {text}};
    // NULL joins as the empty text, as the grid shows it and the selected-rows mode writes it.
    const QString old = QStringLiteral("coalesce(") + sqlColumn + QStringLiteral(",'')");
    const auto sep = platform::DatabaseValue::fromText(separatorFor(method, value, insertcr));
    if (isMethod(method, "appendstart"))
        return {QStringLiteral("?||?||") + old, {text, sep}};
    if (isMethod(method, "appendend"))
        return {old + QStringLiteral("||?||?"), {sep, text}};
    return {};
}

QString globalValueCellText(const QString &method, const QString &oldText, const QString &value, bool insertcr)
{
    if (isMethod(method, "replace"))
        return value;
    if (isMethod(method, "appendstart"))
        return value + separatorFor(method, value, insertcr) + oldText;
    if (isMethod(method, "appendend"))
        return oldText + separatorFor(method, value, insertcr) + value;
    return oldText;
}

} // namespace RecordEditSql

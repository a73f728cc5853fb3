/*
 * Turns the identity of a grid row into SQL conditions with bound values, and back. The text
 * selected through identityCellExpression comes back as a cell, identityValue checks it, and
 * where, whereAmong or wheresAmong build the condition from the result. Two kinds of identity run
 * through it all: a bare row-id name, handled as one integer, and a list of quoted key columns,
 * whose cell text is parsed again each time a condition is built. Key text that does not parse to
 * one non-NULL value per column adds no row to a condition, and if nothing is left the condition
 * is `WHERE 0`.
 */
#include "sqltext/RowMatch.h"

#include "platform/text/SqlText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace RowMatch {

namespace {

// The pieces of `text` between commas that stand outside `quote` quotes (doubled quotes stay
// inside their piece).
QStringList splitOutsideQuotes(const QString &text, QChar quote)
{
    // A doubled quote flips `quoted` twice and so leaves it as it was, which is why no lookahead
    // is needed: `'a,b',3` gives `'a,b'` and `3`. The quotes stay in the pieces for the caller to
    // take off. There is one piece more than there are separating commas, so an empty text gives
    // one empty piece, not none.
    QStringList pieces;
    QString piece;
    bool quoted = false;
    for (QChar c : text) {
        if (c == quote)
            quoted = !quoted;
        if (c == u',' && !quoted) {
            pieces << piece;
            piece.clear();
            continue;
        }
        piece += c;
    }
    pieces << piece;
    return pieces;
}

std::optional<platform::DatabaseValue> blobLiteral(const QString &literal)
{
    // Expects at least three characters starting with X', as literalValue has checked. X'0AFF' has
    // 7 characters, so the 4 from index 2 are the digits; X'' gives an empty blob.
    const QString hex = literal.mid(2, literal.size() - 3);
    if (hex.size() % 2 != 0 || !literal.endsWith(u'\''))
        return std::nullopt;
    // QByteArray::fromHex skips characters that are not hex digits, so without this check a
    // damaged literal would turn into a different key instead of being refused.
    for (QChar c : hex)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            return std::nullopt;
    return platform::DatabaseValue::fromBlob(QByteArray::fromHex(hex.toLatin1()));
}

std::optional<platform::DatabaseValue> numberLiteral(const QString &literal)
{
    bool ok = false;
    // Whole numbers take their own path because a double cannot hold every 64-bit integer:
    // 9007199254740993 would come back as 9007199254740992 and name another row. One beyond 64
    // bits is refused, not rounded.
    if (!literal.contains(u'.') && !literal.contains(u'e', Qt::CaseInsensitive)) {
        const qlonglong whole = literal.toLongLong(&ok);
        return ok ? std::optional(platform::DatabaseValue::fromInteger(whole)) : std::nullopt;
    }
    // quote() writes an infinite real as 9.0e+999, which reads back as the same infinity.
    const double number = literal.toDouble(&ok);
    if (!ok && !std::isinf(number))
        return std::nullopt;
    return platform::DatabaseValue::fromReal(number);
}

std::optional<platform::DatabaseValue> literalValue(const QString &literal)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (literal.size() >= 2 && literal.startsWith(u'\'') && literal.endsWith(u'\'')) {
        const QString inner = literal.mid(1, literal.size() - 2);
        // Quotes inside a text literal come in pairs, so an odd count means it is malformed.
        // 'it''s' has two inside and becomes it's.
        if (inner.count(u'\'') % 2 != 0)
            return std::nullopt;
        return platform::DatabaseValue::fromText(QString(inner).replace(QStringLiteral("''"), QStringLiteral("'")));
    }
    if (literal.size() >= 3 && literal.startsWith(QStringLiteral("X'"), Qt::CaseInsensitive))
        return blobLiteral(literal);
    if (literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return platform::DatabaseValue();
    // Whatever is neither text, blob nor NULL must read as a number; an empty piece does not, so
    // an empty cell or a stray comma makes keyValues give nothing.
    return numberLiteral(literal);
}

} // namespace

// Compares the bare spelling only. A key column that happens to be called rowid arrives quoted, as
// `"rowid"`, and is therefore treated as a key column.
bool isRowidAlias(const QString &identityExpression)
{
    for (const char *alias : {"rowid", "_rowid_", "oid"})
        if (identityExpression.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString keyExpression(const QStringList &keyColumns)
{
    QStringList quoted;
    for (const QString &key : keyColumns)
        quoted << platform::quoteIdentifier(key);
    return quoted.join(u',');
}

QString cellExpression(const QStringList &keyColumns)
{
    // quote() writes a NULL as the word NULL, so one NULL column does not turn the whole
    // concatenation into NULL. For columns a and b the result is `quote("a")||','||quote("b")`.
    QStringList quoted;
    for (const QString &key : keyColumns)
        quoted << QStringLiteral("quote(") + platform::quoteIdentifier(key) + u')';
    return quoted.join(QStringLiteral("||','||"));
}

QStringList keyColumns(const QString &identityExpression)
{
    // Splitting an empty expression would give one empty name, so it is answered before the split.
    if (identityExpression.isEmpty() || isRowidAlias(identityExpression))
        return {};
    // Splitting by the double quote keeps a column whose name contains a comma in one piece. This
    // undoes keyExpression.
    QStringList names;
    for (const QString &quoted : splitOutsideQuotes(identityExpression, u'"'))
        names << platform::identifierName(quoted);
    return names;
}

std::optional<std::vector<platform::DatabaseValue>> keyValues(const QString &cellText)
{
    std::vector<platform::DatabaseValue> values;
    for (const QString &literal : splitOutsideQuotes(cellText, u'\'')) {
        // One unreadable literal discards the whole list, since a partial key could match other
        // rows.
        const auto value = literalValue(literal);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<platform::DatabaseValue> identityValue(const QString &identityExpression, const QString &cellText)
{
    if (identityExpression.isEmpty() || cellText.trimmed().isEmpty())
        return std::nullopt;
    if (isRowidAlias(identityExpression)) {
        bool ok = false;
        const qlonglong id = cellText.trimmed().toLongLong(&ok);
        return ok ? std::optional(platform::DatabaseValue::fromInteger(id)) : std::nullopt;
    }
    // The count must agree with the columns: for `"a","b"` the cell `1,'x,y'` gives two values and
    // passes, while `1` gives one and is refused.
    const auto values = keyValues(cellText);
    if (!values || values->size() != size_t(keyColumns(identityExpression).size()))
        return std::nullopt;
    for (const platform::DatabaseValue &value : *values)
        if (value.IsNull())
            return std::nullopt; // NULL equals nothing, so no row can be named by it
    // The text itself is handed on, not the parsed values, so one DatabaseValue can stand for a
    // key of several columns. where and whereAmong parse it again.
    return platform::DatabaseValue::fromText(cellText);
}

BoundStatement where(const QString &identityExpression, const platform::DatabaseValue &id)
{
    if (isRowidAlias(identityExpression))
        return {QStringLiteral(" WHERE ") + identityExpression + QStringLiteral(" = ?"), {id}};
    const QStringList columns = keyColumns(identityExpression);
    // identityValue comes first because keyValues alone would accept a wrong number of values or a
    // NULL.
    const auto values = identityValue(identityExpression, id.StringValue()) ? keyValues(id.StringValue())
                                                                            : std::nullopt;
    // `WHERE 0` is false for every row, so a statement with an unusable identity touches nothing
    // rather than the whole table.
    if (!values)
        return {QStringLiteral(" WHERE 0"), {}};
    QStringList terms;
    for (const QString &column : columns)
        terms << platform::quoteIdentifier(column) + QStringLiteral(" = ?");
    return {QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND ")), *values};
}

namespace {
// Bound values per statement, well within SQLite's limit on parameters (32766 by default).
constexpr size_t kValuesPerStatement = 30000;
// Rows per statement whose values a server receives written into the text.
constexpr size_t kRowsPerServerStatement = 5000;
// Rows of a key of several columns per statement: each is a term of an OR, and SQLite allows
// an expression 1000 terms deep.
constexpr size_t kKeyRowsPerStatement = 200;
} // namespace

size_t rowsPerStatement(const QString &identityExpression, bool oneArray)
{
    // With one array a statement has a single parameter however many ids there are, so no limit
    // applies.
    if (isRowidAlias(identityExpression))
        return oneArray ? SIZE_MAX : kRowsPerServerStatement;
    if (keyColumns(identityExpression).size() > 1)
        return kKeyRowsPerStatement;
    return oneArray ? kValuesPerStatement : kRowsPerServerStatement;
}

BoundStatement whereAmong(const QString &identityExpression, const std::vector<platform::DatabaseValue> &ids,
                          bool oneArray)
{
    if (isRowidAlias(identityExpression)) {
        if (oneArray) {
            // Written digit by digit into one buffer and bound as its bytes: a selection of a
            // million rows makes no text per row.
            platform::DatabaseValue array;
            // The bytes are written straight into the value, so its type has to be set here too;
            // json_each then reads them as JSON text.
            array.type = platform::ValueType::Text;
            array.bytes.reserve(qsizetype(ids.size() * 8 + 2));
            array.bytes += '[';
            // The longest 64-bit number, -9223372036854775808, takes 20 characters. to_chars
            // writes no terminator, so the length comes from the pointer it returns.
            char digits[24];
            for (size_t i = 0; i < ids.size(); ++i) {
                if (i)
                    array.bytes += ',';
                const auto end = std::to_chars(digits, digits + sizeof digits, ids[i].IntegerValue()).ptr;
                array.bytes.append(digits, qsizetype(end - digits));
            }
            array.bytes += ']';
            return {QStringLiteral(" WHERE ") + identityExpression +
                        QStringLiteral(" IN (SELECT value FROM json_each(?))"),
                    {std::move(array)}};
        }
        QStringList marks;
        for (size_t i = 0; i < ids.size(); ++i)
            marks << QStringLiteral("?");
        return {QStringLiteral(" WHERE ") + identityExpression + QStringLiteral(" IN (") + marks.join(u',') + u')',
                ids};
    }
    // One key column: an IN list of its values. Several: one term per row, as SQLite searches
    // the key for each term of an OR but scans the table for a row value IN a list.
    const QStringList columns = keyColumns(identityExpression);
    QStringList terms;
    for (const QString &column : columns)
        terms << platform::quoteIdentifier(column) + QStringLiteral(" = ?");
    // The pattern for one row, with one mark per key column: `(?)` for a single column, `("a" = ?
    // AND "b" = ?)` for two.
    const QString row = columns.size() == 1 ? QStringLiteral("(?)") : u'(' + terms.join(QStringLiteral(" AND ")) + u')';
    QStringList rows;
    std::vector<platform::DatabaseValue> values;
    for (const platform::DatabaseValue &id : ids) {
        const auto keys = identityValue(identityExpression, id.StringValue()) ? keyValues(id.StringValue())
                                                                              : std::nullopt;
        if (!keys)
            continue; // names no row
        // The pattern and its values are added together, so marks and bound values stay equal in
        // number and in the same order.
        rows << row;
        values.insert(values.end(), keys->begin(), keys->end());
    }
    // Without a row the texts built below would end in `WHERE ` or `IN (VALUES )`, neither of
    // which is valid SQL.
    if (rows.isEmpty())
        return {QStringLiteral(" WHERE 0"), {}};
    if (columns.size() > 1)
        return {QStringLiteral(" WHERE ") + rows.join(QStringLiteral(" OR ")), values};
    return {QStringLiteral(" WHERE ") + keyExpression(columns) + QStringLiteral(" IN (VALUES ") + rows.join(u',') +
                u')',
            values};
}

std::vector<BoundStatement> wheresAmong(const QString &identityExpression,
                                        const std::vector<platform::DatabaseValue> &ids, bool oneArray)
{
    if (!oneArray || !isRowidAlias(identityExpression) || ids.size() < kShortestRange)
        return {whereAmong(identityExpression, ids, oneArray)};
    std::vector<int64_t> sorted;
    sorted.reserve(ids.size());
    for (const platform::DatabaseValue &id : ids)
        sorted.push_back(id.IntegerValue());
    if (!std::is_sorted(sorted.begin(), sorted.end())) // a selection in the table's order mostly is
        std::sort(sorted.begin(), sorted.end());
    // Duplicates must go before runs are looked for: in 5, 5, 6 the repeated 5 would break the
    // run, and a run's length is taken from its indexes.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<BoundStatement> wheres;
    std::vector<platform::DatabaseValue> scattered;
    for (size_t first = 0; first < sorted.size();) {
        size_t last = first;
        // The next id is above this one, so one below it stays within 64 bits.
        while (last + 1 < sorted.size() && sorted[last + 1] - 1 == sorted[last])
            ++last;
        // For the ids 1 to 10000 and 20000, the first run spans indexes 0 to 9999 and becomes
        // BETWEEN 1 AND 10000; 20000 is a run of one and goes to `scattered`. A range names no row
        // outside `ids`, because every integer between its ends is in the list.
        if (last - first + 1 >= kShortestRange) {
            wheres.push_back({QStringLiteral(" WHERE ") + identityExpression + QStringLiteral(" BETWEEN ? AND ?"),
                              {platform::DatabaseValue::fromInteger(sorted[first]),
                               platform::DatabaseValue::fromInteger(sorted[last])}});
        } else {
            for (size_t i = first; i <= last; ++i)
                scattered.push_back(platform::DatabaseValue::fromInteger(sorted[i]));
        }
        first = last + 1;
    }
    // All short runs share this one last statement, after the ranges in ascending order.
    if (!scattered.empty())
        wheres.push_back(whereAmong(identityExpression, scattered, oneArray));
    return wheres;
}

QString identityCellExpression(const QString &identityExpression)
{
    return isRowidAlias(identityExpression) ? identityExpression : cellExpression(keyColumns(identityExpression));
}

} // namespace RowMatch

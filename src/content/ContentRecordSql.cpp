/*
 * Builds the SQL text and bound values for deleting or copying a grid row, and answers two small
 * questions for the grid's header. A caller turns the row-id cell into an identity with
 * identityValue, then passes it to deleteRowStatement or duplicateStatement, which take their
 * condition from RowMatch. Nothing is run or remembered here.
 */
#include "content/ContentRecordSql.h"

#include "platform/text/SqlText.h"
#include "sqltext/RowMatch.h"

#include <QtCore/QStringList>

namespace ContentRecordSql {

bool isRowidName(const QString &identityExpression) { return RowMatch::isRowidAlias(identityExpression); }

std::optional<platform::DatabaseValue> identityValue(const QString &identityExpression, const QString &cellText,
                                                     bool cellIsNull)
{
    if (cellIsNull)
        return std::nullopt;
    return RowMatch::identityValue(identityExpression, cellText);
}

BoundStatement deleteRowStatement(const QString &sqlTable, const QString &identityExpression,
                                  const platform::DatabaseValue &identity)
{
    // where.sql is appended with no space between, so it has to bring its own leading space and
    // keyword.
    const BoundStatement where = RowMatch::where(identityExpression, identity);
    return {QStringLiteral("DELETE FROM ") + sqlTable + where.sql, where.values};
}

QString deleteAllStatement(const QString &sqlTable) { return QStringLiteral("DELETE FROM ") + sqlTable; }

BoundStatement duplicateStatement(const QString &sqlTable, const QStringList &columns,
                                  const QString &identityExpression, const platform::DatabaseValue &identity)
{
    // An empty column list would give "() SELECT", which is not valid SQL. The identity goes
    // unused here.
    if (columns.isEmpty())
        return {QStringLiteral("INSERT INTO ") + sqlTable + QStringLiteral(" DEFAULT VALUES"), {}};
    QStringList names;
    for (const QString &column : columns)
        names << platform::quoteIdentifier(column);
    // One list serves both INSERT and SELECT, so each value lands in its own column.
    const QString list = names.join(QLatin1Char(','));
    const BoundStatement where = RowMatch::where(identityExpression, identity);
    return {QStringLiteral("INSERT INTO ") + sqlTable + QStringLiteral(" (") + list + QStringLiteral(") SELECT ") +
                list + QStringLiteral(" FROM ") + sqlTable + where.sql,
            where.values};
}

int64_t dividerNear(const std::vector<int64_t> &widths, const std::vector<bool> &hidden, int64_t firstShown, int64_t x)
{
    int64_t edge = 0;
    for (int64_t i = firstShown; i >= 0 && i < int64_t(widths.size()); ++i) {
        // A column beyond the end of `hidden` counts as shown.
        if (i < int64_t(hidden.size()) && hidden[size_t(i)])
            continue;
        edge += widths[size_t(i)];
        // With widths 100, 50, 80 and the second hidden, the edges are 100 and 180: x = 178 gives
        // 2, x = 104 gives -1.
        if (edge - x <= 3 && x - edge <= 3)
            return i;
    }
    return -1;
}

QString nextSortDirection(int64_t lastColumn, const QString &lastDirection, int64_t column)
{
    if (lastColumn != column)
        return QStringLiteral("A");
    // Case is ignored, and anything but "A", even an empty direction, leads to "A".
    return lastDirection.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? QStringLiteral("D")
                                                                               : QStringLiteral("A");
}

} // namespace ContentRecordSql

/*
 * Builds the SQL texts and column widths of a content load from plain values. For a size-dependent
 * limit the caller asks needsRowCount, runs countStatement, and hands the count to limitClause,
 * whose result goes into contentStatement. The limit clauses bring their own leading blank and the
 * pieces are joined as they are, so a condition or order must bring one too. widthList and
 * widthsOf are the two directions of one comma-separated format.
 */
#include "contentrows/ContentQuery.h"

#include "contentrows/ContentCellText.h"

#include "sqltext/SqlVocabulary.h"
#include "platform/text/SqlText.h"
#include "platform/text/Text.h"

#include <QtCore/QRegularExpression>

namespace ContentQuery {

QString tableName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (plain.match(name).hasMatch() && !RichTextModule::nameiscomplex(name))
        return name;
    return platform::quoteIdentifier(name);
}

bool needsRowCount(const LimitRequest &request)
{
    // Show All and an explicit range need no count, and a search condition switches the
    // size-dependent limit off, even for gettinglastk.
    return !request.gettingall && !request.limitingrows && request.condition.isEmpty() &&
           (request.gettinglastk || request.limitqueryresult);
}

QString limitClause(const LimitRequest &request, std::optional<int64_t> rowCount)
{
    if (request.gettingall)
        return {};
    if (request.limitingrows)
        return QStringLiteral(" LIMIT %1,%2").arg(request.limitrowstart).arg(request.limitrowamount);
    // Without a count the load runs unlimited, because neither the table's size nor the offset of
    // its last rows is known.
    if (!needsRowCount(request) || !rowCount)
        return {};
    const int64_t q = request.querylimit;
    // A limit of no rows would show an empty table as if it had none.
    if (q <= 0 || *rowCount <= q)
        return {};
    // With 1200 rows and a limit of 500 this is " LIMIT 700,500". The offset is above 0, as
    // smaller tables have returned already.
    if (request.loadmostrecentrecords)
        return QStringLiteral(" LIMIT %1,%2").arg(*rowCount - q).arg(q);
    return QStringLiteral(" LIMIT %1").arg(q);
}

QString countStatement(const QString &sqlTable) { return QStringLiteral("Select count(*) from ") + sqlTable; }

QString contentStatement(const QString &identity, const QString &sqlTable, const QString &condition,
                         const QString &order, const QString &limit)
{
    return QStringLiteral("Select ") + identity + QStringLiteral(",* from ") + sqlTable + condition + order + limit;
}

namespace {
int64_t wholeNumber(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Negative numbers read as 0 as well, so callers only have to test for above 0.
    return ok && value > 0 ? value : 0;
}
} // namespace

QString limitedLoaderClause(const QString &startText, const QString &countText)
{
    const int64_t start = wholeNumber(startText);
    const int64_t count = wholeNumber(countText);
    // SQLite takes a negative count as no upper bound: start 20 with an empty count gives " LIMIT
    // 20,-1", every row after the first 20.
    if (start > 0)
        return QStringLiteral(" LIMIT %1,%2").arg(start).arg(count > 0 ? count : -1);
    if (count > 0)
        return QStringLiteral(" LIMIT %1").arg(count);
    return {};
}

int64_t commonWidth(int64_t columns, int64_t gridWidth)
{
    if (columns <= 0)
        return 125;
    // In 800 pixels, 4 columns get 200 each and 7 get 114 (750 is below 800), while 10 keep 125
    // and run past the grid's edge.
    return (columns - 1) * 125 < gridWidth ? gridWidth / columns : 125;
}

QString widthList(const QStringList &headings, int64_t width, const QString &rowidHeading)
{
    QStringList entries;
    for (qsizetype c = 0; c < headings.size(); ++c) {
        // "rowid" matches in any case, rowidHeading only exactly, and an empty rowidHeading
        // matches nothing. Headings rowid, a, b with width 200 give "75,200,200".
        const bool rowidColumn = c == 0 && (headings[0].compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 ||
                                            (!rowidHeading.isEmpty() && headings[0] == rowidHeading));
        entries << QString::number(rowidColumn ? 75 : width);
    }
    return entries.join(QLatin1Char(','));
}

std::vector<int64_t> widthsOf(const QString &list)
{
    std::vector<int64_t> widths;
    // Splitting an empty text would yield one empty field, and so a single width of 0 instead of
    // none.
    if (list.isEmpty())
        return widths;
    for (const QString &field : list.split(QLatin1Char(',')))
        widths.push_back(int64_t(platform::Val(field)));
    return widths;
}

int64_t tightenedWidth(int64_t headingWidth, int64_t widestCellWidth)
{
    // A cell as wide as the heading counts as not passing it: 80 and 80 give 101, while a cell of
    // 120 gives 135.
    return widestCellWidth > headingWidth ? widestCellWidth + 15 : headingWidth + 21;
}

} // namespace ContentQuery

#pragma once
// The text of the content page's statements: the table name as written into SQL, the row
// limit of a content load, the content and count statements, the synchronous loader's limit,
// and the column widths the grid is given for a new table. Pure functions of their values.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ContentQuery {

// The table name as the statements write it: bare when it is a plain identifier that
// RichTextModule::nameiscomplex lets stand, otherwise quoted by platform::quoteIdentifier
// (so a name with a blank, a quote, a full stop or a leading digit is always quoted).
QString tableName(const QString &name);

// What decides the row limit of one content load: the window's one-shot requests and the
// settings, with the load's search condition.
struct LimitRequest {
    bool gettingall = false;   // Show All: every row
    bool limitingrows = false; // Get: the range below
    int64_t limitrowstart = 0;
    int64_t limitrowamount = 0;
    bool gettinglastk = false;         // Last XXX: the size-dependent limit even when off
    bool limitqueryresult = false;     // setting: limit loads without a condition
    int64_t querylimit = 500;          // setting: rows of that limit
    bool loadmostrecentrecords = true; // setting: the last rows rather than the first
    QString condition{};
};

// Whether the limit depends on the table's row count (a count statement must run first).
bool needsRowCount(const LimitRequest &request);

// The limit clause (" LIMIT ..." or empty). `rowCount` is the table's row count when the
// request needs it and the count statement gave one.
QString limitClause(const LimitRequest &request, std::optional<int64_t> rowCount);

// "Select count(*) from " + table.
QString countStatement(const QString &sqlTable);

// "Select " + identity + ",* from " + table + condition + order + limit: the row's identity
// always comes first, so the grid's filler finds it in field 1.
QString contentStatement(const QString &identity, const QString &sqlTable, const QString &condition,
                         const QString &order, const QString &limit);

// The synchronous loader's limit from the texts of its start-row and row-count fields, read
// as whole numbers (anything else reads as 0): a start above 0 skips that many rows and takes
// the count, or every further row when the count is 0; otherwise a count above 0 takes that
// many rows; otherwise no clause.
QString limitedLoaderClause(const QString &startText, const QString &countText);

// The common width of N columns in a grid W pixels wide: W / N when (N - 1) * 125 < W,
// else 125.
int64_t commonWidth(int64_t columns, int64_t gridWidth);

// The width list of the headings: "75" for a first heading that is a row-id alias, w for
// every other column, joined by ",".
QString widthList(const QStringList &headings, int64_t width, const QString &rowidHeading);

// The whole pixels at the start of each comma-separated field of a width list (0 when a
// field starts with no number).
std::vector<int64_t> widthsOf(const QString &list);

// A tightened column's width from its heading's width and its widest cell: a heading that no
// cell passes gets a margin of 21, a wider cell one of 15.
int64_t tightenedWidth(int64_t headingWidth, int64_t widestCellWidth);

} // namespace ContentQuery

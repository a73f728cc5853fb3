#include "core/CommitRefusal.h"

#include "platform/sqlite/Database.h"

#include <QtCore/QStringList>

#include <map>
#include <utility>

namespace {

// A table's listed row ids stop here; the rest are counted.
constexpr int kRowsNamed = 10;

struct BlockingRows {
    QStringList rowids;
    qint64 count = 0;
};

// "rows 3 and 4", "row 7", "rows 1, 2, 3 and 9 more", "2 rows" (a table without row ids).
QString rowsPhrase(const BlockingRows &rows)
{
    if (rows.rowids.isEmpty())
        return rows.count == 1 ? QStringLiteral("1 row") : QString::number(rows.count) + QStringLiteral(" rows");
    const qint64 more = rows.count - rows.rowids.size();
    QString listed = rows.rowids.join(QStringLiteral(", "));
    if (more > 0)
        listed += QStringLiteral(" and ") + QString::number(more) + QStringLiteral(" more");
    else if (rows.rowids.size() > 1)
        listed = QStringList(rows.rowids.mid(0, rows.rowids.size() - 1)).join(QStringLiteral(", ")) +
                 QStringLiteral(" and ") + rows.rowids.last();
    return (rows.count == 1 ? QStringLiteral("row ") : QStringLiteral("rows ")) + listed;
}

// Per child table and parent table, the rows SQLite reports as pointing to no parent row.
std::map<std::pair<QString, QString>, BlockingRows> blockingRows(platform::Database &db)
{
    std::map<std::pair<QString, QString>, BlockingRows> found;
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("PRAGMA foreign_key_check"));
    if (!rs)
        return found;
    for (; !rs->EOF_(); rs->MoveNext()) {
        BlockingRows &rows = found[{rs->IdxField(1).StringValue(), rs->IdxField(3).StringValue()}];
        ++rows.count;
        if (!rs->IdxField(2).IsNull() && rows.rowids.size() < kRowsNamed)
            rows.rowids << rs->IdxField(2).StringValue();
    }
    return found;
}

} // namespace

QString commitRefusalNote(platform::Database &db, CommitNote when)
{
    QStringList blocking;
    for (const auto &[tables, rows] : blockingRows(db))
        blocking << rowsPhrase(rows) + QStringLiteral(" of ") + tables.first + QStringLiteral(" (their key to ") +
                        tables.second + QStringLiteral(")");
    const QString open = QStringLiteral("The transaction is still open: its changes are kept, and none of them is "
                                        "committed.  ");
    if (blocking.isEmpty())
        return when == CommitNote::OnlyWithRows ? QString() : open + QStringLiteral("Commit again, or roll back.");
    return QStringLiteral("These rows point to no row of their parent table: ") + blocking.join(QStringLiteral("; ")) +
           QStringLiteral(".  ") + open + QStringLiteral("Correct them and commit again, or roll back.");
}

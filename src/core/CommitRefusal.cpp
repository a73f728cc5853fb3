/*
 * Names the rows that keep a COMMIT from going through. The note groups SQLite's foreign key
 * report by child and parent table, phrases each group with its row ids and joins the groups into
 * the message. The check has to run on the connection whose transaction is still open, since the
 * offending changes are visible only there.
 */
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

// Per child table and parent table, the rows SQLite reports as pointing to no parent row.
std::map<std::pair<QString, QString>, BlockingRows> blockingRows(platform::Database &db)
{
    std::map<std::pair<QString, QString>, BlockingRows> found;
    // One result row comes back per violation: child table, row id, parent table, key number.
    // IdxField counts from 1, so fields 1 and 3 form the map key. Without a result the map stays
    // empty, which callers treat as no blocking rows.
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("PRAGMA foreign_key_check"));
    if (!rs)
        return found;
    for (; !rs->EOF_(); rs->MoveNext()) {
        BlockingRows &rows = found[{rs->IdxField(1).StringValue(), rs->IdxField(3).StringValue()}];
        ++rows.count;
        // The row id is NULL for a WITHOUT ROWID table, so such rows are only counted; ids past
        // the tenth are dropped but still counted.
        if (!rs->IdxField(2).IsNull() && rows.rowids.size() < kRowsNamed)
            rows.rowids << rs->IdxField(2).StringValue();
    }
    return found;
}

} // namespace

QString blockingRowsPhrase(const QStringList &rowids, qint64 count)
{
    if (rowids.isEmpty())
        return count == 1 ? QStringLiteral("1 row") : QString::number(count) + QStringLiteral(" rows");
    const QStringList named = rowids.mid(0, kRowsNamed);
    // With 12 rows and ten ids kept, more is 2 and the list ends in "and 2 more"; with ids 3 and 4
    // and a count of 2, more is 0 and the last comma becomes "and".
    const qint64 more = count - named.size();
    QString listed = named.join(QStringLiteral(", "));
    if (more > 0)
        listed += QStringLiteral(" and ") + QString::number(more) + QStringLiteral(" more");
    else if (named.size() > 1)
        listed = QStringList(named.mid(0, named.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
                 named.last();
    return (count == 1 ? QStringLiteral("row ") : QStringLiteral("rows ")) + listed;
}

QString commitRefusalNote(platform::Database &db, CommitNote when)
{
    QStringList blocking;
    for (const auto &[tables, rows] : blockingRows(db))
        blocking << blockingRowsPhrase(rows.rowids, rows.count) + QStringLiteral(" of ") + tables.first +
                        QStringLiteral(" (their key to ") + tables.second + QStringLiteral(")");
    const QString open = QStringLiteral("The transaction is still open: its changes are kept, and none of them is "
                                        "committed.  ");
    if (blocking.isEmpty())
        return when == CommitNote::OnlyWithRows ? QString() : open + QStringLiteral("Commit again, or roll back.");
    return QStringLiteral("These rows point to no row of their parent table: ") + blocking.join(QStringLiteral("; ")) +
           QStringLiteral(".  ") + open + QStringLiteral("Correct them and commit again, or roll back.");
}

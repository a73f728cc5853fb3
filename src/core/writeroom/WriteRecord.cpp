/*
 * Tallies each changed row per table as the pre-update hook reports it, and afterwards turns the
 * tallies into table lists and sentences for the user. The hook feeds note() while the write runs;
 * shadow tables are marked once it is over, and this must happen before the sentences are built,
 * or an index's own storage would be told as other rows. Tallies are keyed by the name as SQLite
 * passes it, while lookups by name ignore ASCII case.
 */
#include "core/writeroom/WriteRecord.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <utility>

int64_t WriteRecord::Counts::rowsUpdated() const
{
    // The kept ids are incomplete here, so distinct rows can no longer be told apart and repeated
    // updates count again.
    if (idsOverflowed)
        return updated;
    // Works on a copy, because sorting would lose the order of the kept ids. Ids 7, 9, 7 sort to
    // 7, 7, 9 and give 2 rows.
    std::vector<int64_t> distinct = updatedIds;
    std::sort(distinct.begin(), distinct.end());
    return int64_t(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
}

WriteRecord::WriteRecord(QByteArray shownTable, size_t bound) : shown(std::move(shownTable)), bound(bound) {}

void WriteRecord::clear()
{
    counts.clear();
    rowids.clear();
    overflowed = false;
    shadows.clear();
    // lastCounts points into the map just emptied, so the cache must go with it. A null lastName
    // matches no table note() lets through, so the next row looks everything up afresh, lastShown
    // included.
    lastName = nullptr;
    lastCounts = nullptr;
    changes = 0;
    transactionEnded = false;
}

bool WriteRecord::isShown(const char *table) const
{
    // Without a shown table no name matches, so no row ids are kept and every table counts as
    // another one.
    return !shown.isEmpty() && sqlite3_stricmp(table, shown.constData()) == 0;
}

WriteRecord::Counts &WriteRecord::countsOf(const char *table)
{
    // Compares the pointers, not the text, to spare a map lookup and a QByteArray per row. A new
    // pointer to a known name still finds the same entry. The cached address stays valid as tables
    // are added, since std::map does not move its elements.
    if (table != lastName) {
        lastName = table;
        lastCounts = &counts[QByteArray(table)];
        lastShown = isShown(table);
    }
    return *lastCounts;
}

void WriteRecord::note(int op, const char *database, const char *table, int64_t rowid)
{
    // Only the main file's tables: its windows show them. The temporary schema is the
    // connection's own.
    if (!database || !table || std::strcmp(database, "main") != 0)
        return;
    Counts &c = countsOf(table);
    if (op == SQLITE_INSERT) {
        ++c.inserted;
    } else if (op == SQLITE_DELETE) {
        ++c.deleted;
    } else {
        ++c.updated;
        // The bound applies to each table separately and counts updates, not distinct rows: with a
        // bound of 1000, the 1001st update sets the flag even if it repeats an id.
        if (c.updatedIds.size() < bound)
            c.updatedIds.push_back(rowid);
        else
            c.idsOverflowed = true;
    }
    if (!lastShown)
        return;
    if (rowids.size() >= bound) {
        overflowed = true;
        return;
    }
    rowids.push_back(rowid);
}

WriteRecord::Counts WriteRecord::of(const QByteArray &table) const
{
    // The map orders its keys by bytes, so a lookup that ignores case has to walk it.
    for (const auto &[name, c] : counts)
        if (sqlite3_stricmp(name.constData(), table.constData()) == 0)
            return c;
    return {};
}

QStringList WriteRecord::changedTables() const
{
    QStringList names;
    for (const auto &[name, c] : counts) {
        if (c.total() == 0)
            continue;
        if (isShown(name.constData()))
            names.prepend(QString::fromUtf8(name));
        else
            names << QString::fromUtf8(name);
    }
    return names;
}

namespace {

// "1 row of address", "3 rows of address"; `table` may start with "other ".
QString rowsOf(int64_t n, const QString &table)
{
    // The 6 characters cut off are "other ", which moves behind the number: 3 and "other notes"
    // become "3 other rows of notes".
    if (table.startsWith(QStringLiteral("other ")))
        return n == 1 ? QStringLiteral("1 other row of %1").arg(table.mid(6))
                      : QStringLiteral("%1 other rows of %2").arg(n).arg(table.mid(6));
    return n == 1 ? QStringLiteral("1 row of %1").arg(table) : QStringLiteral("%1 rows of %2").arg(n).arg(table);
}

} // namespace

bool WriteRecord::isShadow(const QByteArray &table) const
{
    for (const QByteArray &name : shadows)
        if (sqlite3_stricmp(name.constData(), table.constData()) == 0)
            return true;
    return false;
}

QString WriteRecord::otherRowsWords(int64_t ownRows, bool ownDeletes) const
{
    QStringList said;
    for (const auto &[name, c] : counts) {
        if (isShadow(name))
            continue;
        const QString table = QString::fromUtf8(name);
        int64_t updated = c.rowsUpdated();
        int64_t deleted = c.deleted;
        QString rowsword = QString();
        // The door's own rows are taken off the kind of change it made. If it updated 2 rows and 5
        // distinct ones changed, 3 are told as other rows; with ownDeletes the same is done to the
        // deletions and updates of the shown table are left out. The floor of 0 covers a write
        // that touched fewer rows than the door claims.
        if (isShown(name.constData())) {
            updated = ownDeletes ? 0 : std::max<int64_t>(0, c.rowsUpdated() - ownRows);
            deleted = ownDeletes ? std::max<int64_t>(0, c.deleted - ownRows) : 0;
            rowsword = QStringLiteral("other ");
        }
        if (updated > 0)
            said << rowsOf(updated, rowsword + table) +
                        (updated == 1 ? QStringLiteral(" changes with it") : QStringLiteral(" change with it"));
        if (deleted > 0)
            said << rowsOf(deleted, rowsword + table) +
                        (deleted == 1 ? QStringLiteral(" is deleted with it") : QStringLiteral(" are deleted with it"));
    }
    return said.join(QStringLiteral("; "));
}

namespace {

// Appends up to two phrases, updates before deletions, and nothing for a count of 0.
void tellChanges(QStringList &said, int64_t updated, int64_t deleted, const QString &table)
{
    if (updated > 0)
        said << rowsOf(updated, table) +
                    (updated == 1 ? QStringLiteral(" changes with it") : QStringLiteral(" change with it"));
    if (deleted > 0)
        said << rowsOf(deleted, table) +
                    (deleted == 1 ? QStringLiteral(" is deleted with it") : QStringLiteral(" are deleted with it"));
}

} // namespace

QString WriteRecord::otherRowsWords(const std::map<QByteArray, int64_t> &ownUpdated) const
{
    QStringList said;
    for (const auto &[name, c] : counts) {
        if (isShadow(name))
            continue;
        int64_t own = 0;
        // Names from the door may differ in case from SQLite's, hence the walk; a table the door
        // did not list keeps 0 own rows.
        for (const auto &[table, rows] : ownUpdated)
            if (sqlite3_stricmp(table.constData(), name.constData()) == 0)
                own = rows;
        const QString table = (own > 0 ? QStringLiteral("other ") : QString()) + QString::fromUtf8(name);
        // Only updates are reduced by the door's share; deletions are told in full. With 4 rows
        // updated, 1 of them its own, and 2 deleted, the words speak of 3 and 2 other rows.
        tellChanges(said, std::max<int64_t>(0, c.rowsUpdated() - own), c.deleted, table);
    }
    return said.join(QStringLiteral("; "));
}

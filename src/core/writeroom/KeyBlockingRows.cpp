/*
 * Groups the rows SQLite's foreign-key check reports by child table, parent and key, and subtracts
 * an earlier set of groups from a later one. WriteRoom takes one set before it repeats a refused
 * write and one after, then passes both to the subtraction, so that rows already pointing nowhere
 * are not blamed on the write. A statement SQLite cannot prepare gives an empty result.
 */
#include "core/writeroom/KeyBlockingRows.h"

#include <QtCore/QSet>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Row ids kept per table and key; the rest are counted.
constexpr int kRowidsKept = 10000;

// SQLite owns the returned bytes only until the next step or finalize, so they are copied into the
// QString at once.
QString text(sqlite3_stmt *stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
}

// The columns of `table`'s foreign key number `id`, "a, b".
QString keyColumns(sqlite3 *handle, const QString &table, int id)
{
    QStringList columns;
    sqlite3_stmt *stmt = nullptr;
    // A composite key has one row per column under the same id; seq puts them in the key's
    // declared order.
    if (sqlite3_prepare_v2(handle, "SELECT \"from\" FROM pragma_foreign_key_list(?) WHERE id = ? ORDER BY seq", -1,
                           &stmt, nullptr) != SQLITE_OK)
        return QString();
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, id);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns << text(stmt, 0);
    sqlite3_finalize(stmt);
    return columns.join(QStringLiteral(", "));
}

} // namespace

std::vector<KeyBlockingRows> KeyBlockingRows::pointingNowhere(sqlite3 *handle)
{
    // PRAGMA foreign_key_check: table, rowid, parent, fkid.
    std::map<std::tuple<QString, QString, int>, KeyBlockingRows> found;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA main.foreign_key_check", -1, &stmt, nullptr) != SQLITE_OK)
        return {};
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString table = text(stmt, 0);
        const QString parent = text(stmt, 2);
        // The first row of a group creates its entry with a count of 0; later rows of the same key
        // find it again.
        KeyBlockingRows &rows = found[{table, parent, sqlite3_column_int(stmt, 3)}];
        rows.table = table;
        rows.parent = parent;
        ++rows.count;
        // The column's type is asked before text() converts it, as SQLite leaves the type
        // undefined after a conversion. A row without a rowid is only counted.
        if (sqlite3_column_type(stmt, 1) != SQLITE_NULL && rows.rowids.size() < kRowidsKept)
            rows.rowids << text(stmt, 1);
    }
    sqlite3_finalize(stmt);
    std::vector<KeyBlockingRows> all;
    for (auto &[which, rows] : found) {
        // Column names are looked up once per group, after the check has finished, not once per
        // reported row.
        rows.key = keyColumns(handle, rows.table, std::get<2>(which));
        all.push_back(std::move(rows));
    }
    return all;
}

std::vector<KeyBlockingRows> KeyBlockingRows::added(const std::vector<KeyBlockingRows> &before,
                                                    const std::vector<KeyBlockingRows> &now)
{
    std::vector<KeyBlockingRows> news;
    for (const KeyBlockingRows &rows : now) {
        const auto earlier = std::find_if(before.begin(), before.end(), [&](const KeyBlockingRows &old) {
            return old.table == rows.table && old.parent == rows.parent && old.key == rows.key;
        });
        KeyBlockingRows fresh = rows;
        if (earlier != before.end()) {
            // With 3 rows before and 5 now, 2 remain. The count is subtracted apart from the ids,
            // whose list may have been cut at the bound.
            fresh.count -= earlier->count;
            const QSet<QString> old(earlier->rowids.begin(), earlier->rowids.end());
            fresh.rowids.removeIf([&](const QString &rowid) { return old.contains(rowid); });
        }
        if (fresh.count > 0)
            news.push_back(std::move(fresh));
    }
    return news;
}

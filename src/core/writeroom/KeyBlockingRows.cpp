#include "core/writeroom/KeyBlockingRows.h"

#include <QtCore/QSet>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Row ids kept per table and key; the rest are counted.
constexpr int kRowidsKept = 10000;

QString text(sqlite3_stmt *stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
}

// The columns of `table`'s foreign key number `id`, "a, b".
QString keyColumns(sqlite3 *handle, const QString &table, int id)
{
    QStringList columns;
    sqlite3_stmt *stmt = nullptr;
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

QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The columns of `parent`'s primary key, in order (a key that names no columns refers to them).
QStringList primaryKey(sqlite3 *handle, const QString &parent)
{
    QStringList columns;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return columns;
    const QByteArray name = parent.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns << text(stmt, 0);
    sqlite3_finalize(stmt);
    return columns;
}

struct RestrictKey {
    QString table;
    QStringList from, to;
};

// The RESTRICT keys of the file's tables that point to `parent`.
std::vector<RestrictKey> restrictKeys(sqlite3 *handle, const QString &parent, bool deleting)
{
    std::map<std::pair<QString, int>, RestrictKey> keys;
    sqlite3_stmt *stmt = nullptr;
    const char *sql = deleting ? "SELECT m.name, f.id, f.\"from\", f.\"to\" FROM sqlite_master m, "
                                 "pragma_foreign_key_list(m.name) f WHERE m.type = 'table' AND f.\"table\" = ? "
                                 "COLLATE NOCASE AND upper(f.on_delete) = 'RESTRICT' ORDER BY 1, 2, f.seq"
                               : "SELECT m.name, f.id, f.\"from\", f.\"to\" FROM sqlite_master m, "
                                 "pragma_foreign_key_list(m.name) f WHERE m.type = 'table' AND f.\"table\" = ? "
                                 "COLLATE NOCASE AND upper(f.on_update) = 'RESTRICT' ORDER BY 1, 2, f.seq";
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return {};
    const QByteArray name = parent.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        RestrictKey &key = keys[{text(stmt, 0), sqlite3_column_int(stmt, 1)}];
        key.table = text(stmt, 0);
        key.from << text(stmt, 2);
        if (sqlite3_column_type(stmt, 3) != SQLITE_NULL)
            key.to << text(stmt, 3);
    }
    sqlite3_finalize(stmt);
    std::vector<RestrictKey> all;
    for (auto &[which, key] : keys) {
        if (key.to.isEmpty())
            key.to = primaryKey(handle, parent);
        if (key.to.size() == key.from.size())
            all.push_back(std::move(key));
    }
    return all;
}

// The rows of `key`'s table that refer to the rows `rowids` of `parent`.
KeyBlockingRows referring(sqlite3 *handle, const RestrictKey &key, const QString &parent,
                          const std::vector<int64_t> &rowids)
{
    QStringList from, to, ids;
    for (const QString &column : key.from)
        from << QStringLiteral("c.") + quoted(column);
    for (const QString &column : key.to)
        to << QStringLiteral("p.") + quoted(column);
    for (int64_t rowid : rowids)
        ids << QString::number(rowid);
    KeyBlockingRows rows{key.table, parent, key.from.join(QStringLiteral(", ")), {}, 0};
    const QString condition = QStringLiteral(" FROM %1 c WHERE (%2) IN (SELECT %3 FROM %4 p WHERE p.rowid IN (%5))")
                                  .arg(quoted(key.table), from.join(u','), to.join(u','), quoted(parent),
                                       ids.join(u','));
    sqlite3_stmt *stmt = nullptr;
    // A table without row ids has its rows counted.
    const bool byRowid =
        sqlite3_prepare_v2(handle, (QStringLiteral("SELECT c.rowid") + condition).toUtf8().constData(), -1, &stmt,
                           nullptr) == SQLITE_OK;
    if (!byRowid &&
        sqlite3_prepare_v2(handle, (QStringLiteral("SELECT NULL") + condition).toUtf8().constData(), -1, &stmt,
                           nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows.count;
        if (byRowid && rows.rowids.size() < kRowidsKept)
            rows.rowids << text(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return rows;
}

} // namespace

std::vector<KeyBlockingRows> KeyBlockingRows::restricting(sqlite3 *handle, const QString &parent,
                                                          const std::vector<int64_t> &rowids, bool deleting)
{
    std::vector<KeyBlockingRows> found;
    if (rowids.empty())
        return found;
    for (const RestrictKey &key : restrictKeys(handle, parent, deleting))
        if (KeyBlockingRows rows = referring(handle, key, parent, rowids); rows.count > 0)
            found.push_back(std::move(rows));
    return found;
}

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
        KeyBlockingRows &rows = found[{table, parent, sqlite3_column_int(stmt, 3)}];
        rows.table = table;
        rows.parent = parent;
        ++rows.count;
        if (sqlite3_column_type(stmt, 1) != SQLITE_NULL && rows.rowids.size() < kRowidsKept)
            rows.rowids << text(stmt, 1);
    }
    sqlite3_finalize(stmt);
    std::vector<KeyBlockingRows> all;
    for (auto &[which, rows] : found) {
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
            fresh.count -= earlier->count;
            const QSet<QString> old(earlier->rowids.begin(), earlier->rowids.end());
            fresh.rowids.removeIf([&](const QString &rowid) { return old.contains(rowid); });
        }
        if (fresh.count > 0)
            news.push_back(std::move(fresh));
    }
    return news;
}

#include "core/writeroom/FullTextUpkeep.h"

#include "sqltext/FullTextContent.h"

#include <sqlite3.h>

#include <vector>

namespace FullTextUpkeep {

namespace {

struct Index {
    QByteArray name;
    int version = 0;
};

// The full-text indexes whose text lives in a table the write changed.
std::vector<Index> indexesOverChangedTables(sqlite3 *handle, const WriteRecord &record)
{
    std::vector<Index> found;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle,
                           "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL "
                           "TABLE%'",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return found;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto *sql = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
        const FullTextContent::Where where = FullTextContent::of(QString::fromUtf8(sql ? sql : ""));
        if (where.kind != FullTextContent::Kind::External || record.of(where.table.toUtf8()).total() == 0)
            continue;
        found.push_back({QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))), where.version});
    }
    sqlite3_finalize(stmt);
    return found;
}

// Whether the write wrote one of the index's own tables (notes_idx_data of notes_idx): a trigger
// kept it.
bool ownTablesWritten(const WriteRecord &record, const QByteArray &index)
{
    const QByteArray prefix = index + '_';
    for (const auto &[table, counts] : record.tables())
        if (counts.total() > 0 && record.isShadow(table) && table.size() > prefix.size() &&
            sqlite3_strnicmp(table.constData(), prefix.constData(), int(prefix.size())) == 0)
            return true;
    return false;
}

QByteArray quoted(const QByteArray &name)
{
    QByteArray text = name;
    text.replace('"', "\"\"");
    return '"' + text + '"';
}

// The index's own check against its text: only a finding of damage counts, not a check SQLite
// could not run.
bool matchesItsText(sqlite3 *handle, const Index &index)
{
    const QByteArray name = quoted(index.name);
    const QByteArray sql = index.version == 5
                               ? "INSERT INTO " + name + "(" + name + ", rank) VALUES('integrity-check', 1)"
                               : "INSERT INTO " + name + "(" + name + ") VALUES('integrity-check')";
    const int rc = sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
    return (rc & 0xff) != SQLITE_CORRUPT;
}

} // namespace

QStringList staleIndexes(sqlite3 *handle, const WriteRecord &record)
{
    QStringList stale;
    if (record.tables().empty())
        return stale;
    for (const Index &index : indexesOverChangedTables(handle, record))
        if (!ownTablesWritten(record, index.name) && !matchesItsText(handle, index))
            stale << QString::fromUtf8(index.name);
    return stale;
}

} // namespace FullTextUpkeep

#include "structure/EmptySchemaCopy.h"

#include "core/SuperDatabaseClass.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"

#include <QtCore/QStringList>

#include <vector>

namespace {

struct SchemaEntry {
    QString type;
    QString name;
    QString sql; // every stored byte kept
};

// The file's own schema in rowid order; none when it cannot be read, or when the connection
// holds temporary objects of its own.
std::optional<std::vector<SchemaEntry>> fileSchema(SuperDatabaseClass &db)
{
    const platform::RecordSetRef temporary = db.SQLSelect(QStringLiteral("SELECT count(*) FROM temp.sqlite_master"));
    if (!temporary || temporary->RecordCount() != 1 || temporary->IdxField(1).IntegerValue() != 0)
        return std::nullopt;
    const platform::RecordSetRef rs = db.SQLSelect(
        QStringLiteral("SELECT type, name, sql FROM main.sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"));
    if (!rs)
        return std::nullopt;
    std::vector<SchemaEntry> entries;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        entries.push_back({rs->IdxField(1).StringValue(), platform::storedText(rs->IdxField(2).NativeValue()),
                           platform::storedText(rs->IdxField(3).NativeValue())});
    return entries;
}

// SQLite makes its own tables itself (sqlite_sequence with the first AUTOINCREMENT table, the
// statistics with ANALYZE) and refuses a CREATE of them.
bool madeBySqlite(const SchemaEntry &entry)
{
    return entry.name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive);
}

bool run(platform::SQLiteDatabase &copy, const QString &statement)
{
    copy.SQLSelect(statement);
    return copy.ErrorCode() == 0;
}

// A table the copy already has was made by a virtual table's CREATE (its shadow tables).
bool alreadyMade(platform::SQLiteDatabase &copy, const SchemaEntry &entry)
{
    if (entry.type != QLatin1String("table"))
        return false;
    const platform::RecordSetRef rs = copy.SQLSelect(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = ") +
                                                     platform::quoteLiteral(entry.name));
    return rs && rs->RecordCount() > 0;
}

// Only a CREATE is run: the texts come from the file, and the copy is never to be written beyond.
bool created(platform::SQLiteDatabase &copy, const SchemaEntry &entry)
{
    return entry.sql.trimmed().startsWith(QStringLiteral("CREATE "), Qt::CaseInsensitive) && run(copy, entry.sql);
}

// Each CREATE runs in the file's order; one that needs what a later one makes (a trigger on a
// table made again after it) is tried again after the others, as long as a pass makes something.
// False when one still cannot be made.
bool createAll(platform::SQLiteDatabase &copy, const std::vector<SchemaEntry> &entries)
{
    std::vector<const SchemaEntry *> pending;
    for (const SchemaEntry &entry : entries)
        if (!madeBySqlite(entry))
            pending.push_back(&entry);
    while (!pending.empty()) {
        std::vector<const SchemaEntry *> refused;
        for (const SchemaEntry *entry : pending)
            if (!alreadyMade(copy, *entry) && !created(copy, *entry))
                refused.push_back(entry);
        if (refused.size() == pending.size())
            return false;
        pending = std::move(refused);
    }
    return true;
}

// The settings that change what SQLite refuses in a schema change, as the window has them.
bool settingsCopied(SuperDatabaseClass &db, platform::SQLiteDatabase &copy)
{
    for (const QString &setting :
         {QStringLiteral("legacy_alter_table"), QStringLiteral("writable_schema"), QStringLiteral("trusted_schema")}) {
        const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("PRAGMA ") + setting);
        if (!rs || rs->RecordCount() != 1 ||
            !run(copy, QStringLiteral("PRAGMA ") + setting + QStringLiteral(" = ") +
                           QString::number(rs->IdxField(1).IntegerValue())))
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<platform::SQLiteDatabase> EmptySchemaCopy::of(SuperDatabaseClass &db)
{
    if (!db.withLocalConnection([](sqlite3 *) {}))
        return nullptr;
    const std::optional<std::vector<SchemaEntry>> entries = fileSchema(db);
    if (!entries)
        return nullptr;
    auto copy = std::make_unique<platform::SQLiteDatabase>();
    copy->DatabaseFile = QStringLiteral(":memory:");
    if (!copy->Connect() || !createAll(*copy, *entries) || !settingsCopied(db, *copy))
        return nullptr;
    return copy;
}

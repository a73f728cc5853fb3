#include "tasks/KeyEditCascade.h"

#include "core/SuperDatabaseClass.h"
#include "platform/text/SqlText.h"

#include <map>

namespace KeyEditCascade {

namespace {

struct Key {
    QStringList from, to;
    bool cascades = false;
};

// SQLite carries out cascades only while this setting is on for the connection; when it is off,
// followers returns an empty list.
bool foreignKeysOn(SuperDatabaseClass &db)
{
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("PRAGMA foreign_keys"));
    return rs && !rs->BOF() && !rs->EOF_() && rs->IdxField(1).IntegerValue() == 1;
}

QStringList tableNames(SuperDatabaseClass &db)
{
    QStringList names;
    // The underscore is escaped because LIKE takes a bare one for any character, which would also
    // leave out a table named "sqliteX".
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    for (; rs && !rs->EOF_(); rs->MoveNext())
        names << rs->IdxField(1).StringValue();
    return names;
}

// The parent's primary key, which a foreign key naming no parent columns refers to.
QStringList primaryKey(SuperDatabaseClass &db, const QString &table)
{
    // pk is 0 outside the key and otherwise the column's position in it, counted from 1. The map
    // sorts by it, so PRIMARY KEY (b, a) gives b, a whatever the column order.
    std::map<int64_t, QString> key;
    const platform::RecordSetRef rs =
        db.SQLSelect(QStringLiteral("PRAGMA table_info(") + platform::quoteIdentifier(table) + u')');
    for (; rs && !rs->EOF_(); rs->MoveNext())
        if (const int64_t position = rs->Field(QStringLiteral("pk")).IntegerValue(); position > 0)
            key[position] = rs->Field(QStringLiteral("name")).StringValue();
    QStringList names;
    for (const auto &[position, name] : key)
        names << name;
    return names;
}

// The child's single-column keys that name `table` and cascade its updates.
std::vector<Key> cascadingKeys(SuperDatabaseClass &db, const QString &child, const QString &table)
{
    std::map<int64_t, Key> keys;
    const platform::RecordSetRef rs =
        db.SQLSelect(QStringLiteral("PRAGMA foreign_key_list(") + platform::quoteIdentifier(child) + u')');
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        if (rs->Field(QStringLiteral("table")).StringValue().compare(table, Qt::CaseInsensitive) != 0)
            continue;
        Key &key = keys[rs->Field(QStringLiteral("id")).IntegerValue()];
        key.cascades = rs->Field(QStringLiteral("on_update"))
                           .StringValue()
                           .compare(QLatin1String("CASCADE"), Qt::CaseInsensitive) == 0;
        key.from << rs->Field(QStringLiteral("from")).StringValue();
        // NULL when the key names no parent column; key.to then stays empty and followers falls
        // back on the primary key.
        if (const platform::DatabaseField to = rs->Field(QStringLiteral("to")); !to.IsNull())
            key.to << to.StringValue();
    }
    std::vector<Key> found;
    for (auto &[id, key] : keys)
        if (key.cascades && key.from.size() == 1)
            found.push_back(key);
    return found;
}

} // namespace

QStringList followers(SuperDatabaseClass &db, const QString &table, const QStringList &columns,
                      const BoundStatement &where)
{
    QStringList said;
    if (!foreignKeysOn(db))
        return said;
    const QStringList parentKey = primaryKey(db, table);
    for (const QString &child : tableNames(db)) {
        for (const Key &key : cascadingKeys(db, child, table)) {
            const QString to = key.to.isEmpty() ? parentKey.value(0) : key.to.first();
            if (to.isEmpty() || !columns.contains(to, Qt::CaseInsensitive))
                continue;
            // Reads like SELECT count(*) FROM orders WHERE customer IN (SELECT id FROM customers
            // ...). where.sql follows the table name directly, so it has to bring its own leading
            // blank and WHERE, or be empty.
            const platform::RecordSetRef rs =
                db.SQLSelect(QStringLiteral("SELECT count(*) FROM ") + platform::quoteIdentifier(child) +
                                 QStringLiteral(" WHERE ") + platform::quoteIdentifier(key.from.first()) +
                                 QStringLiteral(" IN (SELECT ") + platform::quoteIdentifier(to) +
                                 QStringLiteral(" FROM ") + platform::quoteIdentifier(table) + where.sql + u')',
                             where.values);
            const int64_t rows = rs && !rs->BOF() && !rs->EOF_() ? rs->IdxField(1).IntegerValue() : 0;
            // A key without matching rows is left out; three matches read "3 rows of orders
            // (customer)".
            if (rows > 0)
                said << QStringLiteral("%1 %2 of %3 (%4)")
                            .arg(rows)
                            .arg(rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"), child, key.from.first());
        }
    }
    return said;
}

QString question(const QStringList &followers)
{
    return QStringLiteral("This change of the key also changes the rows that follow it in other tables (ON UPDATE "
                          "CASCADE): %1. Change it?")
        .arg(followers.join(QStringLiteral(", ")));
}

} // namespace KeyEditCascade

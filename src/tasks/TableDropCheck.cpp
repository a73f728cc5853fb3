/*
 * Finds out what dropping tables would do by really dropping them inside a savepoint and then
 * undoing it. The trial records foreign keys pointing in from other tables, drops that fail,
 * schema objects newly broken and rows lost elsewhere. Trial and real drop run the same statements
 * through `drop`, so the forecast follows the path of the deed. Everything read after the trial
 * drops has to be read before the rollback.
 */
#include "tasks/TableDropCheck.h"

#include "platform/SqlText.h"
#include "platform/StoredText.h"
#include "tasks/SchemaBreakage.h"

#include <map>

using platform::quoteIdentifier;
using platform::quoteLiteral;

namespace {

// Two names because `drop` nests its savepoint inside the trial's: each ROLLBACK TO and RELEASE
// then reaches its own level.
const QString checkSavepoint = QStringLiteral("quorsqlite_drop_check");
const QString oneSavepoint = QStringLiteral("quorsqlite_drop_one");

// The tables outside `tables` whose foreign keys name one of them.
QStringList referencingTables(RebuildConnection &db, const QStringList &tables)
{
    QStringList entries;
    for (const QString &table : tables) {
        const platform::RecordSetRef rs = db.query(
            QStringLiteral("SELECT DISTINCT m.name FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS f "
                           "WHERE m.type = 'table' AND f.\"table\" = ") +
            quoteLiteral(table) + QStringLiteral(" COLLATE NOCASE ORDER BY m.rowid"));
        for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext()) {
            const QString name = platform::storedText(rs->IdxField(1).NativeValue());
            // A table referring to itself, or to another one in the same drop, is no outside
            // reference.
            if (!tables.contains(name, Qt::CaseInsensitive))
                entries << QStringLiteral("the table ") + name + QStringLiteral(" refers to ") + table +
                               QStringLiteral(" by a foreign key");
        }
    }
    return entries;
}

bool foreignKeysOn(RebuildConnection &db)
{
    const platform::RecordSetRef rs = db.query(QStringLiteral("PRAGMA foreign_keys"));
    return rs && !rs->EOF_() && rs->IdxField(1).IntegerValue() != 0;
}

// The rows of each ordinary table outside `tables` (virtual tables and their shadow tables are
// an index's storage, not rows a user keeps). Counted only where a drop can delete rows
// elsewhere at all: with foreign keys enforced and some table referring to a dropped one, since
// a drop removes the dropped table's own triggers before its rows.
std::map<QString, int64_t> otherRowCounts(RebuildConnection &db, const QStringList &tables)
{
    std::map<QString, int64_t> counts;
    // The underscore is escaped because LIKE takes a bare one for any character, which would also
    // skip a user's table called `sqliteXdata`.
    const platform::RecordSetRef rs =
        db.query(QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext()) {
        const QString name = platform::storedText(rs->IdxField(1).NativeValue());
        if (tables.contains(name, Qt::CaseInsensitive))
            continue;
        const platform::RecordSetRef count = db.query(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(name));
        if (count && !count->EOF_())
            counts[name] = count->IdxField(1).IntegerValue();
    }
    return counts;
}

// "3 rows of notes" for each table that has fewer rows after the trial than before.
QStringList lostRows(const std::map<QString, int64_t> &before, const std::map<QString, int64_t> &after)
{
    QStringList entries;
    // 5 rows before and 2 after give "3 rows of notes". A table missing from `after` counts as
    // having 0 left; one that gained rows is left out.
    for (const auto &[table, rows] : before) {
        const auto now = after.find(table);
        const int64_t lost = rows - (now == after.end() ? 0 : now->second);
        if (lost > 0)
            entries << QStringLiteral("%1 %2 of %3").arg(lost).arg(lost == 1 ? "row" : "rows", table);
    }
    return entries;
}

// Unlike `referencingTables`, this also counts a foreign key from the table to itself.
bool isReferenced(RebuildConnection &db, const QString &table)
{
    const platform::RecordSetRef rs =
        db.query(QStringLiteral("SELECT count(*) FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS f "
                                "WHERE m.type = 'table' AND f.\"table\" = ") +
                 quoteLiteral(table) + QStringLiteral(" COLLATE NOCASE"));
    return rs && !rs->EOF_() && rs->IdxField(1).IntegerValue() > 0;
}

// For a referenced table with foreign keys enforced the order is triggers, rows, table: the
// written-out DELETE would otherwise fire the table's own delete triggers. Any other table gets
// the DROP TABLE alone. The list is complete before its first statement runs, so the schema is not
// read while it changes.
QStringList dropStatements(RebuildConnection &db, const QString &table)
{
    const QString name = quoteIdentifier(table);
    QStringList statements;
    if (foreignKeysOn(db) && isReferenced(db, table)) {
        const platform::RecordSetRef rs =
            db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ") +
                     quoteLiteral(table) + QStringLiteral(" COLLATE NOCASE"));
        for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
            statements << QStringLiteral("DROP TRIGGER ") +
                              quoteIdentifier(platform::storedText(rs->IdxField(1).NativeValue()));
        statements << QStringLiteral("DELETE FROM ") + name;
    }
    return statements << QStringLiteral("DROP TABLE ") + name;
}

} // namespace

// All or nothing for one table: an empty string means it is gone, any other text is the reason it
// still stands.
QString TableDropCheck::drop(RebuildConnection &db, const QString &table)
{
    if (!db.execute(QStringLiteral("SAVEPOINT ") + oneSavepoint))
        return db.error();
    for (const QString &statement : dropStatements(db, table))
        if (!db.execute(statement)) {
            // Read before the rollback, whose own statements could replace the error.
            const QString failure = db.error();
            // ROLLBACK TO undoes the work but leaves the savepoint open, so the RELEASE must
            // follow.
            db.execute(QStringLiteral("ROLLBACK TO ") + oneSavepoint);
            db.execute(QStringLiteral("RELEASE ") + oneSavepoint);
            // An empty message would read as success to the caller.
            return failure.isEmpty() ? QStringLiteral("the table was not dropped") : failure;
        }
    return db.execute(QStringLiteral("RELEASE ") + oneSavepoint) ? QString() : db.error();
}

TableDropCheck::Effects TableDropCheck::of(RebuildConnection &db, const QStringList &tables)
{
    Effects effects;
    effects.referencing = referencingTables(db, tables);
    db.setOwnTransaction(true);
    if (db.execute(QStringLiteral("SAVEPOINT ") + checkSavepoint)) {
        // Taken first, so that what was already broken is not blamed on the drop.
        const QStringList before = SchemaBreakage::find(db);
        const bool cascades = !effects.referencing.isEmpty() && foreignKeysOn(db);
        const std::map<QString, int64_t> rowsBefore = cascades ? otherRowCounts(db, tables) : decltype(rowsBefore){};
        // The drops add up: each table meets the schema and rows left by those before it, so the
        // order of `tables` can decide whether a foreign key refuses one. A refused drop undoes
        // itself and the loop goes on.
        for (const QString &table : tables)
            if (const QString failure = drop(db, table); !failure.isEmpty())
                effects.refused << table + QStringLiteral(": ") + failure;
        effects.broken = SchemaBreakage::newlyBroken(before, SchemaBreakage::find(db));
        // After a refusal the trial is only partly done, so its row counts would not describe the
        // whole drop.
        if (cascades && effects.refused.isEmpty())
            effects.losing = lostRows(rowsBefore, otherRowCounts(db, tables));
        // RELEASE alone would keep the trial's drops.
        db.execute(QStringLiteral("ROLLBACK TO ") + checkSavepoint);
        db.execute(QStringLiteral("RELEASE ") + checkSavepoint);
    }
    db.setOwnTransaction(false);
    return effects;
}

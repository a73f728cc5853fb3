#include "schema/TableDropCheck.h"

#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "schema/BreakageConsequences.h"
#include "schema/SchemaBreakage.h"

#include <QtCore/QDateTime>

#include <map>
#include <utility>

using platform::quoteIdentifier;
using platform::quoteLiteral;

namespace {

const QString checkSavepoint = QStringLiteral("quorsqlite_drop_check");
const QString oneSavepoint = QStringLiteral("quorsqlite_drop_one");

// One foreign key of another table that names a dropped one.
struct Reference {
    QString child;
    QString parent;   // as the child's clause writes it
    QStringList from; // the child's columns
    QStringList to;   // the parent's columns; empty for its primary key
    QString onDelete; // "CASCADE", "SET NULL", "SET DEFAULT", "RESTRICT" or "NO ACTION"
};

QStringList tableNames(RebuildConnection &db)
{
    QStringList names;
    const platform::RecordSetRef rs = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                              "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        names << platform::storedText(rs->IdxField(1).NativeValue());
    return names;
}

// The foreign keys of the tables outside `tables` (of every table, `fromAny`) that name one of
// them, read table by table (PRAGMA foreign_key_list; its rows of one key share an id, in the
// key's column order).
QList<Reference> referencesTo(RebuildConnection &db, const QStringList &tables, bool fromAny = false)
{
    QList<Reference> references;
    for (const QString &child : tableNames(db)) {
        if (!fromAny && tables.contains(child, Qt::CaseInsensitive))
            continue;
        const platform::RecordSetRef rs =
            db.query(QStringLiteral("PRAGMA foreign_key_list(") + quoteIdentifier(child) + u')');
        std::map<int64_t, Reference> keys;
        for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext()) {
            const QString parent = platform::storedText(rs->Field(QStringLiteral("table")).NativeValue());
            if (!tables.contains(parent, Qt::CaseInsensitive))
                continue;
            Reference &key = keys[rs->Field(QStringLiteral("id")).IntegerValue()];
            key.child = child;
            key.parent = parent;
            key.onDelete = rs->Field(QStringLiteral("on_delete")).StringValue().toUpper();
            key.from << rs->Field(QStringLiteral("from")).StringValue();
            if (const platform::DatabaseField to = rs->Field(QStringLiteral("to")); !to.IsNull())
                key.to << to.StringValue();
        }
        for (const auto &[id, key] : keys)
            references << key;
    }
    return references;
}

// "the table orders refers to audit_log by a foreign key", once for each table and dropped one.
QStringList referencingTables(const QList<Reference> &references, const QStringList &tables)
{
    QStringList entries;
    for (const QString &table : tables)
        for (const Reference &reference : references) {
            const QString entry = QStringLiteral("the table ") + reference.child + QStringLiteral(" refers to ") +
                                  table + QStringLiteral(" by a foreign key");
            if (reference.parent.compare(table, Qt::CaseInsensitive) == 0 && !entries.contains(entry))
                entries << entry;
        }
    return entries;
}

// The parent's primary key columns, in key order (the row id where it has none).
QStringList primaryKey(RebuildConnection &db, const QString &table)
{
    std::map<int64_t, QString> keys;
    const platform::RecordSetRef rs = db.query(platform::tableInfoQuery(table));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        if (const int64_t at = rs->Field(QStringLiteral("pk")).IntegerValue(); at > 0)
            keys[at] = rs->Field(QStringLiteral("name")).StringValue();
    QStringList names;
    for (const auto &[at, name] : keys)
        names << name;
    return names.isEmpty() ? QStringList{QStringLiteral("rowid")} : names;
}

// The child's rows that refer to a row of the parent: every key column set, and matching.
int64_t referringRows(RebuildConnection &db, const Reference &reference)
{
    const QStringList to = reference.to.isEmpty() ? primaryKey(db, reference.parent) : reference.to;
    QStringList set, match;
    for (qsizetype i = 0; i < reference.from.size() && i < to.size(); ++i) {
        const QString from = QStringLiteral("c.") + quoteIdentifier(reference.from[i]);
        set << from + QStringLiteral(" IS NOT NULL");
        match << QStringLiteral("p.") + quoteIdentifier(to[i]) + QStringLiteral(" = ") + from;
    }
    if (set.isEmpty())
        return 0;
    const platform::RecordSetRef rs =
        db.query(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(reference.child) +
                 QStringLiteral(" AS c WHERE ") + set.join(QStringLiteral(" AND ")) +
                 QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + quoteIdentifier(reference.parent) +
                 QStringLiteral(" AS p WHERE ") + match.join(QStringLiteral(" AND ")) + u')');
    return rs && !rs->EOF_() ? rs->IdxField(1).IntegerValue() : 0;
}

QString rowCount(int64_t rows, const QString &table)
{
    return QStringLiteral("%1 %2 of %3").arg(rows).arg(rows == 1 ? "row" : "rows", table);
}

// Whether SET DEFAULT gives the referring rows a key that is not NULL: its parent is the table
// being dropped, so no row is left for it to refer to and SQLite refuses the drop.
bool defaultsRefer(RebuildConnection &db, const Reference &reference)
{
    const platform::RecordSetRef rs =
        db.query(QStringLiteral("PRAGMA table_info(") + quoteIdentifier(reference.child) + u')');
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext()) {
        if (!reference.from.contains(rs->Field(QStringLiteral("name")).StringValue(), Qt::CaseInsensitive))
            continue;
        const platform::DatabaseField value = rs->Field(QStringLiteral("dflt_value"));
        if (!value.IsNull() && value.StringValue().compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

// What the drop does to the rows that refer to it, where foreign keys are enforced: the rows it
// changes (SET NULL, SET DEFAULT) and the rows that hold it back (NO ACTION, RESTRICT).
void referringRowEffects(RebuildConnection &db, const QList<Reference> &references, TableDropCheck::Effects &effects)
{
    for (const Reference &reference : references) {
        const int64_t rows = referringRows(db, reference);
        if (rows == 0 || reference.onDelete == QStringLiteral("CASCADE"))
            continue;
        const QString columns = reference.from.join(QStringLiteral(", "));
        if (reference.onDelete == QStringLiteral("SET NULL"))
            effects.changing << rowCount(rows, reference.child) + QStringLiteral(" (") + columns +
                                    QStringLiteral(" set to NULL)");
        else if (reference.onDelete == QStringLiteral("SET DEFAULT") && !defaultsRefer(db, reference))
            effects.changing << rowCount(rows, reference.child) + QStringLiteral(" (") + columns +
                                    QStringLiteral(" set to the default)");
        else
            effects.blocking << rowCount(rows, reference.child) +
                                    (rows == 1 ? QStringLiteral(" refers") : QStringLiteral(" refer")) +
                                    QStringLiteral(" to it by ") + columns + QStringLiteral(", ON DELETE ") +
                                    reference.onDelete;
    }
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
    // PRAGMA table_list (SQLite 3.37 on) tells shadow tables apart; an older engine has none
    // but those of the full-text modules it has, whose rows change with their own tables' only.
    QStringList names;
    const platform::RecordSetRef rs =
        db.query(QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        names << platform::storedText(rs->IdxField(1).NativeValue());
    if (!rs)
        names = tableNames(db);
    for (const QString &name : names) {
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
    for (const auto &[table, rows] : before) {
        const auto now = after.find(table);
        const int64_t lost = rows - (now == after.end() ? 0 : now->second);
        if (lost > 0)
            entries << rowCount(lost, table);
    }
    return entries;
}

// "8 rows of comments" for each of `tables` that has rows; past kCountedRows "more than 1000
// rows of comments", so that the question never waits for a big table to be read through.
constexpr int64_t kCountedRows = 1000;

QStringList ownRowCounts(RebuildConnection &db, const QStringList &tables)
{
    QStringList entries;
    for (const QString &table : tables) {
        const platform::RecordSetRef rs = db.query(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT %2)")
                                                       .arg(quoteIdentifier(table), QString::number(kCountedRows + 1)));
        const int64_t rows = rs && !rs->EOF_() ? rs->IdxField(1).IntegerValue() : 0;
        if (rows > kCountedRows)
            entries << QStringLiteral("more than ") + rowCount(kCountedRows, table);
        else if (rows > 0)
            entries << rowCount(rows, table);
    }
    return entries;
}

bool isReferenced(RebuildConnection &db, const QString &table) { return !referencesTo(db, {table}).isEmpty(); }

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

int64_t pragmaValue(RebuildConnection &db, const QString &pragma)
{
    const platform::RecordSetRef rs = db.query(QStringLiteral("PRAGMA ") + pragma);
    return rs && !rs->EOF_() ? rs->IdxField(1).IntegerValue() : 0;
}

bool isOrdinaryTable(RebuildConnection &db, const QString &table)
{
    const platform::RecordSetRef rs =
        db.query(QStringLiteral("SELECT sql LIKE 'CREATE TABLE%' FROM sqlite_master WHERE type = 'table' AND name = ") +
                 quoteLiteral(table));
    return rs && !rs->EOF_() && rs->IdxField(1).IntegerValue() != 0;
}

// Takes an ordinary table out of the schema for the trial as a drop does, but without the drop's
// work on its rows (a pass over every page of it and its indexes, only to be rolled back): its
// own triggers go, and it takes a name nothing names. The legacy rename keeps every view's and
// other trigger's text as it is, so what named the table breaks as after a drop. Only where the
// drop deletes no rows first (no enforced foreign key names it), so nothing else differs.
bool setAside(RebuildConnection &db, const QString &table, int number)
{
    if (!isOrdinaryTable(db, table))
        return false;
    const platform::RecordSetRef rs =
        db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ") +
                 quoteLiteral(table) + QStringLiteral(" COLLATE NOCASE"));
    QStringList triggers;
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        triggers << platform::storedText(rs->IdxField(1).NativeValue());
    for (const QString &trigger : triggers)
        if (!db.execute(QStringLiteral("DROP TRIGGER ") + quoteIdentifier(trigger)))
            return false;
    const QString aside =
        QStringLiteral("quorsqlite_dropped_%1_%2").arg(number).arg(QDateTime::currentMSecsSinceEpoch());
    return db.execute(QStringLiteral("ALTER TABLE ") + quoteIdentifier(table) + QStringLiteral(" RENAME TO ") +
                      quoteIdentifier(aside));
}

// The trial's drops: set aside where that is the same, else dropped (and so refused) for real.
void tryDrops(RebuildConnection &db, const QStringList &tables, bool deletesRows, TableDropCheck::Effects &effects)
{
    const int64_t legacy = pragmaValue(db, QStringLiteral("legacy_alter_table"));
    if (!deletesRows)
        db.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (!deletesRows && setAside(db, tables[i], int(i)))
            continue;
        if (const QString failure = TableDropCheck::drop(db, tables[i]); !failure.isEmpty())
            effects.refused << tables[i] + QStringLiteral(": ") + failure;
    }
    if (!deletesRows)
        db.execute(QStringLiteral("PRAGMA legacy_alter_table = ") + QString::number(legacy));
}

} // namespace

QString TableDropCheck::drop(RebuildConnection &db, const QString &table)
{
    if (!db.execute(QStringLiteral("SAVEPOINT ") + oneSavepoint))
        return db.error();
    for (const QString &statement : dropStatements(db, table))
        if (!db.execute(statement)) {
            const QString failure = db.error();
            db.execute(QStringLiteral("ROLLBACK TO ") + oneSavepoint);
            db.execute(QStringLiteral("RELEASE ") + oneSavepoint);
            return failure.isEmpty() ? QStringLiteral("the table was not dropped") : failure;
        }
    return db.execute(QStringLiteral("RELEASE ") + oneSavepoint) ? QString() : db.error();
}

TableDropCheck::Effects TableDropCheck::of(RebuildConnection &db, const QStringList &tables)
{
    Effects effects;
    const QList<Reference> references = referencesTo(db, tables);
    effects.referencing = referencingTables(references, tables);
    if (foreignKeysOn(db))
        referringRowEffects(db, references, effects);
    effects.ownRows = ownRowCounts(db, tables);
    db.setOwnTransaction(true);
    if (db.execute(QStringLiteral("SAVEPOINT ") + checkSavepoint)) {
        const QStringList before = SchemaBreakage::find(db);
        const bool cascades = !effects.referencing.isEmpty() && foreignKeysOn(db);
        const std::map<QString, int64_t> rowsBefore = cascades ? otherRowCounts(db, tables) : decltype(rowsBefore){};
        // An enforced key that names a dropped table, from any table (itself and the others
        // dropped with it too), makes the drop delete its rows first, which may be refused.
        const bool deletesRows = foreignKeysOn(db) && !referencesTo(db, tables, true).isEmpty();
        tryDrops(db, tables, deletesRows, effects);
        effects.broken = SchemaBreakage::newlyBroken(before, SchemaBreakage::find(db));
        BreakageConsequences::Found consequences = BreakageConsequences::of(db, effects.broken);
        effects.stopping = std::move(consequences.stopping);
        effects.brokenViews = std::move(consequences.views);
        if (cascades && effects.refused.isEmpty())
            effects.losing = lostRows(rowsBefore, otherRowCounts(db, tables));
        db.execute(QStringLiteral("ROLLBACK TO ") + checkSavepoint);
        db.execute(QStringLiteral("RELEASE ") + checkSavepoint);
    }
    db.setOwnTransaction(false);
    return effects;
}

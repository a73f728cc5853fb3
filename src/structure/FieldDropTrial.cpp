#include "structure/FieldDropTrial.h"

#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"

#include <algorithm>
#include <optional>

using platform::quoteIdentifier;

namespace {

using Blocker = FieldDropProbe::Blocker;

const QString trialSavepoint = QStringLiteral("quorsqlite_droptrial_trigger");

// The names of the schema objects `where` picks in `schema` ("main" or "temp"), with every
// stored byte kept.
QStringList namesOf(const DropTrialSql &sql, const QString &where, const QString &schema = QStringLiteral("main"))
{
    QStringList names;
    const platform::RecordSetRef rs = sql.select(QStringLiteral("SELECT name FROM ") + schema +
                                                 QStringLiteral(".sqlite_master WHERE ") + where +
                                                 QStringLiteral(" ORDER BY rowid"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        names << platform::storedText(rs->IdxField(1).NativeValue());
    return names;
}

// The virtual tables that cannot read a row of what they keep. An external-content full-text
// table prepares its read of the content table even when that holds no row, so an empty copy
// of the schema fails here just as the file does.
QStringList unreadableVirtualTables(const DropTrialSql &sql)
{
    QStringList unreadable;
    for (const QString &name : namesOf(sql, QStringLiteral("type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%'")))
        if (!sql.select(QStringLiteral("SELECT * FROM main.") + quoteIdentifier(name) + QStringLiteral(" LIMIT 1")))
            unreadable << name;
    return unreadable;
}

// The statements that fire the triggers of `object`, under EXPLAIN so that nothing runs.
QStringList firingStatements(const DropTrialSql &sql, const QString &object)
{
    const QString name = quoteIdentifier(object);
    QStringList assignments;
    const platform::RecordSetRef rs = sql.select(QStringLiteral("SELECT name FROM pragma_table_xinfo(") +
                                                 platform::quoteLiteral(object) + QStringLiteral(") WHERE hidden = 0"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext()) {
        const QString column = quoteIdentifier(platform::storedText(rs->IdxField(1).NativeValue()));
        assignments << column + QStringLiteral(" = ") + column;
    }
    QStringList statements{QStringLiteral("EXPLAIN INSERT INTO ") + name + QStringLiteral(" DEFAULT VALUES"),
                           QStringLiteral("EXPLAIN DELETE FROM ") + name};
    if (!assignments.isEmpty())
        statements << QStringLiteral("EXPLAIN UPDATE ") + name + QStringLiteral(" SET ") +
                          assignments.join(QStringLiteral(", "));
    return statements;
}

struct StoredTrigger {
    QString name;
    QString object; // the table or view it is on
    QString sql;    // its CREATE TRIGGER text, every byte kept
};

std::vector<StoredTrigger> storedTriggers(const DropTrialSql &sql)
{
    std::vector<StoredTrigger> triggers;
    const platform::RecordSetRef rs = sql.select(
        QStringLiteral("SELECT name, tbl_name, sql FROM main.sqlite_master WHERE type = 'trigger' ORDER BY rowid"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        triggers.push_back({platform::storedText(rs->IdxField(1).NativeValue()),
                            platform::storedText(rs->IdxField(2).NativeValue()),
                            platform::storedText(rs->IdxField(3).NativeValue())});
    return triggers;
}

// The triggers that SQLite cannot compile, each judged with every other trigger of the file
// out of the way (a trigger that fires another's broken one is not broken itself). SQLite's
// DROP COLUMN does not judge what a trigger's UPDATE assigns; this does. Every trigger goes once
// and each comes back alone for its turn (SQLite reads a trigger's body only when it fires), so
// the work grows with the number of triggers, not with its square.
QStringList uncompilableTriggers(const DropTrialSql &sql)
{
    const std::vector<StoredTrigger> triggers = storedTriggers(sql);
    QStringList broken;
    if (triggers.empty() || !sql.run(QStringLiteral("SAVEPOINT ") + trialSavepoint))
        return broken;
    for (const StoredTrigger &trigger : triggers)
        sql.run(QStringLiteral("DROP TRIGGER main.") + quoteIdentifier(trigger.name));
    for (const StoredTrigger &trigger : triggers) {
        if (!sql.run(trigger.sql))
            continue;
        const QStringList statements = firingStatements(sql, trigger.object);
        if (std::any_of(statements.begin(), statements.end(),
                        [&](const QString &statement) { return !sql.select(statement); }))
            broken << trigger.name;
        sql.run(QStringLiteral("DROP TRIGGER main.") + quoteIdentifier(trigger.name));
    }
    sql.run(QStringLiteral("ROLLBACK TO ") + trialSavepoint);
    sql.run(QStringLiteral("RELEASE ") + trialSavepoint);
    return broken;
}

// A view or trigger SQLite's refusal may name, and the schema that holds it: the connection's
// own temporary ones (which may reach an attached database's tables) are judged with the file's.
struct SchemaObject {
    Blocker blocker;
    QString schema;
};

// The object SQLite's refusal of the drop names ("error in view v after drop column: ..."),
// matched against the stored names (read once) so that a name holding spaces is read whole.
// SQLite judges the file's objects before the temporary ones, and they are matched in that order.
std::optional<SchemaObject> namedIn(const std::vector<SchemaObject> &objects, const QString &message)
{
    for (const SchemaObject &object : objects)
        if (message.startsWith(QStringLiteral("error in ") + object.blocker.kind + u' ' + object.blocker.name +
                               QStringLiteral(" after drop column: ")))
            return object;
    return std::nullopt;
}

// The views and triggers of the file and of the connection's temporary schema.
std::vector<SchemaObject> viewsAndTriggers(const DropTrialSql &sql)
{
    std::vector<SchemaObject> objects;
    for (const QString &schema : {QStringLiteral("main"), QStringLiteral("temp")})
        for (const QString &kind : {QStringLiteral("view"), QStringLiteral("trigger")})
            for (const QString &name : namesOf(sql, QStringLiteral("type = '") + kind + QStringLiteral("'"), schema))
                objects.push_back({{kind, name}, schema});
    return objects;
}

} // namespace

std::vector<Blocker> FieldDropTrial::blockers(const DropTrialSql &sql, const QString &table, const QString &field,
                                              const QStringList &indexes)
{
    std::vector<Blocker> found;
    const QStringList unreadableBefore = unreadableVirtualTables(sql);
    const QStringList uncompilableBefore = uncompilableTriggers(sql);
    for (const QString &index : indexes)
        sql.run(QStringLiteral("DROP INDEX main.") + quoteIdentifier(index));
    const QString drop = QStringLiteral("ALTER TABLE main.") + quoteIdentifier(table) +
                         QStringLiteral(" DROP COLUMN ") + quoteIdentifier(field);
    const std::vector<SchemaObject> objects = viewsAndTriggers(sql);
    while (!sql.run(drop)) {
        const std::optional<SchemaObject> named = namedIn(objects, sql.message());
        if (!named || !sql.run(QStringLiteral("DROP ") + named->blocker.kind.toUpper() + u' ' + named->schema + u'.' +
                               quoteIdentifier(named->blocker.name)))
            return found;
        found.push_back(named->blocker);
    }
    for (const QString &name : unreadableVirtualTables(sql))
        if (!unreadableBefore.contains(name))
            found.push_back({QStringLiteral("table"), name});
    for (const QString &name : uncompilableTriggers(sql))
        if (!uncompilableBefore.contains(name))
            found.push_back({QStringLiteral("trigger"), name});
    return found;
}

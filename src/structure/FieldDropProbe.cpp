#include "structure/FieldDropProbe.h"

#include "core/DatabaseWindow.h"
#include "core/SuperDatabaseClass.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"

#include <algorithm>

using platform::quoteIdentifier;

namespace {

const QString probeSavepoint = QStringLiteral("quorsqlite_dropprobe");

// The names of the schema objects `where` picks, with every stored byte kept.
QStringList namesOf(SuperDatabaseClass &db, const QString &where)
{
    QStringList names;
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE ") + where +
                                                   QStringLiteral(" ORDER BY rowid"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        names << platform::storedText(rs->IdxField(1).NativeValue());
    return names;
}

bool run(SuperDatabaseClass &db, const QString &statement)
{
    db.SQLExecuteSetting(statement);
    return db.errorcode() == 0;
}

// The virtual tables that cannot read a row of what they keep.
QStringList unreadableVirtualTables(SuperDatabaseClass &db)
{
    QStringList unreadable;
    for (const QString &name : namesOf(db, QStringLiteral("type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%'")))
        if (!db.SQLSelect(QStringLiteral("SELECT * FROM ") + quoteIdentifier(name) + QStringLiteral(" LIMIT 1")))
            unreadable << name;
    return unreadable;
}

// The statements that fire the triggers of `object`, under EXPLAIN so that nothing runs.
QStringList firingStatements(SuperDatabaseClass &db, const QString &object)
{
    const QString name = quoteIdentifier(object);
    QStringList assignments;
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT name FROM pragma_table_xinfo(") +
                                                   platform::quoteLiteral(object) +
                                                   QStringLiteral(") WHERE hidden = 0"));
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

std::vector<StoredTrigger> storedTriggers(SuperDatabaseClass &db)
{
    std::vector<StoredTrigger> triggers;
    const platform::RecordSetRef rs = db.SQLSelect(
        QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY rowid"));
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
QStringList uncompilableTriggers(SuperDatabaseClass &db)
{
    const QString inner = probeSavepoint + QStringLiteral("_trigger");
    const std::vector<StoredTrigger> triggers = storedTriggers(db);
    QStringList broken;
    if (triggers.empty() || !run(db, QStringLiteral("SAVEPOINT ") + inner))
        return broken;
    for (const StoredTrigger &trigger : triggers)
        run(db, QStringLiteral("DROP TRIGGER ") + quoteIdentifier(trigger.name));
    for (const StoredTrigger &trigger : triggers) {
        if (!run(db, trigger.sql))
            continue;
        const QStringList statements = firingStatements(db, trigger.object);
        if (std::any_of(statements.begin(), statements.end(),
                        [&](const QString &statement) { return !db.SQLSelect(statement); }))
            broken << trigger.name;
        run(db, QStringLiteral("DROP TRIGGER ") + quoteIdentifier(trigger.name));
    }
    run(db, QStringLiteral("ROLLBACK TO ") + inner);
    run(db, QStringLiteral("RELEASE ") + inner);
    return broken;
}

// The view or trigger SQLite's refusal of the drop names ("error in view v after drop column:
// ..."), matched against the stored names (`names`: kind and name, read once) so that a name
// holding spaces is read whole.
std::optional<FieldDropProbe::Blocker> namedIn(const std::vector<FieldDropProbe::Blocker> &names,
                                               const QString &message)
{
    for (const FieldDropProbe::Blocker &object : names)
        if (message.startsWith(QStringLiteral("error in ") + object.kind + u' ' + object.name +
                               QStringLiteral(" after drop column: ")))
            return object;
    return std::nullopt;
}

// The views and triggers of the file, as namedIn matches them.
std::vector<FieldDropProbe::Blocker> viewsAndTriggers(SuperDatabaseClass &db)
{
    std::vector<FieldDropProbe::Blocker> names;
    for (const QString kind : {QStringLiteral("view"), QStringLiteral("trigger")})
        for (const QString &name : namesOf(db, QStringLiteral("type = '") + kind + QStringLiteral("'")))
            names.push_back({kind, name});
    return names;
}

// The drop tried until SQLite makes it or refuses it for a reason that names no view or
// trigger; what it named on the way.
std::vector<FieldDropProbe::Blocker> tryDrop(SuperDatabaseClass &db, const QString &table, const QString &field,
                                             const QStringList &indexes)
{
    std::vector<FieldDropProbe::Blocker> found;
    const QStringList unreadableBefore = unreadableVirtualTables(db);
    const QStringList uncompilableBefore = uncompilableTriggers(db);
    for (const QString &index : indexes)
        run(db, QStringLiteral("DROP INDEX ") + quoteIdentifier(index));
    const QString drop = QStringLiteral("ALTER TABLE ") + quoteIdentifier(table) + QStringLiteral(" DROP COLUMN ") +
                         quoteIdentifier(field);
    const std::vector<FieldDropProbe::Blocker> names = viewsAndTriggers(db);
    while (!run(db, drop)) {
        const std::optional<FieldDropProbe::Blocker> named = namedIn(names, db.errormessage());
        if (!named || !run(db, QStringLiteral("DROP ") + named->kind.toUpper() + u' ' + quoteIdentifier(named->name)))
            return found;
        found.push_back(*named);
    }
    for (const QString &name : unreadableVirtualTables(db))
        if (!unreadableBefore.contains(name))
            found.push_back({QStringLiteral("table"), name});
    for (const QString &name : uncompilableTriggers(db))
        if (!uncompilableBefore.contains(name))
            found.push_back({QStringLiteral("trigger"), name});
    return found;
}

} // namespace

std::vector<FieldDropProbe::Blocker> FieldDropProbe::blockers(SuperDatabaseClass &db, const QString &table,
                                                              const QString &field, const QStringList &indexes)
{
    if (!db.parentwindow || db.parentwindow->AMConnectedtoServer)
        return {};
    if (!run(db, QStringLiteral("SAVEPOINT ") + probeSavepoint))
        return {};
    std::vector<Blocker> found = tryDrop(db, table, field, indexes);
    // Nothing of the try may stay: where the savepoint cannot be rolled back, the whole
    // transaction is, rather than a RELEASE keeping the drop.
    if (run(db, QStringLiteral("ROLLBACK TO ") + probeSavepoint))
        run(db, QStringLiteral("RELEASE ") + probeSavepoint);
    else
        run(db, QStringLiteral("ROLLBACK"));
    return found;
}

QString FieldDropProbe::usePhrase(const std::vector<Blocker> &blockers)
{
    QStringList parts;
    for (const QString kind : {QStringLiteral("view"), QStringLiteral("table"), QStringLiteral("trigger")}) {
        QStringList names;
        for (const Blocker &blocker : blockers)
            if (blocker.kind == kind)
                names << blocker.name;
        if (!names.isEmpty())
            parts << QStringLiteral("the ") + kind + (names.size() > 1 ? QStringLiteral("s ") : QStringLiteral(" ")) +
                         names.join(QStringLiteral(", "));
    }
    if (parts.isEmpty())
        return QString();
    QString phrase = parts.size() == 1 ? parts.front()
                                       : QStringList(parts.mid(0, parts.size() - 1)).join(QStringLiteral(", ")) +
                                             QStringLiteral(" and ") + parts.last();
    phrase[0] = phrase[0].toUpper();
    return phrase + (blockers.size() == 1 ? QStringLiteral(" uses it") : QStringLiteral(" use it"));
}

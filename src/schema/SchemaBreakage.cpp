#include "schema/SchemaBreakage.h"

#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "sqltext/ColumnListPragma.h"

#include <algorithm>
#include <functional>
#include <map>

using platform::quoteIdentifier;

namespace {

const QString probeSavepoint = QStringLiteral("quorsqlite_probe");

QStringList firstColumn(RebuildConnection &db, const QString &sql)
{
    QStringList values;
    const platform::RecordSetRef rs = db.query(sql);
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        values << platform::storedText(rs->IdxField(1).NativeValue());
    return values;
}

QStringList brokenViews(RebuildConnection &db)
{
    QStringList broken;
    for (const QString &view :
         firstColumn(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY rowid")))
        if (!db.query(QStringLiteral("SELECT * FROM ") + quoteIdentifier(view) + QStringLiteral(" LIMIT 0")))
            broken << QStringLiteral("error in view ") + view + QStringLiteral(": ") + db.error();
    return broken;
}

// A virtual table reads what it keeps from elsewhere (an external-content full-text table reads
// its content table's columns by name): one row is read from each, which fails once what it
// reads is gone or renamed.
QStringList brokenVirtualTables(RebuildConnection &db)
{
    QStringList broken;
    for (const QString &table :
         firstColumn(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                        "sql LIKE 'CREATE VIRTUAL TABLE%' ORDER BY rowid")))
        if (!db.query(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table) + QStringLiteral(" LIMIT 1")))
            broken << QStringLiteral("error in table ") + table + QStringLiteral(": ") + db.error();
    return broken;
}

// The statements that fire every trigger of `object`: an insert, a delete and an update of
// each column that can be assigned (generated columns cannot), each under EXPLAIN.
QStringList firingStatements(RebuildConnection &db, const QString &object)
{
    const QString name = quoteIdentifier(object);
    QStringList statements{QStringLiteral("EXPLAIN INSERT INTO ") + name + QStringLiteral(" DEFAULT VALUES"),
                           QStringLiteral("EXPLAIN DELETE FROM ") + name};
    QStringList assignments;
    const platform::RecordSetRef rs =
        ColumnListPragma::read([&db](const QString &pragma) { return db.query(pragma); }, object);
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        if (ColumnListPragma::hiddenKind(*rs) == 0) {
            const QString column = quoteIdentifier(rs->Field(QStringLiteral("name")).StringValue());
            assignments << column + QStringLiteral(" = ") + column;
        }
    if (!assignments.isEmpty())
        statements << QStringLiteral("EXPLAIN UPDATE ") + name + QStringLiteral(" SET ") +
                          assignments.join(QStringLiteral(", "));
    return statements;
}

// What each statement answers when it is prepared: empty when it compiles, else SQLite's message.
QStringList answers(RebuildConnection &db, const QStringList &statements)
{
    QStringList result;
    for (const QString &statement : statements)
        result << (db.query(statement) ? QString() : db.error());
    return result;
}

// `probe` run with only the triggers `kept` of `all` left; everything it did is rolled back.
QStringList withTriggersOnly(RebuildConnection &db, const QStringList &all, const QStringList &kept,
                             const std::function<QStringList()> &probe)
{
    if (!db.execute(QStringLiteral("SAVEPOINT ") + probeSavepoint))
        return {};
    for (const QString &trigger : all)
        if (!kept.contains(trigger))
            db.execute(QStringLiteral("DROP TRIGGER ") + quoteIdentifier(trigger));
    QStringList result = probe();
    db.execute(QStringLiteral("ROLLBACK TO ") + probeSavepoint);
    db.execute(QStringLiteral("RELEASE ") + probeSavepoint);
    return result;
}

// The broken triggers among `triggers`, all on `object`. Where every firing statement compiles
// with all of them in place, none is broken; otherwise each is tried alone, and a statement
// that fails with it but not (or otherwise) without any trigger names it.
QStringList brokenTriggersOf(RebuildConnection &db, const QString &object, const QStringList &triggers)
{
    const QStringList statements = firingStatements(db, object);
    const QStringList together = answers(db, statements);
    if (std::all_of(together.begin(), together.end(), [](const QString &answer) { return answer.isEmpty(); }))
        return {};
    const auto probe = [&] { return answers(db, statements); };
    const QStringList bare = withTriggersOnly(db, triggers, {}, probe);
    QStringList broken;
    for (const QString &trigger : triggers) {
        const QStringList alone = withTriggersOnly(db, triggers, {trigger}, probe);
        for (qsizetype i = 0; i < alone.size(); ++i)
            if (!alone[i].isEmpty() && (i >= bare.size() || alone[i] != bare[i])) {
                broken << QStringLiteral("error in trigger ") + trigger + QStringLiteral(": ") + alone[i];
                break;
            }
    }
    return broken;
}

QStringList brokenTriggers(RebuildConnection &db)
{
    std::map<QString, QStringList> byObject;
    const platform::RecordSetRef rs = db.query(
        QStringLiteral("SELECT tbl_name, name FROM sqlite_master WHERE type = 'trigger' ORDER BY tbl_name, rowid"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        byObject[platform::storedText(rs->IdxField(1).NativeValue())]
            << platform::storedText(rs->IdxField(2).NativeValue());
    QStringList broken;
    for (const auto &[object, triggers] : byObject)
        broken << brokenTriggersOf(db, object, triggers);
    return broken;
}

} // namespace

QStringList SchemaBreakage::find(RebuildConnection &connection)
{
    return brokenViews(connection) + brokenVirtualTables(connection) + brokenTriggers(connection);
}

QStringList SchemaBreakage::newlyBroken(const QStringList &before, const QStringList &after)
{
    QStringList broken = after;
    broken.removeIf([&](const QString &entry) { return before.contains(entry); });
    return broken;
}

#include "schema/TableRebuild.h"

#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "sqltext/ColumnListPragma.h"
#include "sqltext/ColumnUses.h"
#include "sqltext/CreateTableParser.h"
#include "schema/SchemaBreakage.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using platform::quoteIdentifier;
using platform::quoteLiteral;

namespace {

const QString savepointName = QStringLiteral("quorsqlite_rebuild");

// A stored CREATE INDEX or CREATE TRIGGER of the table, recreated after the rebuild.
struct SchemaObject {
    QString type;
    QString name;
    QString sql;
};

using platform::sameName;

bool containsName(const QStringList &names, const QString &name)
{
    return std::any_of(names.begin(), names.end(), [&](const QString &other) { return sameName(other, name); });
}

// True when `sql` names `column` after its first "(" (an index's columns, expression or
// WHERE clause).
bool mentions(const QString &sql, const QString &column)
{
    const qsizetype open = sql.indexOf(u'(');
    const QString part = open < 0 ? sql : sql.mid(open);
    return containsName(CreateTableParser::identifiers(part), column);
}

// A text value with every byte SQLite holds.
QString stored(const platform::DatabaseField &field) { return platform::storedText(field.NativeValue()); }

qint64 integerAnswer(RebuildConnection &db, const QString &sql)
{
    const platform::RecordSetRef rs = db.query(sql);
    return rs && !rs->EOF_() ? rs->IdxField(1).IntegerValue() : 0;
}

// The change of one table, step by step, inside the savepoint a RebuildSession holds; every
// step answers an error text, empty when it succeeded.
class RebuildRun {
public:
    // `keysMayChange` is called before any change that could leave a foreign key pointing
    // nowhere, so that the keys are counted first.
    RebuildRun(
        RebuildConnection &connection, const TableRebuildPlan &plan, std::function<void()> keysMayChange = [] {})
        : db(connection), plan(plan), newBody(plan.newBody), keysMayChange(std::move(keysMayChange))
    {
    }

    // Names are read with every stored byte kept (platform/StoredText.h), so two names that
    // differ only in bytes that are no UTF-8 stay two. A plan whose texts were read with
    // replacement characters instead cannot say which of such names it means: it is refused
    // rather than guessed, before anything is changed.
    QString lossyNameRefusal()
    {
        const platform::RecordSetRef rs =
            db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ") +
                     quoteLiteral(plan.table));
        if (!rs || rs->EOF_() || !platform::holdsUndecodedBytes(stored(rs->IdxField(1))))
            return {};
        const QString dropped = plan.droppedColumn.value_or(QString());
        for (const QString *text : {&plan.newBody, &dropped, &plan.renamedFrom, &plan.renamedTo})
            if (text->contains(QChar::ReplacementCharacter))
                return refusal(QStringLiteral("the table's definition holds names stored in bytes that are not UTF-8 "
                                              "text, so the field meant cannot be told apart from the others for "
                                              "certain"),
                               QStringLiteral("Nothing was changed."));
        return {};
    }

    // The change, then SQLite's judgement of every view and trigger: what the change broke is
    // refused by name (the savepoint undoes it), as SQLite's own DROP COLUMN refuses. A dropped
    // field that the table's own clauses use is refused too; the drop is still tried without
    // them, so that the refusal also names the views and triggers it would break.
    QString steps()
    {
        const QStringList brokenBefore = SchemaBreakage::find(db);
        const QStringList uses = droppedFieldUses();
        const QString failure = changeSteps(uses.isEmpty());
        if (!failure.isEmpty() && uses.isEmpty())
            return failure;
        const QStringList broken =
            failure.isEmpty() ? SchemaBreakage::newlyBroken(brokenBefore, SchemaBreakage::find(db)) : QStringList();
        return usesRefusal(uses + broken);
    }

private:
    RebuildConnection &db;
    const TableRebuildPlan &plan;
    QString newBody;
    std::function<void()> keysMayChange;
    bool renamedInText = false; // the plan's rename is made by the rebuild, not by SQLite

    // The name an old column has in the new table.
    QString newNameOf(const QString &column) const
    {
        return renamedInText && sameName(column, plan.renamedFrom) ? plan.renamedTo : column;
    }

    qint64 intQuery(const QString &sql) { return integerAnswer(db, sql); }

    // Runs `statement` in a savepoint of its own: true when it succeeded, else nothing of it stays.
    bool tryInOwnSavepoint(const QString &statement)
    {
        const QString inner = savepointName + QStringLiteral("_step");
        if (!db.execute(QStringLiteral("SAVEPOINT ") + inner))
            return false;
        if (db.execute(statement))
            return db.execute(QStringLiteral("RELEASE ") + inner);
        db.execute(QStringLiteral("ROLLBACK TO ") + inner);
        db.execute(QStringLiteral("RELEASE ") + inner);
        return false;
    }

    // What in the table's own text uses the dropped field (sqltext/ColumnUses.h).
    QStringList droppedFieldUses()
    {
        if (!plan.droppedColumn)
            return {};
        const std::optional<TableDefinition> stored = storedDefinition();
        return stored ? ColumnUses::of(*stored, *plan.droppedColumn) : QStringList();
    }

    // A drop and nothing else: SQLite's own DROP COLUMN is its first change.
    bool dropOnly() const
    {
        return plan.droppedColumn && plan.renamedFrom == plan.renamedTo && !plan.bodyFrom &&
               plan.copy == TableRebuildPlan::Copy::ByName && plan.addedColumn.isEmpty();
    }

    // `inPlace`: SQLite's own ADD COLUMN or DROP COLUMN may make the change.
    QString changeSteps(bool inPlace)
    {
        // SQLite's own DROP COLUMN refuses a key's column (a primary key, a unique one, an
        // indexed one, one that the table's foreign keys name), so it cannot break a reference;
        // only what else a change does needs the keys counted before it.
        if (!(inPlace && dropOnly()))
            keysMayChange();
        if (QString failure = renameChangedColumns(); !failure.isEmpty())
            return failure;
        if (QString failure = renameNamedColumn(); !failure.isEmpty())
            return failure;
        if (plan.bodyFrom) {
            const std::optional<TableDefinition> stored = storedDefinition();
            const std::optional<QString> body = stored ? plan.bodyFrom(*stored) : std::nullopt;
            if (!body)
                return QStringLiteral("Could not read the definition of the table: ") + plan.table + u'.';
            if (*body == stored->body() && !renamedInText)
                return {}; // a rename only: SQLite's RENAME COLUMN made all of it
            newBody = *body;
        }
        // SQLite's own ADD COLUMN and DROP COLUMN change only the text of that column; where
        // they refuse, the table is rebuilt.
        const QString alter = QStringLiteral("ALTER TABLE ") + quoteIdentifier(plan.table);
        if (inPlace && !plan.addedColumn.isEmpty() &&
            platform::isSingleStatement(alter + QStringLiteral(" ADD COLUMN ") + plan.addedColumn) &&
            tryInOwnSavepoint(alter + QStringLiteral(" ADD COLUMN ") + plan.addedColumn))
            return {};
        if (inPlace && plan.droppedColumn &&
            tryInOwnSavepoint(alter + QStringLiteral(" DROP COLUMN ") + quoteIdentifier(*plan.droppedColumn)))
            return {};
        keysMayChange();
        return rebuildTable();
    }

    QString rebuildTable()
    {
        const std::optional<qint64> sequence = sequenceValue();
        std::vector<SchemaObject> objects;
        if (QString failure = captureIndexesAndTriggers(objects); !failure.isEmpty())
            return failure;
        const std::optional<TableDefinition> oldDefinition = storedDefinition();
        const std::optional<TableDefinition> newDefinition = CreateTableParser::parse(QStringLiteral("x") + newBody);
        if (!oldDefinition || !newDefinition || newDefinition->columnNames().isEmpty())
            return QStringLiteral("Could not read the definition of the table: ") + plan.table + u'.';
        QStringList targets, sources;
        if (QString failure = copyColumns(*newDefinition, targets, sources); !failure.isEmpty())
            return failure;
        // The old table steps aside under a free name, so that the new one is created with the
        // stored CREATE text's own head (its name as written, its line breaks).
        const QString create = oldDefinition->head + newBody;
        if (!platform::isSingleStatement(create))
            return QStringLiteral("The new definition of the table ") + plan.table +
                   QStringLiteral(" holds more than one statement.");
        const QString temporary = freeName();
        if (QString failure = renameTable(plan.table, temporary); !failure.isEmpty())
            return failure;
        if (!db.execute(create))
            return TableRebuild::failureText(QStringLiteral("create the new table"), plan.table, db.error());
        const bool rowids = !oldDefinition->withoutRowid() && !newDefinition->withoutRowid();
        if (!db.execute(copyStatement(temporary, targets, sources, rowids)))
            return copyFailure();
        if (!db.execute(QStringLiteral("DROP TABLE ") + quoteIdentifier(temporary)))
            return TableRebuild::failureText(QStringLiteral("drop the original table"), plan.table, db.error());
        for (const SchemaObject &object : objects)
            if (!db.execute(object.sql))
                return TableRebuild::failureText(QStringLiteral("recreate the ") + object.type, object.name,
                                                 db.error());
        return restoreSequence(sequence, *newDefinition);
    }

    // "The field F cannot be removed: <reason>.  <advice>" (changed, for a field changed in
    // place; the table, for a change of no one field).
    QString refusal(const QString &reason, const QString &advice) const
    {
        QString subject = QStringLiteral("The table ") + plan.table + QStringLiteral(" cannot be changed: ");
        if (plan.droppedColumn)
            subject = QStringLiteral("The field ") + *plan.droppedColumn + QStringLiteral(" cannot be removed: ");
        else if (plan.bodyFrom || plan.renamedFrom != plan.renamedTo)
            subject = QStringLiteral("The field ") + plan.renamedFrom + QStringLiteral(" cannot be changed: ");
        return subject + reason + QStringLiteral(".  ") + advice;
    }

    // The refusal naming every clause, generated field, view and trigger in `entries`; empty
    // when there is none.
    QString usesRefusal(const QStringList &entries)
    {
        if (entries.isEmpty())
            return {};
        const auto any = [&](const char *start) {
            return std::any_of(entries.begin(), entries.end(),
                               [&](const QString &entry) { return entry.startsWith(QLatin1String(start)); });
        };
        QStringList what;
        const auto constraints = std::count_if(entries.begin(), entries.end(), [](const QString &entry) {
            return entry.startsWith(QLatin1String("named by "));
        });
        if (constraints > 0)
            what << (constraints > 1 ? QStringLiteral("the constraints") : QStringLiteral("the constraint"));
        if (any("used by the generated field "))
            what << QStringLiteral("the generated field");
        if (any("error in view "))
            what << QStringLiteral("the view");
        if (any("error in table "))
            what << QStringLiteral("the full-text or other virtual table");
        if (any("error in trigger "))
            what << QStringLiteral("the trigger");
        const QString last = what.isEmpty() ? QStringLiteral("what uses it") : what.takeLast();
        const QString named = what.isEmpty() ? last : what.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
        return refusal(entries.join(QStringLiteral("; ")),
                       QStringLiteral("Change or drop ") + named + QStringLiteral(" first."));
    }

    // Rows the new definition does not accept: a CHECK that rejects a row is named.
    QString copyFailure()
    {
        const QString message = db.error();
        const QString check = QStringLiteral("CHECK constraint failed: ");
        if (message.startsWith(check))
            return refusal(QStringLiteral("a row would fail the CHECK constraint ") + message.mid(check.size()),
                           QStringLiteral("Change the row or the CHECK first."));
        return TableRebuild::failureText(QStringLiteral("insert records into the new table"), plan.table, message);
    }

    // SQLite has RENAME COLUMN from 3.25 on; the SQLite inside SQLCipher 3 is older.
    bool engineRenamesColumns()
    {
        const platform::RecordSetRef rs = db.query(QStringLiteral("SELECT sqlite_version()"));
        const QStringList parts = rs && !rs->EOF_() ? rs->IdxField(1).StringValue().split(u'.') : QStringList();
        return parts.size() < 2 || parts[0].toInt() > 3 || (parts[0].toInt() == 3 && parts[1].toInt() >= 25);
    }

    // A plain rename of the changed column, by SQLite, so every reference follows it. An engine
    // without RENAME COLUMN gets the rename in the rebuilt table's text and its copy instead
    // (its indexes follow it; a view or trigger that names the old name breaks, which is
    // refused by name as any change that breaks one).
    QString renameNamedColumn()
    {
        if (plan.renamedFrom == plan.renamedTo)
            return {};
        if (!engineRenamesColumns()) {
            renamedInText = true;
            return {};
        }
        if (!db.execute(QStringLiteral("ALTER TABLE ") + quoteIdentifier(plan.table) +
                        QStringLiteral(" RENAME COLUMN ") + quoteIdentifier(plan.renamedFrom) + QStringLiteral(" TO ") +
                        quoteIdentifier(plan.renamedTo)))
            return TableRebuild::failureText(QStringLiteral("rename the field"), plan.renamedFrom, db.error());
        return {};
    }

    // The table's AUTOINCREMENT counter; null when it has none.
    std::optional<qint64> sequenceValue()
    {
        if (intQuery(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                                    "'sqlite_sequence'")) == 0)
            return std::nullopt;
        const platform::RecordSetRef rs =
            db.query(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ") + quoteLiteral(plan.table));
        if (!rs || rs->EOF_())
            return std::nullopt;
        return rs->IdxField(1).IntegerValue();
    }

    // The counter goes on from where it was, never back to the highest copied id: an id once
    // given out is not given again.
    QString restoreSequence(const std::optional<qint64> &sequence, const TableDefinition &definition)
    {
        if (!sequence || !CreateTableParser::identifiers(definition.body())
                              .contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive))
            return {};
        const QString name = quoteLiteral(plan.table);
        if (db.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ") + name) &&
            db.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ") + name +
                       QStringLiteral(", max(") + QString::number(*sequence) +
                       QStringLiteral(", ifnull((SELECT max(rowid) FROM ") + quoteIdentifier(plan.table) +
                       QStringLiteral("), 0))")))
            return {};
        return TableRebuild::failureText(QStringLiteral("keep the autoincrement counter of the table"), plan.table,
                                         db.error());
    }

    // A definition changed in place may also rename its column. SQLite renames the column in
    // the table and in every index, trigger, view and reference that names it, however they
    // write it; the rebuild then captures those objects already naming the new column, so an
    // index over the renamed column is recreated instead of failing on the old name.
    QString renameChangedColumns()
    {
        // Without RENAME COLUMN the copy by position renames the columns on its own.
        if (plan.copy != TableRebuildPlan::Copy::ByPosition || plan.bodyFrom || !engineRenamesColumns())
            return {};
        const std::optional<TableDefinition> newDefinition =
            CreateTableParser::parse(QStringLiteral("x") + plan.newBody);
        if (!newDefinition)
            return {}; // reported by the next step
        const QStringList oldNames = currentColumns();
        const QStringList newNames = newDefinition->columnNames();
        if (oldNames.size() != newNames.size())
            return {}; // reported when the rows are copied
        for (qsizetype i = 0; i < oldNames.size(); ++i) {
            // A name that another column has already is a shuffle of names, not a rename: the
            // copy by position handles it, and indexes keep following their names.
            if (containsName(oldNames, newNames[i]))
                continue;
            if (!db.execute(QStringLiteral("ALTER TABLE ") + quoteIdentifier(plan.table) +
                            QStringLiteral(" RENAME COLUMN ") + quoteIdentifier(oldNames[i]) + QStringLiteral(" TO ") +
                            quoteIdentifier(newNames[i])))
                return TableRebuild::failureText(QStringLiteral("rename the field"), oldNames[i], db.error());
        }
        return {};
    }

    QString captureIndexesAndTriggers(std::vector<SchemaObject> &objects)
    {
        const platform::RecordSetRef rs = db.query(
            QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ") + quoteLiteral(plan.table) +
            QStringLiteral(" AND type IN ('index', 'trigger') AND sql IS NOT NULL ORDER BY type, rowid"));
        if (!rs)
            return TableRebuild::failureText(QStringLiteral("read the indexes and triggers of the table"), plan.table,
                                             db.error());
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            SchemaObject object{rs->IdxField(1).StringValue(), stored(rs->IdxField(2)), stored(rs->IdxField(3))};
            if (renamedInText && object.type == QStringLiteral("index"))
                object.sql = indexWithRenamedColumn(object.sql);
            // An index over the dropped field goes with it (the user was asked); a trigger is
            // recreated as it was, and judged with every other once the table is in place.
            if (object.type == QStringLiteral("trigger") || !plan.droppedColumn ||
                !mentions(object.sql, *plan.droppedColumn))
                objects.push_back(object);
        }
        return {};
    }

    std::optional<TableDefinition> storedDefinition()
    {
        const platform::RecordSetRef rs =
            db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ") +
                     quoteLiteral(plan.table));
        if (!rs || rs->EOF_())
            return std::nullopt;
        std::optional<TableDefinition> definition = CreateTableParser::parse(stored(rs->IdxField(1)));
        if (definition && renamedInText)
            renameInText(*definition);
        return definition;
    }

    // An index of the table as SQLite's RENAME COLUMN would leave it: every name after its first
    // "(" is one of the table's columns.
    QString indexWithRenamedColumn(const QString &sql) const
    {
        const qsizetype open = sql.indexOf(u'(');
        if (open < 0)
            return sql;
        return sql.left(open) + CreateTableParser::withIdentifierRenamed(sql.mid(open), plan.renamedFrom,
                                                                         quoteIdentifier(plan.renamedTo));
    }

    // The definition as SQLite's RENAME COLUMN would leave it: the column's name written anew.
    void renameInText(TableDefinition &definition) const
    {
        const int at = definition.columnIndex(plan.renamedFrom);
        if (at < 0)
            return;
        TableDefinitionItem &item = definition.items[size_t(at)];
        const CreateTableParser::Span name = CreateTableParser::columnNameSpan(item.text);
        item.text.replace(name.begin, name.end - name.begin, quoteIdentifier(plan.renamedTo));
        item.columnName = plan.renamedTo;
    }

    // The table's stored columns as the database has them (generated columns, which compute
    // their values and cannot be copied into, go to `generated`).
    QStringList currentColumns(QStringList *generated = nullptr)
    {
        QStringList names;
        const platform::RecordSetRef rs =
            ColumnListPragma::read([this](const QString &pragma) { return db.query(pragma); }, plan.table);
        if (rs)
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
                const QString name = stored(rs->Field(QStringLiteral("name")));
                if (ColumnListPragma::hiddenKind(*rs) == 0)
                    names << name;
                else if (generated)
                    *generated << name;
            }
        return names;
    }

    QString copyColumns(const TableDefinition &newDefinition, QStringList &targets, QStringList &sources)
    {
        QStringList generated;
        const QStringList oldNames = currentColumns(&generated);
        QStringList newNames = newDefinition.columnNames();
        newNames.removeIf([&](const QString &name) { return containsName(generated, name); });
        if (plan.copy == TableRebuildPlan::Copy::ByPosition && !plan.bodyFrom) {
            if (oldNames.size() != newNames.size())
                return QStringLiteral("The new definition of the table ") + plan.table +
                       QStringLiteral(" does not have as many fields as the table.");
            targets = newNames;
            sources = oldNames;
            return {};
        }
        for (const QString &name : oldNames)
            if (containsName(newNames, newNameOf(name))) {
                targets << newNameOf(name);
                sources << name;
            }
        // Every stored field but the dropped one must find its place, or its values would be
        // left behind in silence.
        for (const QString &name : oldNames)
            if (!containsName(newNames, newNameOf(name)) &&
                !(plan.droppedColumn && sameName(name, *plan.droppedColumn)))
                return QStringLiteral("The new definition of the table ") + plan.table +
                       QStringLiteral(" has no field ") + name + QStringLiteral(", so its values would be lost.");
        return {};
    }

    QString copyStatement(const QString &temporary, const QStringList &targets, const QStringList &sources,
                          bool rowids) const
    {
        QStringList into, from;
        if (rowids) {
            into << QStringLiteral("rowid");
            from << QStringLiteral("rowid");
        }
        for (const QString &name : targets)
            into << quoteIdentifier(name);
        for (const QString &name : sources)
            from << quoteIdentifier(name);
        return QStringLiteral("INSERT INTO ") + quoteIdentifier(plan.table) + QStringLiteral(" (") + into.join(u',') +
               QStringLiteral(") SELECT ") + from.join(u',') + QStringLiteral(" FROM ") + quoteIdentifier(temporary);
    }

    // A table name not yet in the database, for the new table until it takes the old name.
    QString freeName()
    {
        for (int n = 0;; ++n) {
            const QString name = QStringLiteral("quorsqlite_rebuild_") + QString::number(n);
            if (intQuery(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ") + quoteLiteral(name)) == 0)
                return name;
        }
    }

    // The legacy rename leaves other tables, views and triggers as they are: they keep
    // naming the table, which is again there under its own name when the rebuild is done.
    QString renameTable(const QString &from, const QString &to)
    {
        db.query(QStringLiteral("PRAGMA legacy_alter_table=ON"));
        const bool renamed = db.execute(QStringLiteral("ALTER TABLE ") + quoteIdentifier(from) +
                                        QStringLiteral(" RENAME TO ") + quoteIdentifier(to));
        const QString message = renamed ? QString() : db.error();
        db.query(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
        if (!renamed)
            return TableRebuild::failureText(QStringLiteral("set aside the original table"), plan.table, message);
        return {};
    }
};

// Foreign keys off outside the transaction, one savepoint around the statements that come
// first and every table's change, the foreign keys checked once at the end: the tables change
// together or, on any failure, not at all.
class RebuildSession {
public:
    RebuildSession(RebuildConnection &connection, const std::vector<TableRebuildPlan> &plans,
                   const TableRebuild::Step &before)
        : db(connection), plans(plans), before(before)
    {
        QStringList names;
        for (const TableRebuildPlan &plan : plans)
            names << plan.table;
        tables = names.join(QStringLiteral(", "));
    }

    QString run()
    {
        for (const TableRebuildPlan &plan : plans)
            if (QString refusal = RebuildRun(db, plan).lossyNameRefusal(); !refusal.isEmpty())
                return refusal;
        if (QString refusal = switchForeignKeysOff(); !refusal.isEmpty())
            return refusal;
        QString failure = rebuildInSavepoint();
        restoreForeignKeys();
        return failure;
    }

private:
    RebuildConnection &db;
    const std::vector<TableRebuildPlan> &plans;
    const TableRebuild::Step &before;
    QString tables; // the tables' names, for the messages that concern them all
    bool foreignKeysWereOn = false;
    // The broken references before the first change that could add one; unset while every
    // change was one that cannot (PRAGMA foreign_key_check reads every child table whole).
    std::optional<qint64> violationsBefore;

    qint64 foreignKeyViolations()
    {
        const platform::RecordSetRef rs = db.query(QStringLiteral("PRAGMA foreign_key_check"));
        return rs ? rs->RecordCount() : -1; // -1: a reference no longer matches any key
    }

    // Dropping the old table would otherwise run its ON DELETE actions and break references.
    QString switchForeignKeysOff()
    {
        foreignKeysWereOn = integerAnswer(db, QStringLiteral("PRAGMA foreign_keys")) != 0;
        if (!foreignKeysWereOn)
            return {};
        db.query(QStringLiteral("PRAGMA foreign_keys=OFF"));
        if (integerAnswer(db, QStringLiteral("PRAGMA foreign_keys")) != 0)
            return QStringLiteral("The table ") + tables +
                   QStringLiteral(" cannot be rebuilt while a transaction is open on a database that enforces "
                                  "foreign keys.  Commit or roll back the transaction first.");
        db.setOwnTransaction(true);
        return {};
    }

    void restoreForeignKeys()
    {
        db.setOwnTransaction(false);
        if (foreignKeysWereOn)
            db.query(QStringLiteral("PRAGMA foreign_keys=ON"));
    }

    QString rebuildInSavepoint()
    {
        if (!db.execute(QStringLiteral("SAVEPOINT ") + savepointName))
            return TableRebuild::failureText(QStringLiteral("begin the rebuild of the table"), tables, db.error());
        const QString failure = steps();
        if (failure.isEmpty() && db.execute(QStringLiteral("RELEASE ") + savepointName))
            return {};
        const QString reason =
            failure.isEmpty()
                ? TableRebuild::failureText(QStringLiteral("finish the rebuild of the table"), tables, db.error())
                : failure;
        return reason + undo();
    }

    void countKeysBeforeTheirChange()
    {
        if (foreignKeysWereOn && !violationsBefore)
            violationsBefore = foreignKeyViolations();
    }

    QString steps()
    {
        if (before) {
            countKeysBeforeTheirChange();
            if (QString failure = before(db); !failure.isEmpty())
                return failure;
        }
        for (const TableRebuildPlan &plan : plans)
            if (QString failure = RebuildRun(db, plan, [this] { countKeysBeforeTheirChange(); }).steps();
                !failure.isEmpty())
                return failure;
        return checkForeignKeys();
    }

    // On a full disk, an I/O error or a lack of memory SQLite rolls the whole transaction back
    // itself, taking the savepoint with it: the table is then already as it was, and the
    // missing savepoint is the sign of that, not a failure to undo.
    QString undo()
    {
        if (db.execute(QStringLiteral("ROLLBACK TO ") + savepointName) &&
            db.execute(QStringLiteral("RELEASE ") + savepointName))
            return QStringLiteral("  The table was left unchanged.");
        if (db.error().startsWith(QLatin1String("no such savepoint"), Qt::CaseInsensitive))
            return QStringLiteral("  The table was left unchanged; any other changes not yet committed were "
                                  "rolled back with it.");
        return QStringLiteral("  The changes could not be undone: ") + db.error();
    }

    QString checkForeignKeys()
    {
        // A database whose references could not be checked before is not judged afterwards.
        if (!foreignKeysWereOn || !violationsBefore || *violationsBefore < 0)
            return {};
        const qint64 violations = foreignKeyViolations();
        if (violations < 0)
            return QStringLiteral("The rebuilt table ") + tables +
                   QStringLiteral(" no longer matches the foreign keys that refer to it.  Error: ") + db.error();
        if (violations <= *violationsBefore)
            return {};
        return QStringLiteral("The rebuilt table ") + tables + QStringLiteral(" would break ") +
               QString::number(violations - *violationsBefore) + QStringLiteral(" foreign key reference(s).");
    }
};

} // namespace

QString TableRebuild::run(RebuildConnection &connection, const TableRebuildPlan &plan)
{
    return run(connection, std::vector<TableRebuildPlan>{plan});
}

QString TableRebuild::run(RebuildConnection &connection, const std::vector<TableRebuildPlan> &plans, const Step &before)
{
    // Names in the messages as the user sees them, whatever bytes they are stored in.
    return platform::shownText(RebuildSession(connection, plans, before).run());
}

QString TableRebuild::failureText(const QString &what, const QString &name, const QString &databaseMessage)
{
    return QStringLiteral("An error occurred when trying to ") + what + QStringLiteral(": ") + name +
           QStringLiteral(".  Error: ") + databaseMessage;
}

#pragma once
// The one way a table is rebuilt with a new definition (a column added, changed, dropped or
// moved). SQLite cannot do most of these in place, so the table is recreated, following
// SQLite's documented procedure:
//
//   foreign keys off (outside any transaction) -> SAVEPOINT -> capture the table's indexes and
//   triggers -> CREATE the new table under a free name -> copy the rows, with their rowids ->
//   DROP the old table -> RENAME the new one -> recreate the indexes and triggers ->
//   every view and trigger judged by SQLite -> foreign_key_check -> RELEASE -> foreign keys
//   back on
//
// Any failure rolls back to the savepoint, so the table is exactly as it was and nothing is
// lost. A change that leaves a view or trigger failing where it ran before, or that a CHECK
// rejects for a stored row, is refused with a message naming them; so is the drop of a field
// that the table's own constraints or generated fields use (sqltext/ColumnUses.h), which is
// never made by narrowing or removing them; so is a plan that would leave a stored field's values
// behind. Several tables (and statements that belong to the same change, run first) may be
// rebuilt in the one savepoint, together or not at all. Names are read with every byte SQLite
// holds (platform/StoredText.h). The procedure runs on a RebuildConnection, so it works the same
// on the window's facade (from a task thread) and on a bare database in a test.
#include "platform/sqlite/RecordSet.h"
#include "sqltext/CreateTableParser.h"

#include <functional>
#include <optional>
#include <vector>

#include <QtCore/QString>
#include <QtCore/QStringList>

// The statements a rebuild needs of a connection.
class RebuildConnection {
public:
    virtual ~RebuildConnection() = default;
    // Runs one statement; false on failure (error() tells why).
    virtual bool execute(const QString &statement) = 0;
    // Runs one query or PRAGMA and gives its rows, outside any implicit transaction rule;
    // null on failure.
    virtual platform::RecordSetRef query(const QString &statement) = 0;
    virtual QString error() = 0;
    // While set, execute() runs its statements as they are, so that the rebuild's savepoint is
    // a transaction of its own (needed when foreign keys were switched off for it: they can be
    // switched on again only outside a transaction).
    virtual void setOwnTransaction(bool own) { (void)own; }
};

// Every member has an initializer, so that a plan may be written with its first members only.
struct TableRebuildPlan {
    // How the old rows fill the new table: by column name (columns added, dropped or moved)
    // or by position (one definition changed in place, perhaps renamed).
    enum class Copy { ByName, ByPosition };

    QString table{};   // the bare table name
    QString newBody{}; // "(" definitions ")" plus any table options, as after CREATE TABLE name
    Copy copy = Copy::ByName;
    std::optional<QString> droppedColumn{}; // indexes over it are not recreated (a name may be empty)

    // A changed column: SQLite renames it (and every reference to it) first, where its name
    // changes (either name may be empty: SQLite allows a column named ""); `bodyFrom` then makes the new body from the stored definition as it is after
    // that rename, and the table is rebuilt only when that body differs.
    QString renamedFrom{};
    QString renamedTo{};
    std::function<std::optional<QString>(const TableDefinition &)> bodyFrom{};
    // A new last column's definition: SQLite's own ADD COLUMN makes it where it accepts it.
    QString addedColumn{};
};

class TableRebuild {
public:
    // Rebuilds the table as the plan says. Empty on success; otherwise the failure, after the
    // database has been put back exactly as it was.
    static QString run(RebuildConnection &connection, const TableRebuildPlan &plan);

    // Statements that belong to the same change and must run before the rebuilds capture the
    // tables' triggers (the triggers of a foreign key dropped with its clause); empty on
    // success, else the failure.
    using Step = std::function<QString(RebuildConnection &)>;
    // Rebuilds every table as its plan says, after `before`, all in one savepoint: together,
    // or on any failure not at all, the database put back exactly as it was.
    static QString run(RebuildConnection &connection, const std::vector<TableRebuildPlan> &plans,
                       const Step &before = {});

    // The texts of a failure in each step, naming the bare table.
    static QString failureText(const QString &what, const QString &name, const QString &databaseMessage);
};

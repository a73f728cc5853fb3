#include "tasks/RowWriting.h"

#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "tasks/ContentLoadState.h"
#include "tasks/RecordWrites.h"

namespace RowWriting {

namespace {

// The identity cell of the row with this rowid, or nothing when the table holds no such row.
std::optional<GridCell> rowWithRowid(SuperDatabaseClass &db, const QString &identitySelect, const QString &sqlTable,
                                     const platform::DatabaseValue &rowid)
{
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT ") + identitySelect +
                                                       QStringLiteral(" FROM ") + sqlTable +
                                                       QStringLiteral(" WHERE rowid = ?"),
                                                   {rowid});
    if (db.errorcode() != 0 || !rs || rs->BOF() || rs->EOF_())
        return std::nullopt;
    const platform::DatabaseField identity = rs->IdxField(1);
    return identityCell(identity);
}

// A virtual table's write, then its row read back by rowid: an INSERT's is the connection's
// last one. An UPDATE keeps its row's rowid unless it assigned a new one (an R*Tree's id
// column is its rowid): then the row is found under one of the values it assigned.
std::optional<GridCell> writeReadingBack(SuperDatabaseClass &db, const QString &identitySelect,
                                         const BoundStatement &statement, const QString &sqlTable,
                                         const std::optional<platform::DatabaseValue> &updatedId)
{
    db.SQLExecute(statement.sql, statement.values);
    if (db.errorcode() != 0)
        return std::nullopt;
    if (!updatedId)
        return rowWithRowid(db, identitySelect, sqlTable, platform::DatabaseValue::fromInteger(db.LastRowID({})));
    if (db.changes() == 0)
        return std::nullopt;
    if (auto row = rowWithRowid(db, identitySelect, sqlTable, *updatedId))
        return row;
    for (const platform::DatabaseValue &assigned : statement.values)
        if (auto row = rowWithRowid(db, identitySelect, sqlTable, assigned))
            return row;
    return GridCell{};
}

// The write with the identity its row has after it (RETURNING, or read back on a virtual table).
std::optional<GridCell> writeAndReadIdentity(MainWindowBase &window, BoundStatement statement, const QString &sqlTable,
                                             const std::optional<platform::DatabaseValue> &updatedId)
{
    SuperDatabaseClass &db = *window.mySuperDb;
    const ContentLoadState &load = ContentLoadState::of(window);
    // A virtual table refuses RETURNING, and the SQLite inside SQLCipher 3 has none.
    if (load.contentvirtual || !window.myrealdb || !window.myrealdb->TakesReturning())
        return writeReadingBack(db, load.contentrowidselect, statement, sqlTable, updatedId);
    statement.sql += QStringLiteral(" RETURNING ") + load.contentrowidselect;
    const platform::RecordSetRef returned = db.SQLSelect(statement.sql, statement.values);
    if (db.errorcode() != 0 || !returned || returned->BOF() || returned->EOF_())
        return std::nullopt;
    const platform::DatabaseField identity = returned->IdxField(1);
    return identityCell(identity);
}

} // namespace

GridCell identityCell(const platform::DatabaseField &identity)
{
    if (identity.Value().type == platform::ValueType::Integer)
        return GridCell::Integer(identity.Value().integer);
    return GridCell{identity.NativeValue(), identity.IsNull()};
}

std::optional<int64_t> totalChanges(SuperDatabaseClass &db)
{
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT total_changes()"));
    if (db.errorcode() != 0 || !rs || rs->BOF() || rs->EOF_())
        return std::nullopt;
    return rs->IdxField(1).IntegerValue();
}

void rereadIfOthersChanged(MainWindowBase &window, const std::optional<int64_t> &before)
{
    const std::optional<int64_t> after = totalChanges(*window.mySuperDb);
    if (ContentLoadState::of(window).contentreplaces || !before || !after || *after - *before > 1)
        RecordWrites::of(window).rereadshownrowslater();
}

std::optional<GridCell> writeReturningIdentity(MainWindowBase &window, BoundStatement statement,
                                               const QString &sqlTable,
                                               const std::optional<platform::DatabaseValue> &updatedId)
{
    SuperDatabaseClass &db = *window.mySuperDb;
    if (window.AMConnectedtoServer) {
        db.SQLExecute(statement.sql, statement.values);
        return GridCell{};
    }
    const std::optional<int64_t> before = totalChanges(db);
    std::optional<GridCell> identity = writeAndReadIdentity(window, statement, sqlTable, updatedId);
    if (identity)
        rereadIfOthersChanged(window, before);
    return identity;
}

} // namespace RowWriting

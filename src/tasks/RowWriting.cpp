#include "tasks/RowWriting.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "tasks/ContentLoadState.h"

namespace RowWriting {

std::optional<GridCell> writeReturningIdentity(MainWindowBase &window, BoundStatement statement)
{
    SuperDatabaseClass &db = *window.mySuperDb;
    if (window.AMConnectedtoServer) {
        db.SQLExecute(statement.sql, statement.values);
        return GridCell{};
    }
    statement.sql += QStringLiteral(" RETURNING ") + ContentLoadState::of(window).contentrowidselect;
    const platform::RecordSetRef returned = db.SQLSelect(statement.sql, statement.values);
    if (db.errorcode() != 0 || !returned || returned->BOF() || returned->EOF_())
        return std::nullopt;
    const platform::DatabaseField identity = returned->IdxField(1);
    return GridCell{identity.NativeValue(), identity.IsNull()};
}

} // namespace RowWriting

/*
 * Passes statements straight to the database object; execute reads the error code right after its
 * statement, with 0 meaning success.
 */
#include "schema/DatabaseRebuildConnection.h"

#include "platform/sqlite/Database.h"

bool DatabaseRebuildConnection::execute(const QString &statement)
{
    database_.SQLExecute(statement);
    return database_.ErrorCode() == 0;
}

platform::RecordSetRef DatabaseRebuildConnection::query(const QString &statement)
{
    return database_.SQLSelect(statement);
}

QString DatabaseRebuildConnection::error() { return database_.ErrorMessage(); }

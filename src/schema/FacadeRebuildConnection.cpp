/*
 * Sends rebuild statements to the facade by one of two routes, chosen by own_.
 */
#include "schema/FacadeRebuildConnection.h"

#include "core/SuperDatabaseClass.h"

bool FacadeRebuildConnection::execute(const QString &statement)
{
    // SQLSelect bypasses SQLExecute's transaction rule; a null record set also counts as failure.
    if (own_)
        return facade_->SQLSelect(statement) != nullptr && facade_->errorcode() == 0;
    facade_->SQLExecute(statement);
    return facade_->errorcode() == 0;
}

platform::RecordSetRef FacadeRebuildConnection::query(const QString &statement)
{
    return facade_->SQLSelect(statement);
}

QString FacadeRebuildConnection::error() { return facade_->errormessage(); }

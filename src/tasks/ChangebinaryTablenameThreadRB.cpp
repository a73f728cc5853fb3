#include "tasks/ChangebinaryTablenameThreadRB.h"

#include "core/SuperDatabaseClass.h"
#include "platform/SqlText.h"
#include "tasks/CompletionTimerThreadRB.h"

QString ChangebinaryTablenameThreadRB::renameStatement(const QString &oldName, const QString &newName)
{
    return QStringLiteral("ALTER TABLE ") + platform::quoteIdentifier(oldName) + QStringLiteral(" RENAME TO ") +
           platform::quoteIdentifier(newName);
}

void ChangebinaryTablenameThreadRB::TaskBody()
{
    database->SQLExecute(renameStatement(fieldname, tablename));
    if (database->errorcode() != 0 && mytimer)
        mytimer->errmessage = QStringLiteral("Failed to create the replacement table: ") + tablename +
                              QStringLiteral(".  Error: ") + database->errormessage();
}

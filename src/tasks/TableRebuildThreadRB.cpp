#include "tasks/TableRebuildThreadRB.h"

#include "tasks/CompletionTimerThreadRB.h"
#include "tasks/FacadeRebuildConnection.h"

void TableRebuildThreadRB::TaskBody()
{
    FacadeRebuildConnection connection(database);
    const QString message = TableRebuild::run(connection, plan);
    if (mytimer)
        mytimer->errmessage = message;
}

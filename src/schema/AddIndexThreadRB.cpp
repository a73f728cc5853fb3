/*
 * Runs one index statement on the task thread and leaves any failure in the completion timer's
 * errmessage, which stays untouched on success.
 */
#include "schema/AddIndexThreadRB.h"

#include "core/SuperDatabaseClass.h"
#include "platform/text/SqlText.h"
#include "facadework/CompletionTimerThreadRB.h"

void AddIndexThreadRB::TaskBody()
{
    // Generated SQL runs as exactly one statement.
    if (!platform::isSingleStatement(querystring)) {
        // Refused before SQLExecute, so nothing has run.
        mytimer->errmessage = QStringLiteral("The index statement must be a single statement.");
        return;
    }
    database->SQLExecute(querystring);
    if (database->errorcode() != 0)
        mytimer->errmessage = database->errormessage();
}

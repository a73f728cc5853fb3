/*
 * Runs the supplied work on the facade, holding it exclusively if asked, and passes the failure
 * text on.
 */
#include "schema/FacadeWorkThreadRB.h"

#include "core/SuperDatabaseClass.h"
#include "facadework/CompletionTimerThreadRB.h"

#include <optional>

QString FacadeWorkThreadRB::failureOf(SuperDatabaseClass &db)
{
    const int64_t code = db.errorcode();
    if (code == 0)
        return QString();
    const QString message = db.errormessage();
    // Code 5 with no message becomes "Error 5", so a failure is never mistaken for success.
    return message.isEmpty() ? QStringLiteral("Error %1").arg(code) : message;
}

void FacadeWorkThreadRB::TaskBody()
{
    // Declared out here so that the hold lasts until TaskBody returns.
    std::optional<SuperDatabaseClass::Exclusive> held;
    if (holdsfacade)
        held.emplace(*database);
    const QString failure = work ? work(*database, *this) : QString();
    if (mytimer)
        mytimer->errmessage = failure;
}

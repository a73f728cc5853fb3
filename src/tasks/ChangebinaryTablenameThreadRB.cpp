/*
 * Renames a table inside a savepoint and keeps the change only if it breaks nothing else in the
 * schema. TaskBody runs renameChecked on the task's database; an empty string means success, and
 * any other text becomes the completion timer's error message.
 */
#include "tasks/ChangebinaryTablenameThreadRB.h"

#include "core/SuperDatabaseClass.h"
#include "platform/SqlText.h"
#include "tasks/CompletionTimerThreadRB.h"
#include "tasks/FacadeRebuildConnection.h"
#include "tasks/SchemaBreakage.h"

QString ChangebinaryTablenameThreadRB::renameStatement(const QString &oldName, const QString &newName)
{
    return QStringLiteral("ALTER TABLE ") + platform::quoteIdentifier(oldName) + QStringLiteral(" RENAME TO ") +
           platform::quoteIdentifier(newName);
}

namespace {
const QString renameSavepoint = QStringLiteral("quorsqlite_rename");

// ROLLBACK TO reverts the changes but leaves the savepoint open, so the RELEASE has to follow to
// close it.
void undo(RebuildConnection &db)
{
    db.execute(QStringLiteral("ROLLBACK TO ") + renameSavepoint);
    db.execute(QStringLiteral("RELEASE ") + renameSavepoint);
}
} // namespace

QString ChangebinaryTablenameThreadRB::renameChecked(RebuildConnection &db, const QString &oldName,
                                                     const QString &newName)
{
    const auto failed = [&](const QString &error) {
        return QStringLiteral("Failed to create the replacement table: ") + newName + QStringLiteral(".  Error: ") +
               error;
    };
    if (!db.execute(QStringLiteral("SAVEPOINT ") + renameSavepoint))
        return failed(db.error());
    // Taken before the rename, so that whatever was already broken does not count against it; only
    // new breakage refuses the rename.
    const QStringList before = SchemaBreakage::find(db);
    if (!db.execute(renameStatement(oldName, newName))) {
        // Copied before undo, which runs further statements on the same connection and could
        // replace the error.
        const QString error = db.error();
        undo(db);
        return failed(error);
    }
    const QStringList broken = SchemaBreakage::newlyBroken(before, SchemaBreakage::find(db));
    if (!broken.isEmpty()) {
        undo(db);
        return QStringLiteral("The table ") + oldName + QStringLiteral(" cannot be renamed to ") + newName +
               QStringLiteral(": ") + broken.join(QStringLiteral("; ")) +
               QStringLiteral(".  Change or drop what uses the old name first; nothing was renamed.");
    }
    return db.execute(QStringLiteral("RELEASE ") + renameSavepoint) ? QString() : failed(db.error());
}

void ChangebinaryTablenameThreadRB::TaskBody()
{
    FacadeRebuildConnection connection(database);
    const QString failure = renameChecked(connection, fieldname, tablename);
    if (!failure.isEmpty() && mytimer)
        mytimer->errmessage = failure;
}

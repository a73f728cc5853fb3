/*
 * Renames a table inside a savepoint and keeps the result only if no further view, virtual table
 * or trigger breaks. The schema is probed before and after the ALTER TABLE statements, and the two
 * lists are compared. A failed statement or a new breakage rolls everything back and comes back as
 * a message, which the thread hands to its timer.
 */
#include "schema/ChangebinaryTablenameThreadRB.h"

#include "core/SuperDatabaseClass.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "facadework/CompletionTimerThreadRB.h"
#include "schema/FacadeRebuildConnection.h"
#include "schema/SchemaBreakage.h"

QString ChangebinaryTablenameThreadRB::renameStatement(const QString &oldName, const QString &newName)
{
    return QStringLiteral("ALTER TABLE ") + platform::quoteIdentifier(oldName) + QStringLiteral(" RENAME TO ") +
           platform::quoteIdentifier(newName);
}

namespace {
const QString renameSavepoint = QStringLiteral("quorsqlite_rename");

void undo(RebuildConnection &db)
{
    // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE then removes it.
    db.execute(QStringLiteral("ROLLBACK TO ") + renameSavepoint);
    db.execute(QStringLiteral("RELEASE ") + renameSavepoint);
}

// A table name not yet in the database.
QString freeName(RebuildConnection &db)
{
    // Counts up from quorsqlite_rename_0 until sqlite_master holds no object of that name.
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("quorsqlite_rename_") + QString::number(n);
        const platform::RecordSetRef rs =
            db.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ") + platform::quoteLiteral(name));
        if (!rs || rs->EOF_() || rs->IdxField(1).IntegerValue() == 0)
            return name;
    }
}

// The rename's statements. SQLite takes a name that differs only in the case of its letters
// for the table's own name ("there is already another table"), so such a rename goes through
// a free name.
QStringList renameStatements(RebuildConnection &db, const QString &oldName, const QString &newName)
{
    // Books to books takes two steps, Books to quorsqlite_rename_0 and that to books; Books to
    // Sales, or a name to itself, takes one.
    if (oldName == newName || !platform::sameName(oldName, newName))
        return {ChangebinaryTablenameThreadRB::renameStatement(oldName, newName)};
    const QString between = freeName(db);
    return {ChangebinaryTablenameThreadRB::renameStatement(oldName, between),
            ChangebinaryTablenameThreadRB::renameStatement(between, newName)};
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
    // Taken before the rename, so objects that were already broken do not block it.
    const QStringList before = SchemaBreakage::find(db);
    for (const QString &statement : renameStatements(db, oldName, newName))
        if (!db.execute(statement)) {
            // Read before undo, whose own statements would replace the connection's last error.
            const QString error = db.error();
            undo(db);
            return failed(error);
        }
    // Entries are compared as whole texts, so an object broken before counts as new if its message
    // has changed.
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
    // Here fieldname holds the old table name and tablename the new one.
    const QString failure = renameChecked(connection, fieldname, tablename);
    if (!failure.isEmpty() && mytimer)
        mytimer->errmessage = failure;
}

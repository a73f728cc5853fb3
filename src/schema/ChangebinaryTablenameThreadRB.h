#pragma once
// The thread of a table rename: one ALTER TABLE ... RENAME TO on the window's facade, in a
// savepoint. SQLite renames atomically and carries the table's indexes and triggers, and the
// references of other tables, views and triggers, along; but not every use (a trigger that
// writes a full-text table's hidden column keeps the old name there). So every view and trigger
// is judged by SQLite before and after (SchemaBreakage), and a rename that breaks one is undone
// and refused, naming each. A failure leaves everything as it was.
#include "facadework/PreemptiveThreadRB.h"

class RebuildConnection;

class ChangebinaryTablenameThreadRB final : public PreemptiveThreadRB {
public:
    // `tablename` (the base's) is the new name; this is the old one.
    QString fieldname;

    // The statement that renames `oldName` to `newName`.
    static QString renameStatement(const QString &oldName, const QString &newName);
    // Renames `oldName` to `newName` unless that breaks a view or trigger; empty on success,
    // else the message for the user, the file left as it was.
    static QString renameChecked(RebuildConnection &connection, const QString &oldName, const QString &newName);

protected:
    void TaskBody() override;
};

#pragma once
// The thread of a table rename: one ALTER TABLE ... RENAME TO on the window's facade. SQLite
// renames atomically and carries the table's indexes and triggers, and the references of
// other tables, views and triggers, along; a failure leaves everything as it was.
#include "tasks/PreemptiveThreadRB.h"

class ChangebinaryTablenameThreadRB final : public PreemptiveThreadRB {
public:
    // `tablename` (the base's) is the new name; this is the old one.
    QString fieldname;

    // The statement that renames `oldName` to `newName`.
    static QString renameStatement(const QString &oldName, const QString &newName);

protected:
    void TaskBody() override;
};

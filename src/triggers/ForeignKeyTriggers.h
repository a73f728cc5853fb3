#pragma once
// The three referential-integrity triggers the create-foreign-key window adds beside the
// REFERENCES constraint: an insert check and an update check on the foreign-key table, and a
// delete trigger on the primary-key table that either prevents the delete while child rows
// exist or deletes those rows first. Each statement is a template typed in as data (a list of
// literal pieces and name slots) and filled with the four names: as identifiers through
// TriggerSql::name, inside the RAISE message with single quotes doubled. A refusal is a
// RAISE(ABORT): like SQLite's own foreign keys it undoes only the refused statement, so the
// earlier changes of an open manual transaction stay.
#include <QtCore/QString>

struct ForeignKeyNames {
    QString primaryTable;
    QString primaryField;
    QString foreignTable;
    QString foreignField;
};

class ForeignKeyTriggers {
public:
    enum class Kind { Insert, Update, DeletePrevent, DeleteCascade };
    // The trigger's bare name: foreign-key table "_" foreign-key field and "_fki", "_fku" or
    // "_fkd".
    static QString triggerName(Kind kind, const ForeignKeyNames &names);
    // The CREATE TRIGGER statement. `nullable` (insert and update checks): a NULL foreign-key
    // value passes the check, as it passes the REFERENCES constraint.
    static QString statement(Kind kind, const ForeignKeyNames &names, bool nullable);
};

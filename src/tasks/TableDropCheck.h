#pragma once
// What dropping tables would do to the rest of the schema, found before anything is dropped:
// each view and trigger that no longer runs once they are gone (SQLite is the judge, as for a
// rebuild: see SchemaBreakage), each other table whose foreign keys refer to them, and each drop
// that SQLite refuses (an enforced foreign key with rows still referring). The drops are tried
// in a savepoint that is rolled back, so the file stays exactly as it was.
#include "tasks/TableRebuild.h"

#include <QtCore/QStringList>

class TableDropCheck {
public:
    struct Effects {
        QStringList broken;      // "error in trigger t: no such table: main.audit_log", as SQLite words it
        QStringList referencing; // "the table orders refers to audit_log by a foreign key"
        QStringList refused;     // "audit_log: FOREIGN KEY constraint failed"
        bool any() const { return !broken.isEmpty() || !referencing.isEmpty() || !refused.isEmpty(); }
    };

    static Effects of(RebuildConnection &connection, const QStringList &tables);
};

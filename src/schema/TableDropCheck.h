#pragma once
// What dropping tables would do to the rest of the schema, found before anything is dropped:
// each view and trigger that no longer runs once they are gone (SQLite is the judge, as for a
// rebuild: see SchemaBreakage), each other table whose foreign keys refer to them, and each drop
// that SQLite refuses (an enforced foreign key with rows still referring), and each other table
// that loses rows with them (ON DELETE CASCADE, and what the children's own triggers delete):
// counted before and after the trial; each other table whose rows the drop changes (ON DELETE
// SET NULL, SET DEFAULT to NULL) and each whose rows hold it back (NO ACTION, RESTRICT, SET DEFAULT to
// a key no row is left to match): the rows that
// refer to a dropped table, counted before the trial; and the dropped tables' own rows, and what
// the broken objects stop working (BreakageConsequences). Every pragma is one that SQLCipher 3's
// older SQLite has too. The drops are tried in a savepoint that is rolled back,
// so the file stays exactly as it was.
#include "schema/TableRebuild.h"

#include <QtCore/QStringList>

class TableDropCheck {
public:
    struct Effects {
        QStringList broken;      // "error in trigger t: no such table: main.audit_log", as SQLite words it
        QStringList referencing; // "the table orders refers to audit_log by a foreign key"
        QStringList refused;     // "audit_log: FOREIGN KEY constraint failed"
        QStringList losing;      // "3 rows of notes", the rows the drop deletes elsewhere
        QStringList changing;    // "2 rows of orders (customer set to NULL)", by SET NULL and SET DEFAULT
        QStringList blocking; // "2 rows of orders refer to it by customer, ON DELETE RESTRICT": why a drop is refused
        QStringList stopping; // "deleting from books will fail": what the broken objects stop
        QStringList brokenViews; // the views the drop breaks, which the user may drop with it
        QStringList ownRows;     // "8 rows of comments": the dropped tables' own rows
        bool any() const
        {
            return !broken.isEmpty() || !referencing.isEmpty() || !refused.isEmpty() || !losing.isEmpty() ||
                   !changing.isEmpty();
        }
    };

    static Effects of(RebuildConnection &connection, const QStringList &tables);

    // Drops one table, all or nothing (a savepoint of its own), as the trial does; SQLite's
    // message when it fails. Where foreign keys are on and a table refers to it, its triggers
    // go first and its rows are deleted by a DELETE of their own before the DROP, as SQLite's
    // implicit delete does it: the cascade then runs as a plain delete, which SQLite lets
    // write a full-text index (inside a DROP it answers "database table is locked").
    static QString drop(RebuildConnection &connection, const QString &table);
};

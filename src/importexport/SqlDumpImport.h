#pragma once
// Runs the statements of an SQL dump text on a main window's local database, all or nothing.
//
//   idle --run--> SAVEPOINT --statement 1..n, each as written--> RELEASE (all applied)
//                     |--a statement fails / a ROLLBACK in the dump / a RELEASE of a savepoint
//                     |  the dump did not open / the dump's BEGIN without
//                     |  its COMMIT (a cut dump) / cancel--> ROLLBACK TO, RELEASE
//
// The import is one transaction of its own (a savepoint, so it nests inside a transaction the
// user has open and commits on its own otherwise): a failed statement stops it, and the
// database is left as it was before the import. The dump's own BEGIN and COMMIT statements are
// not run, since they would end that transaction half-way, and a RELEASE of a savepoint the dump
// did not open itself stops the import for the same reason; its other statements run unchanged
// (table definitions keep their DEFAULT clauses). Statements run through the facade's
// transaction-free path, so a refused one neither beeps nor opens the window's transaction.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class SuperDatabaseClass;

class SqlDumpImport {
public:
    struct Outcome {
        bool imported = false;  // every statement ran and the import was kept
        bool cancelled = false; // the user stopped it; nothing was kept
        int failedNumber = 0;   // the failed statement's number, from 1; 0 when none failed
        QString message;        // the database's message for it, or why the import was not kept
        // "Command # N: message", the entry of the failed statement; empty when none failed.
        QString errorEntry() const;
    };

    // Asked before each statement; True stops the import (and undoes it).
    std::function<bool()> cancelled;
    // Told after each statement: its index (from 0) and the number of statements.
    std::function<void(int index, int count)> progress;

    Outcome run(SuperDatabaseClass &db, const QStringList &statements);

private:
    bool execute(SuperDatabaseClass &db, const QString &statement);
    Outcome runStatements(SuperDatabaseClass &db, const QStringList &statements);
};

/*
 * Wraps the dump's statements in one savepoint and keeps the result only if every step succeeds.
 * run() opens the savepoint, runStatements() walks the list and reports how it ended, and run()
 * then releases or rolls back. The dump's own BEGIN and COMMIT are tracked but not executed, and
 * its savepoints are followed by name so that a RELEASE can be checked before it reaches the
 * database. Outcome carries the result, with failedNumber left at 0 when no single statement is to
 * blame.
 */
#include "importexport/SqlDumpImport.h"

#include "core/SuperDatabaseClass.h"
#include "importexport/SqlDumpText.h"

namespace {
const QString kSavepoint = QStringLiteral("quorsqlite_dump_import");

// A dump may end only the savepoints it opened itself: a RELEASE of any other (the import's
// own, whatever its name) would end the import's transaction half-way and keep what ran so
// far. Keeps `opened` in step with the statement; the reason it is refused, or "".
QString endsForeignSavepoint(const QString &statement, QStringList &opened)
{
    const SqlDumpText::Savepoint savepoint = SqlDumpText::savepointStatement(statement);
    if (savepoint.kind == SqlDumpText::Savepoint::Kind::Open)
        opened << savepoint.name;
    if (savepoint.kind != SqlDumpText::Savepoint::Kind::Release)
        return {};
    // Searched from the newest, since SQLite allows duplicate names and RELEASE acts on the most
    // recent match.
    for (qsizetype k = opened.size() - 1; k >= 0; --k)
        if (SqlDumpText::sameSavepoint(opened[k], savepoint.name)) {
            // Releasing a savepoint also ends those opened after it: with a, b, c open, RELEASE b
            // leaves only a.
            opened.resize(k);
            return {};
        }
    return QStringLiteral("The dump releases the savepoint \"%1\", which it did not open: it would end the import's "
                          "own transaction.")
        .arg(savepoint.name);
}
} // namespace

QString SqlDumpImport::Outcome::errorEntry() const
{
    if (failedNumber == 0)
        return {};
    return QStringLiteral("Command # ") + QString::number(failedNumber) + QStringLiteral(": ") + message;
}

bool SqlDumpImport::execute(SuperDatabaseClass &db, const QString &statement)
{
    db.SQLSelect(statement);
    return db.errorcode() == 0;
}

SqlDumpImport::Outcome SqlDumpImport::run(SuperDatabaseClass &db, const QStringList &statements)
{
    Outcome outcome;
    // If the savepoint can't be opened there is nothing to undo, so the outcome goes back without
    // a rollback.
    if (!execute(db, QStringLiteral("SAVEPOINT ") + kSavepoint)) {
        outcome.message = db.errormessage();
        return outcome;
    }
    outcome = runStatements(db, statements);
    // As the outermost savepoint, RELEASE commits and can itself fail; the import then counts as
    // not kept and is undone below.
    if (outcome.imported && execute(db, QStringLiteral("RELEASE ") + kSavepoint))
        return outcome;
    if (outcome.imported) {
        outcome.imported = false;
        // Read before the rollback, whose own statements could replace the database's last error.
        outcome.message = db.errormessage();
    }
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so the RELEASE after it is
    // needed to end the transaction.
    execute(db, QStringLiteral("ROLLBACK TO ") + kSavepoint);
    execute(db, QStringLiteral("RELEASE ") + kSavepoint);
    return outcome;
}

SqlDumpImport::Outcome SqlDumpImport::runStatements(SuperDatabaseClass &db, const QStringList &statements)
{
    Outcome outcome;
    bool dumpTransactionOpen = false;
    QStringList dumpSavepoints; // the savepoints the dump opened itself, oldest first
    const int count = int(statements.size());
    for (int i = 0; i < count; ++i) {
        if (cancelled && cancelled()) {
            outcome.cancelled = true;
            return outcome;
        }
        const QString &statement = statements[i];
        switch (SqlDumpText::transactionStatement(statement)) {
        case SqlDumpText::Transaction::Begin: dumpTransactionOpen = true; break;
        case SqlDumpText::Transaction::Commit: dumpTransactionOpen = false; break;
        case SqlDumpText::Transaction::Rollback:
            // Numbers start at 1 because 0 means that no statement failed.
            outcome.failedNumber = i + 1;
            outcome.message = QStringLiteral("The dump rolls back its own statements: it is not complete.");
            return outcome;
        case SqlDumpText::Transaction::None:
            if (const QString refused = endsForeignSavepoint(statement, dumpSavepoints); !refused.isEmpty()) {
                outcome.failedNumber = i + 1;
                outcome.message = refused;
                return outcome;
            }
            if (!execute(db, statement)) {
                outcome.failedNumber = i + 1;
                outcome.message = db.errormessage();
                return outcome;
            }
        }
        // Skipped BEGIN and COMMIT statements are reported too, so progress reaches the full
        // count.
        if (progress)
            progress(i, count);
    }
    // A dump cut short after a whole statement still parses: its missing COMMIT gives it away.
    if (dumpTransactionOpen) {
        // failedNumber stays 0 here, so errorEntry() is empty and callers must show the message
        // itself.
        outcome.message = QStringLiteral("The dump ends before the COMMIT of its transaction: it is not complete.");
        return outcome;
    }
    outcome.imported = true;
    return outcome;
}

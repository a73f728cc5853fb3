#include "importexport/SqlDumpImport.h"

#include "core/SuperDatabaseClass.h"
#include "importexport/SqlDumpText.h"

namespace {
const QString kSavepoint = QStringLiteral("quorsqlite_dump_import");
}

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
    if (!execute(db, QStringLiteral("SAVEPOINT ") + kSavepoint)) {
        outcome.message = db.errormessage();
        return outcome;
    }
    outcome = runStatements(db, statements);
    if (outcome.imported && execute(db, QStringLiteral("RELEASE ") + kSavepoint))
        return outcome;
    if (outcome.imported) {
        outcome.imported = false;
        outcome.message = db.errormessage();
    }
    execute(db, QStringLiteral("ROLLBACK TO ") + kSavepoint);
    execute(db, QStringLiteral("RELEASE ") + kSavepoint);
    return outcome;
}

SqlDumpImport::Outcome SqlDumpImport::runStatements(SuperDatabaseClass &db, const QStringList &statements)
{
    Outcome outcome;
    bool dumpTransactionOpen = false;
    const int count = int(statements.size());
    for (int i = 0; i < count; ++i) {
        if (cancelled && cancelled()) {
            outcome.cancelled = true;
            return outcome;
        }
        const QString &statement = statements[i];
        switch (SqlDumpText::transactionStatement(statement)) {
        case SqlDumpText::Transaction::Begin:
            dumpTransactionOpen = true;
            break;
        case SqlDumpText::Transaction::Commit:
            dumpTransactionOpen = false;
            break;
        case SqlDumpText::Transaction::Rollback:
            outcome.failedNumber = i + 1;
            outcome.message = QStringLiteral("The dump rolls back its own statements: it is not complete.");
            return outcome;
        case SqlDumpText::Transaction::None:
            if (!execute(db, statement)) {
                outcome.failedNumber = i + 1;
                outcome.message = db.errormessage();
                return outcome;
            }
        }
        if (progress)
            progress(i, count);
    }
    // A dump cut short after a whole statement still parses: its missing COMMIT gives it away.
    if (dumpTransactionOpen) {
        outcome.message = QStringLiteral("The dump ends before the COMMIT of its transaction: it is not complete.");
        return outcome;
    }
    outcome.imported = true;
    return outcome;
}

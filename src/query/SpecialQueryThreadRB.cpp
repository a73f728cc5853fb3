#include "query/SpecialQueryThreadRB.h"

#include "core/SuperDatabaseClass.h"
#include "core/UiThread.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/Clock.h"
#include "platform/MemoryBudget.h"
#include "platform/UI.h"
#include "query/QueryBatch.h"
#include "query/QueryRowMaker.h"
#include "query/SPECIALQUERYCOMPLETIONTIMER.h"

#include <QtCore/QCoreApplication>

#include <optional>

namespace {
// Beeps and message boxes of the task belong to the UI thread.
void beepOnUiThread()
{
    runOnUiThread(QCoreApplication::instance(), [] { platform::ui().Beep(); });
}

void messageOnUiThread(const QString &text)
{
    runOnUiThread(QCoreApplication::instance(), [text] { platform::ui().MsgBox(text); });
}
} // namespace

bool SpecialQueryThreadRB::commandisvalid(const QString &statement) { return QueryBatch::commandisvalid(statement); }

void SpecialQueryThreadRB::TaskBody()
{
    auto out = std::dynamic_pointer_cast<SPECIALQUERYCOMPLETIONTIMER>(mytimer);
    if (!out)
        return;
    // Pages that need the connection meanwhile are told it is busy instead of waiting.
    std::optional<SuperDatabaseClass::LongQuery> running;
    if (database)
        running.emplace(*database);
    const QueryBatch::SplitBatch batch = QueryBatch::split(querystring);
    const QString refusal = QueryBatch::refusal(batch);
    if (!refusal.isEmpty()) {
        beepOnUiThread();
        fail(*out, refusal);
    } else {
        for (int i = 0; i < batch.statements.size(); ++i) {
            const QString &statement = batch.statements[i];
            if (statement.isEmpty())
                continue;
            const QueryBatch::StatementKind kind = QueryBatch::kindOf(statement);
            if (kind == QueryBatch::StatementKind::Execute) {
                if (!runExecuteStatement(*out, statement, i + 1))
                    break;
                continue;
            }
            if (kind == QueryBatch::StatementKind::Query)
                runQueryStatement(*out, statement, i + 1);
            else
                fail(*out, QStringLiteral("You are not using a syntax that I can understand."));
            break;
        }
    }
    out->queryendmicro = platform::Microseconds();
}

// Sends one writing statement under the window's commit mode. In manual-commit mode with no
// transaction open, a writing statement opens one first; COMMIT, ROLLBACK, END and BEGIN are
// then not sent (there is nothing to end, and the next write opens the transaction itself).
bool SpecialQueryThreadRB::runExecuteStatement(SPECIALQUERYCOMPLETIONTIMER &out, const QString &statement, int number)
{
    if (out.querytype != QLatin1String("select"))
        out.querytype = QStringLiteral("execute");
    if (!database)
        return true;
    bool openedHere = false;
    if (database->AUTOCOMMIT() || (owner && owner->INTRANSACTION())) {
        database->SQLExecute(statement);
    } else if (QueryBatch::opensTransaction(statement)) {
        database->SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
        if (database->errorcode() != 0) {
            fail(out, QStringLiteral("Could not begin a transaction for SQL Command number %1: %2")
                          .arg(number)
                          .arg(database->errormessage()));
            return false;
        }
        if (owner)
            owner->setINTRANSACTION(true);
        openedHere = true;
        database->SQLExecute(statement);
    } else {
        return true;
    }
    if (database->errorcode() != 0) {
        fail(out, failedStatementMessage(number));
        if (openedHere)
            endEmptyTransaction();
        return false;
    }
    return true;
}

// The transaction opened for a statement that then failed holds no change (a failed statement
// leaves nothing behind): it is ended, so that nothing is offered for saving.
void SpecialQueryThreadRB::endEmptyTransaction()
{
    database->SQLExecute(QStringLiteral("ROLLBACK"));
    if (database->errorcode() == 0 && owner)
        owner->setINTRANSACTION(false);
}

void SpecialQueryThreadRB::runQueryStatement(SPECIALQUERYCOMPLETIONTIMER &out, const QString &statement, int number)
{
    out.querytype = QStringLiteral("select");
    if (!database) {
        beepOnUiThread();
        messageOnUiThread(QStringLiteral("Error: A Superdb object has not been instantiated for this connection."));
        return;
    }
    // The rows become list rows here, as they are read, and reach the list while the query runs.
    if (out.rowmaker) {
        out.rs = database->SQLSelectEach(statement, *out.rowmaker);
        out.rowmaker->Flush();
        if (out.rowmaker->Full())
            platform::MemoryBudget::GiveBackUnused();
    } else {
        out.rs = database->SQLSelect(statement);
    }
    if (!out.rs)
        fail(out, failedStatementMessage(number));
}

// Which statement failed and the database's own words for it.
QString SpecialQueryThreadRB::failedStatementMessage(int number)
{
    QString message = database ? database->errormessage() : QString();
    if (message.isEmpty())
        message = QStringLiteral("error code %1").arg(database ? database->errorcode() : -1);
    return QStringLiteral("SQL Command number %1 failed: %2").arg(number).arg(message);
}

void SpecialQueryThreadRB::fail(SPECIALQUERYCOMPLETIONTIMER &out, const QString &message)
{
    out.errcode = -1;
    out.errmessage = message;
}

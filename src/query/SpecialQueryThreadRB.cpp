#include "query/SpecialQueryThreadRB.h"

#include "core/SuperDatabaseClass.h"
#include "core/UiThread.h"
#include "core/writeroom/WriteRoom.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/system/Clock.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"
#include "platform/cubesql/CubeSQLProtocol.h"
#include "platform/cubesql/CubeSQLTransactionLog.h"
#include "query/QueryBatch.h"
#include "resultrows/QueryRowMaker.h"
#include "query/SPECIALQUERYCOMPLETIONTIMER.h"
#include "platform/memory/SecretMemory.h"
#include "sqltext/SqlKeyMask.h"

#include <QtCore/QCoreApplication>

#include <sqlite3.h>

#include <vector>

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

// Asked again on every poll while the window closes, so that a statement that began just after
// the first interrupt ends too; once the batch has seen the stop, its own ROLLBACK is left alone.
void SpecialQueryThreadRB::stop()
{
    stopRequested_ = true;
    if (database && !stopSeen_.load())
        database->interrupt();
}

void SpecialQueryThreadRB::TaskBody()
{
    auto out = std::dynamic_pointer_cast<SPECIALQUERYCOMPLETIONTIMER>(mytimer);
    if (!out)
        return;
    if (!database) {
        beepOnUiThread();
        messageOnUiThread(QStringLiteral("Error: A Superdb object has not been instantiated for this connection."));
        fail(*out, QString());
        return;
    }
    {
        // Pages that need the connection meanwhile are told it is busy instead of waiting.
        SuperDatabaseClass::LongQuery running(*database);
        QStringList statements = QueryBatch::split(querystring);
        runBatch(*out, statements);
        if (stopped() && openedTransaction_)
            rollBackOwnTransaction();
        // A key the batch carried went through SQLite and Qt on this thread: its copies here go,
        // and what those left of it in registers and below the running frames with them.
        if (SqlKeyMask::carriesKey(querystring)) {
            for (QString &statement : statements)
                platform::SecretMemory::Wipe(statement);
            platform::SecretMemory::Wipe(querystring);
        }
    }
    out->queryendmicro = platform::Microseconds();
}

// The batch rules look at every statement SQLite can judge before any runs; one it cannot judge
// yet (on a table an earlier statement creates) is judged again when its turn comes.
void SpecialQueryThreadRB::runBatch(SPECIALQUERYCOMPLETIONTIMER &out, const QStringList &statements)
{
    std::vector<std::optional<platform::StatementTraits>> known;
    for (int i = 0; i < statements.size(); ++i) {
        known.push_back(traitsOf(statements[i]));
        if (!known.back() && QueryBatch::neverRuns(database->errormessage())) {
            refuseBatch(out, failedStatementMessage(i + 1, statements[i]), int(statements.size()));
            return;
        }
        if (known.back() && !known.back()->parameter.isEmpty()) {
            refuseBatch(out, QueryBatch::unboundParameterRefusal(i + 1, known.back()->parameter),
                        int(statements.size()));
            return;
        }
    }
    const QString refusal = QueryBatch::refusal(known, statements);
    if (!refusal.isEmpty()) {
        refuseBatch(out, refusal, int(statements.size()));
        return;
    }
    for (int i = 0; i < statements.size(); ++i) {
        if (stopped()) {
            fail(out, QStringLiteral("The batch was stopped before SQL Command number %1.").arg(i + 1));
            return;
        }
        if (!runStatement(out, statements[i], i + 1, i + 1 == statements.size())) {
            if (out.errcode != 0 && !stopped())
                tellWhatTheFailureLeft(out, i + 1, int(statements.size()));
            return;
        }
    }
}

bool SpecialQueryThreadRB::onServer() const { return owner && owner->AMConnectedtoServer; }

std::optional<platform::StatementTraits> SpecialQueryThreadRB::traitsOf(const QString &statement)
{
    if (onServer())
        return QueryBatch::serverTraits(statement);
    return database->describe(statement);
}

bool SpecialQueryThreadRB::runStatement(SPECIALQUERYCOMPLETIONTIMER &out, const QString &statement, int number,
                                        bool last)
{
    const std::optional<platform::StatementTraits> traits = traitsOf(statement);
    if (!traits) {
        fail(out, failedStatementMessage(number, statement)); // SQLite's own words for what it refused
        return false;
    }
    if (traits->returnsRows() && !last) {
        fail(out, QueryBatch::rowsNotLastRefusal(statement));
        return false;
    }
    if (!traits->parameter.isEmpty()) {
        fail(out, QueryBatch::unboundParameterRefusal(number, traits->parameter));
        return false;
    }
    const bool writes = !traits->readOnly;
    // A typed BEGIN, COMMIT or SAVEPOINT is the transaction's own step: on a server no BEGIN goes
    // before it (the connection tracks what it does; a file tells its own state).
    const bool ownsTransaction = onServer() && platform::cubesql::CubeSQLTransactionLog::controlsTransaction(statement);
    if (writes && !ownsTransaction && !openManualTransaction(out, number))
        return false;
    // A writing statement is recorded by the write room, which tells every window on the file
    // which tables' rows it changed; the user's own transaction statements meet no savepoint.
    std::optional<WriteRoom> room;
    if (writes && !onServer()) {
        room.emplace(*database, QString(), this, WriteRoom::Way::RecordOnly);
        room->open();
    }
    const auto recorded = [&room](bool ran) {
        if (room && ran)
            room->keep();
        return ran;
    };
    if (!traits->returnsRows())
        return recorded(runWithoutRows(out, statement, number, writes));
    runQueryStatement(out, statement, number);
    recorded(database->errorcode() == 0);
    return false; // the statement returning rows is the batch's last
}

// In manual-commit mode a writing statement runs inside a transaction: the one open already
// (whatever opened it: a file says so itself, a server is taken at the window's word), else one
// opened here first.
bool SpecialQueryThreadRB::openManualTransaction(SPECIALQUERYCOMPLETIONTIMER &out, int number)
{
    transactionEmpty_ = false;
    if (database->AUTOCOMMIT())
        return true;
    const bool open = onServer() ? owner && owner->INTRANSACTION() : database->transactionStillOpen();
    if (open) {
        if (owner && !owner->INTRANSACTION())
            owner->setINTRANSACTION(true);
        return true;
    }
    database->SQLExecuteSetting(QStringLiteral("BEGIN TRANSACTION"));
    if (database->errorcode() != 0) {
        fail(out, QStringLiteral("Could not begin a transaction for SQL Command number %1: %2")
                      .arg(number)
                      .arg(database->errormessage()));
        return false;
    }
    if (owner)
        owner->setINTRANSACTION(true);
    openedTransaction_ = true;
    transactionEmpty_ = true;
    return true;
}

// A statement without rows runs as it is on a file (the transaction, where one is needed, is
// open already; ATTACH, VACUUM or a SAVEPOINT must not get a BEGIN in front); on a server under
// the facade's rule, which marks the manual transaction there.
bool SpecialQueryThreadRB::runWithoutRows(SPECIALQUERYCOMPLETIONTIMER &out, const QString &statement, int number,
                                          bool writes)
{
    if (out.querytype.isEmpty())
        out.querytype = QStringLiteral("execute");
    out.ranwithoutrows = true;
    const auto execute = [this, &statement] {
        if (onServer())
            database->SQLExecute(statement);
        else
            database->SQLExecuteSetting(statement);
    };
    execute();
    if (database->errorcode() != 0 && leftEmptyTransaction())
        execute();
    if (database->errorcode() != 0) {
        fail(out, failedStatementMessage(number, statement));
        // A failed statement leaves nothing behind: the transaction opened for it alone ends.
        if (transactionEmpty_)
            rollBackOwnTransaction();
        return false;
    }
    transactionEmpty_ = false;
    if (writes)
        out.changedrows += database->changes();
    return true;
}

void SpecialQueryThreadRB::runQueryStatement(SPECIALQUERYCOMPLETIONTIMER &out, const QString &statement, int number)
{
    out.querytype = QStringLiteral("select");
    // The rows become list rows here, as they are read, and reach the list while the query runs.
    const auto select = [this, &out, &statement] {
        out.rs = out.rowmaker ? database->SQLSelectEach(statement, *out.rowmaker) : database->SQLSelect(statement);
    };
    select();
    if (!out.rs && leftEmptyTransaction())
        select();
    if (out.rowmaker) {
        out.rowmaker->Flush();
        if (out.rowmaker->Full())
            platform::MemoryBudget::GiveBackUnused();
    }
    if (!out.rs) {
        fail(out, failedStatementMessage(number, statement));
        if (transactionEmpty_)
            rollBackOwnTransaction();
    }
    transactionEmpty_ = false;
}

void SpecialQueryThreadRB::rollBackOwnTransaction()
{
    if (stopped())
        stopSeen_ = true;
    // An interrupt that was already on its way when the stop was seen may end one attempt.
    for (int attempt = 0; attempt < 3; ++attempt) {
        database->SQLExecuteSetting(QStringLiteral("ROLLBACK"));
        if (database->errorcode() != SQLITE_INTERRUPT)
            break;
    }
    if (database->errorcode() == 0 && owner)
        owner->setINTRANSACTION(false);
    openedTransaction_ = false;
    transactionEmpty_ = false;
}

void SpecialQueryThreadRB::tellWhatTheFailureLeft(SPECIALQUERYCOMPLETIONTIMER &out, int failed, int total)
{
    const bool pending = !onServer() && !database->AUTOCOMMIT() && database->transactionStillOpen();
    const QString left = QueryBatch::afterFailure(failed, total, pending);
    if (!left.isEmpty())
        out.errmessage = platform::endSentence(out.errmessage) + QLatin1Char(' ') + left;
}

bool SpecialQueryThreadRB::leftEmptyTransaction()
{
    if (!transactionEmpty_ || onServer() || !QueryBatch::refusedInTransaction(database->errormessage()))
        return false;
    rollBackOwnTransaction();
    return database->errorcode() == 0;
}

// Which statement failed and the database's own words for it; a refusal for the open
// transaction says how to get the statement to run.
QString SpecialQueryThreadRB::failedStatementMessage(int number, const QString &statement)
{
    QString message = database ? database->errormessage() : QString();
    if (message.isEmpty())
        message = QStringLiteral("error code %1").arg(database ? database->errorcode() : -1);
    // A wait the user gave up is no failure of the statement, whose fate is unknown.
    if (database && database->errorcode() == platform::cubesql::clienterror::Cancelled)
        return QStringLiteral("Command number %1 was cancelled: %2").arg(number).arg(message);
    // Nor is a reply cut after the statement went out.
    if (database && database->errorcode() == platform::cubesql::clienterror::OutcomeUnknown)
        return QStringLiteral("SQL Command number %1 got no whole reply: %2").arg(number).arg(message);
    QString text = QStringLiteral("SQL Command number %1 failed: %2").arg(number).arg(message);
    if (QueryBatch::refusedInTransaction(message))
        text = platform::endSentence(text) + QLatin1Char(' ') + QueryBatch::endTransactionFirstAdvice();
    else if (const QString meaning = QueryBatch::plainWords(message, statement, number, lockHolder, onServer());
             !meaning.isEmpty())
        text = platform::endSentence(text) + QLatin1Char(' ') + meaning;
    else if (const QString blocked = blockedCommitNote(message); !blocked.isEmpty())
        text = platform::endSentence(text) + QLatin1Char(' ') + blocked;
    // SQLite's words may quote the statement, its key too.
    return SqlKeyMask::maskedMessage(text, statement);
}

// A typed COMMIT refused for deferred keys leaves its transaction open: the rows that block it
// are asked of SQLite only after a foreign-key refusal (the check reads every child table).
QString SpecialQueryThreadRB::blockedCommitNote(const QString &message)
{
    if (!database || onServer() || !message.contains(QLatin1String("FOREIGN KEY constraint failed")))
        return QString();
    return database->blockedCommitNote();
}

void SpecialQueryThreadRB::refuseBatch(SPECIALQUERYCOMPLETIONTIMER &out, const QString &message, int total)
{
    beepOnUiThread();
    const QString none = QueryBatch::noneRan(total);
    fail(out, none.isEmpty() ? message : platform::endSentence(message) + QLatin1Char(' ') + none);
}

void SpecialQueryThreadRB::fail(SPECIALQUERYCOMPLETIONTIMER &out, const QString &message)
{
    out.errcode = -1;
    out.errmessage = message;
    out.givenup = database && database->errorcode() == platform::cubesql::clienterror::Cancelled;
}
